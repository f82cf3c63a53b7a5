#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
# As root it uses apt-get; otherwise it names the missing packages and stops.
set -euo pipefail

pakete=(g++ cmake ninja-build libgtest-dev qt6-base-dev xvfb xauth clang libclang-rt-14-dev
        clang-format qt6-translations-l10n
        nlohmann-json3-dev python3-jsonschema)
# The compiler cache that rebuilds in other folders and clones draw on.
pakete+=(ccache)
# Zip deliveries: minizip (zlib's contrib/minizip) and zlib.
pakete+=(libminizip-dev zlib1g-dev)
fehlend=()
for paket in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed"; then
    fehlend+=("$paket")
  fi
done
if [ ${#fehlend[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Fehlende Pakete: ${fehlend[*]}" >&2
  echo "Bitte als root ausführen oder installieren: apt-get install ${fehlend[*]}" >&2
  exit 1
fi
echo "Installiere: ${fehlend[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${fehlend[@]}" >/dev/null
