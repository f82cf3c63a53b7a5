#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs
# each for a bounded time, starting from its checked-in corpus. Any crash, sanitizer finding,
# leak, slow input or broken invariant fails the script; the input that caused it is kept under
# build/fuzz/befunde/<target>/.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60, or VK_FUZZ_SEKUNDEN)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/abhaengigkeiten.sh
jobs="${VK_JOBS:-2}"
sekunden="${1:-${VK_FUZZ_SEKUNDEN:-60}}"

ziele=()
for korpus in tests/fuzz/corpus/*/; do
  ziele+=("$(basename "$korpus")")
done

CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DVK_FUZZ=ON -DVK_GUI=OFF >/dev/null
cmake --build build/fuzz -j"$jobs" --target "${ziele[@]/#/fuzz_}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
zusammenfassung=()
for ziel in "${ziele[@]}"; do
  # New inputs go to a working corpus in the build tree; the checked-in one is only read.
  arbeit="build/fuzz/korpus/$ziel"
  befunde="build/fuzz/befunde/$ziel"
  protokoll="build/fuzz/$ziel.log"
  mkdir -p "$arbeit" "$befunde"
  echo "== fuzz_$ziel: $sekunden s"
  if ! build/fuzz/bin/"fuzz_$ziel" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
      -max_len=4096 -print_final_stats=1 -artifact_prefix="$befunde/" \
      "$arbeit" "tests/fuzz/corpus/$ziel" >"$protokoll" 2>&1; then
    echo "fuzz_$ziel: Befund, siehe $protokoll und $befunde/" >&2
    grep -E "ERROR|invariant failed|runtime error|Test unit written" "$protokoll" | head -20 >&2 || true
    status=1
  fi
  ausfuehrungen=$(sed -n 's/^stat::number_of_executed_units: *//p' "$protokoll")
  zusammenfassung+=("fuzz_$ziel: ${ausfuehrungen:-?} Eingaben in $sekunden s")
done
printf '%s\n' "${zusammenfassung[@]}"
if [ "$status" -ne 0 ]; then
  echo "Fuzzing hat Befunde." >&2
  exit 1
fi
echo "Fuzzing ohne Befund."
