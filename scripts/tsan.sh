#!/usr/bin/env bash
# Builds the command-line program and the batch test with ThreadSanitizer and runs the batch of
# 200 deliveries, which checks several deliveries at once on a pool of threads. Any data race
# ends the run with a report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/abhaengigkeiten.sh
jobs="${VK_JOBS:-2}"
cmake -S . -B build/tsan -G Ninja -DVK_WERROR=ON -DVK_TSAN=ON -DVK_GUI=OFF >/dev/null
cmake --build build/tsan -j"$jobs" --target velaskanter-cli test_stapel vk_begriffslisten
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" build/tsan/bin/test_stapel
echo "ThreadSanitizer ohne Befund."
