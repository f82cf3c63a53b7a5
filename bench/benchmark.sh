#!/usr/bin/env bash
# Times the check of generated documentations against the floor of reading the same inputs:
# `wc -l` over exactly the lists the check reads plus `find` over exactly the directories it
# lists. Builds what it needs (Release), generates each documentation once (cached), warms the
# page cache, then alternates floor and check runs on the same files and prints, for every
# variant, the medians and the median of the per-pair ratios against its target. Not a test: it
# never fails on a time.
#
# Usage: bench/benchmark.sh [--laeufe R] [--nur V[,V...]] [--basis CLI] [--daten DIR]
#   --laeufe R   timed runs of each command (default 5; the median counts)
#   --nur V      only these variants: zeilen alle fehler katalog1m w1m einkern
#   --basis CLI  another velaskanter-cli (an older build) timed in the same alternation, for the
#                before/after table and the one-core comparison
#   --daten DIR  where the generated documentations are kept (default build/bench-daten)
#
# Variants (W100k: 100,000 features in 12 activities, 3 photos and 3 find rows per feature):
#   zeilen     W100k valid: catalogue, photo list, photo directory, find data (rows dominate)
#   alle       W100k valid with all four document lists and directories
#   fehler     W100k faulty, all four lists and directories (every tenth row wrong)
#   katalog1m  a catalogue of 1,000,000 rows that are all faulty: peak memory and the time to
#              the first protocol line on standard output
#   w1m        1,000,000 features as zeilen (3,000,000 photos in one directory)
#   einkern    zeilen and alle on one processor (taskset -c 0), against --basis
set -euo pipefail

quelle="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bau="$quelle/build/release"
daten="$quelle/build/bench-daten"
laeufe=5
nur="zeilen,alle,fehler,katalog1m,w1m,einkern"
basis=""

while (($#)); do
  case "$1" in
    --laeufe) laeufe="$2"; shift ;;
    --nur) nur="$2"; shift ;;
    --basis) basis="$(realpath "$2")"; shift ;;
    --daten) daten="$2"; shift ;;
    -h | --help) sed -n '2,25p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "benchmark.sh: unknown argument $1" >&2; exit 64 ;;
  esac
  shift
done
mit() { [[ ",$nur," == *",$1,"* ]]; }

if [[ ! -f "$bau/build.ninja" ]]; then
  cmake -S "$quelle" -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVK_TESTS=OFF -DVK_GUI=OFF \
    >/dev/null
fi
cmake --build "$bau" -j2 --target velaskanter-cli vk_erzeuge_dokumentation vk_messe \
  vk_begriffslisten >/dev/null
cli="$bau/bin/velaskanter-cli"
messe="$bau/bin/vk_messe"

# Generates a documentation once; a marker written last tells a complete one and the version of
# the generator that wrote it.
generator=$(cksum <"$quelle/bench/erzeuge_dokumentation.cpp")
erzeuge() {
  local ziel="$1"
  shift
  if [[ "$(cat "$ziel/.fertig" 2>/dev/null)" != "$generator" ]]; then
    echo "generating $ziel ..." >&2
    rm -rf "${ziel:?}"
    "$bau/bin/vk_erzeuge_dokumentation" "$ziel" "$@" >&2
    echo "$generator" >"$ziel/.fertig"
  fi
}

messung="$(mktemp -d)"
trap 'rm -rf "$messung"' EXIT

median() { sort -g | awk '{ a[NR] = $1 } END { if (NR == 0) print 0; else if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "median of $laeufe runs each, floor and check alternating; ratio = median of the per-pair ratios"

# The inputs of a variant: the check's arguments, the lists it reads, the directories it lists.
setze_variante() {
  case "$1" in
    zeilen | w1m | einkern-zeilen)
      argumente=(--stellenkatalog Stellenkatalog.csv --fotoliste Fotoliste.csv
        --fotoverzeichnis Fotos --funddaten Funde.csv --heute 01.01.2024)
      listen=(Stellenkatalog.csv Fotoliste.csv Funde.csv)
      verzeichnisse=(Fotos) ;;
    alle | fehler | einkern-alle)
      argumente=(--stellenkatalog Stellenkatalog.csv --fotoliste Fotoliste.csv
        --fotoverzeichnis Fotos --funddaten Funde.csv
        --fundabbildungen Fundabbildungen.csv --fundabbildungsverzeichnis Fundabbildungen
        --zeichenblaetter Zeichenblaetter.csv --zeichenblattverzeichnis Zeichenblaetter
        --stellenkarten Stellenkarten.csv --stellenkartenverzeichnis Stellenkarten
        --heute 01.01.2024)
      listen=(Stellenkatalog.csv Fotoliste.csv Funde.csv Fundabbildungen.csv
        Zeichenblaetter.csv Stellenkarten.csv)
      verzeichnisse=(Fotos Fundabbildungen Zeichenblaetter Stellenkarten) ;;
    katalog1m)
      argumente=(--stellenkatalog Stellenkatalog.csv --heute 01.01.2024)
      listen=(Stellenkatalog.csv)
      verzeichnisse=() ;;
  esac
}

