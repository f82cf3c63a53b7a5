#!/usr/bin/env bash
# Builds everything twice (normal, and with address and undefined-behaviour sanitizers) and runs
# all tests of both builds, after checking the formatting of the sources.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/abhaengigkeiten.sh
jobs="${VK_JOBS:-2}"

if command -v clang-format >/dev/null; then
  git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror
fi

cmake -S . -B build/dev -G Ninja -DVK_WERROR=ON >/dev/null
cmake --build build/dev -j"$jobs"
ctest --test-dir build/dev --output-on-failure -j"$jobs"

cmake -S . -B build/asan -G Ninja -DVK_WERROR=ON -DVK_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --test-dir build/asan --output-on-failure -j"$jobs"
echo "Alle Tests bestanden."
