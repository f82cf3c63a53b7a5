#!/usr/bin/env bash
# Builds the WebAssembly page and command line (scripts/web.sh) and tests them against the
# native command line: every golden case and both examples under node (byte for byte), the same
# cases through the page's check module (and its byte functions against plain loops), and the
# page itself in headless Chromium (installed with apt-get as root when missing; the test driver
# comes from npm, package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VK_JOBS:-2}"

scripts/web.sh

# The page module's memchr, memcmp and memcpy against plain loops.
NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" \
  cmake --build build/web-kern -j"$jobs" --target vk_bytefunktionen_test
node build/web-kern/bin/vk_bytefunktionen_test.js

# The native command line the results are compared with.
if [ ! -x build/dev/bin/velaskanter-cli ]; then
  scripts/abhaengigkeiten.sh
  cmake -S . -B build/dev -G Ninja -DVK_WERROR=ON >/dev/null
fi
cmake --build build/dev -j"$jobs" --target velaskanter-cli vk_begriffslisten

# The test driver and its shared helpers (tests/web/hilfen.js) come from npm; the page's module
# tests load them too, so they are installed before any of the node tests run.
scripts/debian_paket.sh chromium /usr/bin/chromium
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

tests/web/golden_node.sh build/dev/bin/velaskanter-cli build/web/node/velaskanter-cli.js
node tests/web/kern_node.js build/web build/dev/bin/velaskanter-cli

VK_WEB=build/web VK_CLI=build/dev/bin/velaskanter-cli \
  node --test --test-concurrency=1 tests/web/seite_test.js
echo "Bildschirmfoto: build/web/bildschirmfoto.png"