# Times floor and check (and the --basis check) alternately in the current directory; sets the
# medians and ratios. $1: a command prefix (taskset) or empty.
zeit_variante() {
  local vorsatz=("$@")
  printf 'wc -l %s >/dev/null\n' "${listen[*]}" >"$messung/boden.sh"
  if ((${#verzeichnisse[@]})); then
    printf 'find %s >/dev/null\n' "${verzeichnisse[*]}" >>"$messung/boden.sh"
  fi
  : >"$messung/boden" && : >"$messung/pruefung" && : >"$messung/basis"
  # Warm the page cache and the directory cache.
  sh "$messung/boden.sh"
  "${vorsatz[@]}" "$cli" "${argumente[@]}" >/dev/null 2>&1 || true
  for ((lauf = 0; lauf < laeufe; ++lauf)); do
    "$messe" -- "${vorsatz[@]}" sh "$messung/boden.sh" >>"$messung/boden"
    "$messe" -- "${vorsatz[@]}" "$cli" "${argumente[@]}" >>"$messung/pruefung" 2>/dev/null
    if [[ -n $basis ]]; then
      "$messe" -- "${vorsatz[@]}" "$basis" "${argumente[@]}" >>"$messung/basis" 2>/dev/null
    fi
  done
  paste "$messung/pruefung" "$messung/boden" | awk '{ print $1 / $8 }' >"$messung/q_wand"
  paste "$messung/pruefung" "$messung/boden" | awk '{ print ($9 > 0 ? $2 / $9 : 0) }' >"$messung/q_cpu"
  bodenWand=$(cut -d' ' -f1 "$messung/boden" | median)
  bodenCpu=$(cut -d' ' -f2 "$messung/boden" | median)
  wand=$(cut -d' ' -f1 "$messung/pruefung" | median)
  cpu=$(cut -d' ' -f2 "$messung/pruefung" | median)
  spitze=$(cut -d' ' -f3 "$messung/pruefung" | sort -g | tail -1)
  erste=$(cut -d' ' -f4 "$messung/pruefung" | median)
  zeilen=$(cut -d' ' -f5 "$messung/pruefung" | tail -1)
  status=$(cut -d' ' -f7 "$messung/pruefung" | tail -1)
  qWand=$(median <"$messung/q_wand")
  qCpu=$(median <"$messung/q_cpu")
  if [[ -n $basis ]]; then
    paste "$messung/basis" "$messung/boden" | awk '{ print $1 / $8 }' >"$messung/b_wand"
    paste "$messung/basis" "$messung/boden" | awk '{ print ($9 > 0 ? $2 / $9 : 0) }' >"$messung/b_cpu"
    paste "$messung/pruefung" "$messung/basis" | awk '{ print $1 / $8 }' >"$messung/pb_wand"
    basisWand=$(cut -d' ' -f1 "$messung/basis" | median)
    basisCpu=$(cut -d' ' -f2 "$messung/basis" | median)
    basisSpitze=$(cut -d' ' -f3 "$messung/basis" | sort -g | tail -1)
    basisErste=$(cut -d' ' -f4 "$messung/basis" | median)
    bWand=$(median <"$messung/b_wand")
    bCpu=$(median <"$messung/b_cpu")
    pbWand=$(median <"$messung/pb_wand")
  fi
}

bytes_der_listen() { cat "${listen[@]}" | wc -c; }
zeilen_der_listen() { cat "${listen[@]}" | wc -l; }
dateien() { if ((${#verzeichnisse[@]})); then find "${verzeichnisse[@]}" -type f | wc -l; else echo 0; fi; }

# Prints the figures of the variant just timed; $1 name, $2 the target of the wall ratio.
bericht() {
  local name="$1" ziel="$2"
  local lb
  lb=$(bytes_der_listen)
  awk -v n="$name" -v z="$(zeilen_der_listen)" -v lb="$lb" -v d="$(dateien)" \
    -v w="$wand" -v c="$cpu" -v bw="$bodenWand" -v bc="$bodenCpu" -v qw="$qWand" -v qc="$qCpu" \
    -v m="$spitze" -v e="$erste" -v pz="$zeilen" -v st="$status" -v ziel="$ziel" '
    BEGIN {
      printf "%-10s input    %d list rows, %.1f MB of lists, %d files\n", n, z, lb / 1e6, d
      printf "%-10s check    %.2f s wall, %.2f s cpu, exit %d, %d protocol lines, first line after %.3f s\n", n, w, c, st, pz, e
      printf "%-10s floor    %.2f s wall, %.2f s cpu\n", n, bw, bc
      printf "%-10s ratio    %.2fx wall, %.2fx cpu (target %s wall: %s)\n", n, qw, qc, ziel, (qw <= ziel + 0 ? "met" : "NOT met")
      printf "%-10s memory   %.1f MB peak = %.2fx the bytes of the lists\n", n, m * 1024 / 1e6, m * 1024 / lb
    }'
  if [[ -n $basis ]]; then
    awk -v n="$name" -v w="$basisWand" -v c="$basisCpu" -v m="$basisSpitze" -v e="$basisErste" \
      -v bw="$bWand" -v bc="$bCpu" -v pb="$pbWand" '
      BEGIN {
        printf "%-10s before   %.2f s wall, %.2f s cpu, %.2fx wall, %.2fx cpu, %.1f MB peak, first line after %.3f s; now/before %.2fx wall\n", n, w, c, bw, bc, m * 1024 / 1e6, e, pb
      }'
  fi
}

w100k="$daten/w100k"
if mit zeilen || mit alle || mit einkern; then
  erzeuge "$w100k/gueltig" --stellen 100000
fi
if mit fehler; then erzeuge "$w100k/fehlerhaft" --stellen 100000 --fehlerhaft; fi

zeilenWand=""
for variante in zeilen alle fehler; do
  mit "$variante" || continue
  setze_variante "$variante"
  if [[ $variante == fehler ]]; then cd "$w100k/fehlerhaft"; else cd "$w100k/gueltig"; fi
  zeit_variante
  ziel=2.0
  [[ $variante == fehler ]] && ziel=2.5
  bericht "$variante" "$ziel"
  [[ $variante == zeilen ]] && zeilenWand="$wand"
done

if mit katalog1m; then
  erzeuge "$daten/katalog1m" --stellen 1000000 --nur-katalog --alle-fehlerhaft
  cd "$daten/katalog1m"
  setze_variante katalog1m
  zeit_variante
  groesse=$(stat -c %s Stellenkatalog.csv)
  awk -v w="$wand" -v c="$cpu" -v m="$spitze" -v e="$erste" -v pz="$zeilen" -v g="$groesse" '
    BEGIN {
      printf "katalog1m  check    %.2f s wall, %.2f s cpu, %d protocol lines, file %.1f MB\n", w, c, pz, g / 1e6
      printf "katalog1m  memory   %.1f MB peak = %.2fx the file (target 2x: %s)\n", m * 1024 / 1e6, m * 1024 / g, (m * 1024 <= 2 * g ? "met" : "NOT met")
      printf "katalog1m  first    first protocol line after %.3f s (target 0.5 s: %s)\n", e, (e >= 0 && e <= 0.5 ? "met" : "NOT met")
    }'
  if [[ -n $basis ]]; then
    awk -v m="$basisSpitze" -v e="$basisErste" -v g="$groesse" -v w="$basisWand" '
      BEGIN { printf "katalog1m  before   %.2f s wall, %.1f MB peak = %.2fx the file, first line after %.3f s\n", w, m * 1024 / 1e6, m * 1024 / g, e }'
  fi
fi

if mit w1m; then
  erzeuge "$daten/w1m" --stellen 1000000 --zeilenlastig
  cd "$daten/w1m"
  setze_variante w1m
  laeufeVorher=$laeufe
  laeufe=$(( laeufe < 3 ? laeufe : 3 ))
  zeit_variante
  laeufe=$laeufeVorher
  bericht w1m 2.0
  if [[ -n $zeilenWand ]]; then
    awk -v w="$wand" -v z="$zeilenWand" 'BEGIN { printf "w1m        linear   %.2fx the time of zeilen (target 11x: %s)\n", w / z, (w <= 11 * z ? "met" : "NOT met") }'
  fi
  awk -v m="$spitze" -v lb="$(bytes_der_listen)" 'BEGIN { printf "w1m        memory   peak %.2fx the bytes of the lists (target 1.5x: %s)\n", m * 1024 / lb, (m * 1024 <= 1.5 * lb ? "met" : "NOT met") }'
fi

if mit einkern; then
  if [[ -z $basis ]]; then
    echo "einkern    skipped: needs --basis CLI (the build to compare with)"
  else
    cd "$w100k/gueltig"
    for teil in zeilen alle; do
      setze_variante "einkern-$teil"
      zeit_variante taskset -c 0
      awk -v n="$teil" -v w="$wand" -v b="$basisWand" -v pb="$pbWand" '
        BEGIN { printf "einkern    %-6s   %.2f s wall now, %.2f s before on one processor: %.3fx (target 1.05x: %s)\n", n, w, b, pb, (pb <= 1.05 ? "met" : "NOT met") }'
    done
  fi
fi
