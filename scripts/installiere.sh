#!/usr/bin/env bash
# Installs the named Debian packages that are missing, with apt-get (as root); otherwise names
# them and fails.
#   installiere.sh PAKET...
set -euo pipefail
fehlend=()
for paket in "$@"; do
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" ||
    fehlend+=("$paket")
done
[ ${#fehlend[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Fehlende Pakete (als root installieren): ${fehlend[*]}" >&2
  exit 1
fi
echo "Installiere: ${fehlend[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${fehlend[@]}" >&2
