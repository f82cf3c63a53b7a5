#!/usr/bin/env bash
# Fetches the source of a Debian package through apt's source archive into a directory:
# enables the source archive for apt when no deb-src entry exists (as root), then tries the
# package's versions from the newest down, so that a version whose files a mirror lacks
# (a security update, say) falls back to the release's own.
#   hole-quelle.sh PAKET ZIEL [VERSION]   ZIEL must not exist; VERSION is tried first
set -euo pipefail
paket="$1"
ziel="$2"
gewuenscht="${3:-}"
scheitere() {
  echo "hole-quelle: $*" >&2
  exit 1
}

if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  [ "$(id -u)" -eq 0 ] || scheitere "kein deb-src-Eintrag für apt und nicht root"
  echo "hole-quelle: trage Debians Quellarchiv für apt ein" >&2
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/velaskanter-quellen.sources
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
      >/etc/apt/sources.list.d/velaskanter-quellen.list
  fi
  apt-get -o DPkg::Lock::Timeout=600 update -qq ||
    scheitere "apt-get update mit dem Quellarchiv ist gescheitert"
fi

holen="$ziel.holen"
versionen=()
[ -n "$gewuenscht" ] && versionen+=("$gewuenscht")
while read -r v; do versionen+=("$v"); done < <(apt-cache showsrc "$paket" 2>/dev/null |
  sed -n 's/^Version: //p' | sort -u | sort -r -V)
[ ${#versionen[@]} -gt 0 ] || scheitere "apt kennt keine Quelle von $paket"
for v in "${versionen[@]}"; do
  rm -rf "$holen"
  mkdir -p "$holen"
  if (cd "$holen" && apt-get source -qq "$paket=$v" >/dev/null 2>&1); then
    verzeichnis="$(find "$holen" -mindepth 1 -maxdepth 1 -type d | head -1)"
    [ -n "$verzeichnis" ] || scheitere "apt-get source $paket=$v hat keinen Quellordner angelegt"
    mkdir -p "$(dirname "$ziel")"
    mv "$verzeichnis" "$ziel"
    rm -rf "$holen"
    echo "$v"
    exit 0
  fi
done
rm -rf "$holen"
scheitere "Debians Quellarchiv ist nicht erreichbar: 'apt-get source $paket' ist für keine Version gelungen (${versionen[*]})"
