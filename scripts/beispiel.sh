#!/usr/bin/env bash
# Builds the programs and checks the bundled faulty example documentation.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/abhaengigkeiten.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVK_TESTS=OFF >/dev/null
cmake --build build/release -j"${VK_JOBS:-2}"
if [ -x build/release/bin/velaskanter-cli ] && [ -d examples/fehlerhaft ]; then
  cd examples/fehlerhaft
  exec ../../build/release/bin/velaskanter-cli @pruefung.args
fi
echo "Gebaut. Die Prüfung der Beispieldokumentation folgt mit dem Kommandozeilenprogramm."
