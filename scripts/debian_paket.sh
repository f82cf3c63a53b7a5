#!/usr/bin/env bash
# Installs a Debian package with apt-get (without recommended packages) unless the file it
# provides exists. As root only; otherwise it names the package and stops.
# Usage: scripts/debian_paket.sh PAKET DATEI
set -euo pipefail
paket="$1"
datei="$2"
if [ -e "$datei" ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "$paket fehlt: bitte als root ausführen oder apt-get install $paket" >&2
  exit 1
fi
echo "Installiere: $paket"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "$paket" >/dev/null
