#!/usr/bin/env bash
# Builds Velaskanter for the browser and for node with Debian's emscripten into build/web/:
#   index.html with seite.js, seite.css, the workers and velaskanter-kern.wasm (for a web server),
#   velaskanter.html (the same page as one file, also when opened from disk),
#   node/velaskanter-cli.js with its .wasm and the term lists (the command line under node).
# Installs emscripten with apt-get when it is missing and the script runs as root.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VK_JOBS:-2}"

scripts/debian_paket.sh emscripten /usr/bin/emcc
# Debian's emcc runs its JavaScript tools with the system's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

version=$(sed -n 's/^project(velaskanter VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
gemeinsam=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVK_TESTS=OFF -DVK_GUI=OFF -DVK_WERROR=ON
           -DVK_ZIP=OFF)
# The page's module throws and catches with WebAssembly's own exceptions, which every browser the
# page serves knows: without the script helpers each call that may throw goes through, its check
# takes about a quarter less time and the module is 90 KB smaller. Optimised across the sources
# as one (link-time optimisation), its check takes about 8 % less time again. The module also
# uses WebAssembly's vector instructions (src/web/bytefunktionen.cpp): with both, the page needs
# Chromium or Edge 95, Firefox 100 or Safari 16.4 or later.
emcmake cmake -S . -B build/web-kern "${gemeinsam[@]}" "-DCMAKE_CXX_FLAGS=-fwasm-exceptions -flto" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions -flto" >/dev/null
cmake --build build/web-kern -j"$jobs" --target velaskanter-kern
emcmake cmake -S . -B build/web-node "${gemeinsam[@]}" -DCMAKE_CXX_FLAGS=-fexceptions \
  -DCMAKE_EXE_LINKER_FLAGS=-fexceptions -DVK_WEB_NODE=ON >/dev/null
cmake --build build/web-node -j"$jobs" --target velaskanter-cli

rm -rf build/web
node src/web/baue_seite.js build/web-kern/bin build/web "$version"
mkdir -p build/web/node
cp build/web-node/bin/velaskanter-cli.js build/web-node/bin/velaskanter-cli.wasm data/Liste_*.csv \
  build/web/node/

groesse() { printf '%s: %s Bytes, gzip %s Bytes\n' "$1" "$(wc -c <"$1")" "$(gzip -9c "$1" | wc -c)"; }
groesse build/web/velaskanter-kern.wasm
groesse build/web/velaskanter.html
gesamt=0
for datei in index.html seite.js seite.css velaskanter-worker.js velaskanter-lader.js \
             velaskanter-kern.wasm; do
  gesamt=$((gesamt + $(gzip -9c "build/web/$datei" | wc -c)))
done
echo "build/web/index.html mit allen Dateien der Seite: gzip $gesamt Bytes"
echo "Fertig: build/web/index.html, build/web/velaskanter.html, build/web/node/velaskanter-cli.js"
