#!/usr/bin/env bash
# Times the full check of a generated documentation against the floor of reading the same files:
# `wc -l` over the lists plus `find` over the document directories. Builds what it needs (Release),
# generates the documentation once (cached), then alternates floor and check runs on the same
# files with the page cache warm and reports the best run of each. Not a test: it never fails on a
# time.
#
# Usage: bench/benchmark.sh [--fotos-1m] [--stellen N] [--laeufe R] [--daten DIR]
#   --fotos-1m    10 photos per feature, so 1,000,000 photos for 100,000 features (default 3)
#   --stellen N   number of features (default 100000)
#   --laeufe R    timed runs of each command; the best one counts (default 5)
#   --daten DIR   where the generated documentations are kept (default build/bench-daten)
set -euo pipefail

quelle="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bau="$quelle/build/release"
daten="$quelle/build/bench-daten"
stellen=100000
fotos=3
funde=3
laeufe=5

while (($#)); do
  case "$1" in
    --fotos-1m) fotos=10 ;;
    --stellen) stellen="$2"; shift ;;
    --laeufe) laeufe="$2"; shift ;;
    --daten) daten="$2"; shift ;;
    -h | --help) sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "benchmark.sh: unknown argument $1" >&2; exit 64 ;;
  esac
  shift
done

zeit=/usr/bin/time
if ! "$zeit" -v true >/dev/null 2>&1; then
  echo "benchmark.sh: GNU time is needed at /usr/bin/time" >&2
  exit 2
fi

# Build.
if [[ ! -f "$bau/build.ninja" ]]; then
  cmake -S "$quelle" -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVK_TESTS=OFF -DVK_GUI=OFF \
    >/dev/null
fi
cmake --build "$bau" -j2 --target velaskanter-cli vk_erzeuge_dokumentation vk_begriffslisten \
  >/dev/null
cli="$bau/bin/velaskanter-cli"

# Generate once per size; a marker written last tells a complete documentation and the version of
# the generator that wrote it.
satz="$daten/n$stellen-k$fotos-f$funde"
generator=$(cksum <"$quelle/bench/erzeuge_dokumentation.cpp")
for variante in gueltig fehlerhaft; do
  if [[ "$(cat "$satz/$variante/.fertig" 2>/dev/null)" != "$generator" ]]; then
    echo "generating $satz/$variante ..." >&2
    rm -rf "${satz:?}/$variante"
    schalter=()
    [[ $variante == fehlerhaft ]] && schalter+=(--fehlerhaft)
    "$bau/bin/vk_erzeuge_dokumentation" "$satz/$variante" --stellen "$stellen" --fotos "$fotos" \
      --funde "$funde" "${schalter[@]}"
    echo "$generator" >"$satz/$variante/.fertig"
  fi
done

listen=(Stellenkatalog.csv Fotoliste.csv Funde.csv Fundabbildungen.csv Zeichenblaetter.csv
  Stellenkarten.csv)
verzeichnisse=(Fotos Fundabbildungen Zeichenblaetter Stellenkarten)
argumente=(
  --stellenkatalog Stellenkatalog.csv
  --fotoliste Fotoliste.csv --fotoverzeichnis Fotos
  --funddaten Funde.csv
  --fundabbildungen Fundabbildungen.csv --fundabbildungsverzeichnis Fundabbildungen
  --zeichenblaetter Zeichenblaetter.csv --zeichenblattverzeichnis Zeichenblaetter
  --stellenkarten Stellenkarten.csv --stellenkartenverzeichnis Stellenkarten
  --heute 01.01.2024
)

messung="$(mktemp -d)"
trap 'rm -rf "$messung"' EXIT

# Runs a command under GNU time; prints "wall cpu peak_kb" (seconds, seconds, KiB).
miss() {
  "$zeit" -v -o "$messung/zeit" "$@" >"$messung/stdout" 2>"$messung/stderr" || true
  awk -F': ' '
    /Elapsed \(wall clock\)/ {
      n = split($2, t, ":"); w = 0
      for (i = 1; i <= n; i++) w = w * 60 + t[i]
    }
    /User time/ { u = $2 }
    /System time/ { s = $2 }
    /Maximum resident set size/ { m = $2 }
    END { printf "%.2f %.2f %d\n", w, u + s, m }' "$messung/zeit"
}

# The floor: read every list once and walk every directory once.
printf 'wc -l %s >/dev/null\nfind %s >/dev/null\n' "${listen[*]}" "${verzeichnisse[*]}" \
  >"$messung/boden.sh"

kleiner() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }
groesser() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 > b + 0) ? a : b }'; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "documentation: $stellen features, $fotos photos and $funde find rows per feature; best of $laeufe runs"

for variante in gueltig fehlerhaft; do
  cd "$satz/$variante"
  listenBytes=$(cat "${listen[@]}" | wc -c)
  zeilen=$(cat "${listen[@]}" | wc -l)
  dateien=$(find "${verzeichnisse[@]}" -type f | wc -l)

  # Warm the page cache and the directory cache with one untimed run of each.
  sh "$messung/boden.sh"
  "$cli" "${argumente[@]}" >"$messung/protokoll" 2>"$messung/fehler" && status=0 || status=$?
  protokollZeilen=$(wc -l <"$messung/protokoll")
  ersteZeile=$(head -n 1 "$messung/protokoll")

  bestBodenWand="" bestBodenCpu="" bestWand="" bestCpu="" spitze=""
  for ((lauf = 0; lauf < laeufe; ++lauf)); do
    read -r w c m < <(miss sh "$messung/boden.sh")
    bestBodenWand=$(kleiner "$w" "$bestBodenWand")
    bestBodenCpu=$(kleiner "$c" "$bestBodenCpu")
    read -r w c m < <(miss "$cli" "${argumente[@]}")
    bestWand=$(kleiner "$w" "$bestWand")
    bestCpu=$(kleiner "$c" "$bestCpu")
    spitze=$(groesser "$m" "$spitze")
  done

  awk -v v="$variante" -v bw="$bestBodenWand" -v bc="$bestBodenCpu" -v w="$bestWand" \
    -v c="$bestCpu" -v m="$spitze" -v lb="$listenBytes" -v z="$zeilen" -v d="$dateien" \
    -v pz="$protokollZeilen" -v st="$status" -v erste="$ersteZeile" '
    function mb(b) { return b / 1000000 }
    BEGIN {
      printf "%-10s input        %d list rows, %.1f MB of lists, %d files in 4 directories\n", v, z, mb(lb), d
      printf "%-10s check        %.2f s wall, %.2f s cpu (velaskanter-cli, exit %d, %d protocol lines, first: %s)\n", v, w, c, st, pz, erste
      printf "%-10s floor        %.2f s wall, %.2f s cpu (wc -l over the lists, find over the directories)\n", v, bw, bc
      printf "%-10s ratio        %.2fx wall, %.2fx cpu (target %s)\n", v, (bw > 0 ? w / bw : 0), (bc > 0 ? c / bc : 0), (v == "gueltig" ? "3x" : "5x")
      printf "%-10s throughput   %.0f rows/s, %.0f files/s (wall)\n", v, (w > 0 ? z / w : 0), (w > 0 ? d / w : 0)
      printf "%-10s memory       %.1f MB peak = %.2fx the bytes of the lists (target 2x)\n", v, m * 1024 / 1000000, m * 1024 / lb
    }'
  if [[ $variante == gueltig && $ersteZeile != "Keine Fehler gefunden" ]]; then
    echo "gueltig    note         the valid documentation did not give \"Keine Fehler gefunden\"" >&2
  fi
done
