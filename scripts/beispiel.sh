#!/usr/bin/env bash
# Builds the programs and checks an example documentation (default: the faulty one).
# Usage: scripts/beispiel.sh [fehlerhaft|fehlerfrei]
set -euo pipefail
cd "$(dirname "$0")/.."
beispiel="${1:-fehlerhaft}"
scripts/abhaengigkeiten.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVK_TESTS=OFF >/dev/null
cmake --build build/release -j"${VK_JOBS:-2}"
cli="$PWD/build/release/bin/velaskanter-cli"
cd "examples/$beispiel"
mapfile -t argumente < args
echo "velaskanter-cli ${argumente[*]}"
echo
status=0
"$cli" "${argumente[@]}" || status=$?
echo
case "$status" in
  0) echo "Ergebnis: keine Fehler gefunden." ;;
  1) echo "Ergebnis: die Prüfung hat Fehler gefunden (siehe Protokoll oben)." ;;
  *) echo "Die Prüfung wurde abgebrochen (Status $status)." >&2; exit "$status" ;;
esac
