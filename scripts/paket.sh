#!/usr/bin/env bash
# Builds the Debian package velaskanter_<version>_amd64.deb (Release, installed under /usr, with
# Debian's hardening flags) into build/paket/ and checks it: lintian without errors, the
# AppStream metadata and the desktop entry. With --installieren (as root; CI does this on a
# fresh machine) it then installs the package, runs `velaskanter-cli --version` and the example
# check from the installed files, starts the installed window on a virtual X display, and
# removes the package again.
# Usage: scripts/paket.sh [--installieren]
set -euo pipefail
cd "$(dirname "$0")/.."
installieren=false
case "${1:-}" in
  --installieren) installieren=true ;;
  "") ;;
  *) echo "paket.sh: unbekanntes Argument $1" >&2; exit 64 ;;
esac

scripts/abhaengigkeiten.sh
werkzeuge=(dpkg-dev fakeroot lintian appstream desktop-file-utils file)
fehlend=()
for paket in "${werkzeuge[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed"; then
    fehlend+=("$paket")
  fi
done
if [ ${#fehlend[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Fehlende Pakete: ${fehlend[*]} (als root ausführen oder installieren)" >&2
    exit 1
  fi
  echo "Installiere: ${fehlend[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${fehlend[@]}" >/dev/null
fi

bau=build/paket
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVK_TESTS=OFF -DVK_GUI=ON -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  >/dev/null
cmake --build "$bau" -j"${VK_JOBS:-2}"
rm -f "$bau"/velaskanter_*.deb
(cd "$bau" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(velaskanter VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="$bau/velaskanter_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
  echo "Kein Paket $deb" >&2
  ls "$bau"/*.deb >&2 || true
  exit 1
fi
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

echo "== lintian"
lintian --fail-on error --info "$deb"
echo "== appstreamcli, desktop-file-validate"
appstreamcli validate --no-net packaging/deb/de.velaskanter.Velaskanter.metainfo.xml
desktop-file-validate packaging/deb/de.velaskanter.Velaskanter.desktop

if ! $installieren; then
  echo "Paket gebaut und geprüft: $deb"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "paket.sh --installieren braucht root" >&2
  exit 1
fi

echo "== Installation"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "./$deb" >/dev/null
trap 'apt-get purge -y -qq velaskanter >/dev/null 2>&1 || true' EXIT
test "$(command -v velaskanter-cli)" = /usr/bin/velaskanter-cli
test -f /usr/share/velaskanter/Liste_ZOR-Datierungen.csv
test -f /usr/share/velaskanter/handbuch.html
test -f /usr/share/applications/de.velaskanter.Velaskanter.desktop
test -f /usr/share/icons/hicolor/48x48/apps/velaskanter.png
test -f /usr/share/man/man1/velaskanter-cli.1.gz
appstreamcli validate --no-net /usr/share/metainfo/de.velaskanter.Velaskanter.metainfo.xml
# Nothing beside the installed programs: the term lists must come from /usr/share.
if ls /usr/bin/Liste_*.csv >/dev/null 2>&1; then
  echo "Begriffslisten in /usr/bin" >&2
  exit 1
fi

echo "== velaskanter-cli --version"
test "$(velaskanter-cli --version)" = "velaskanter-cli $version"

echo "== Beispielprüfung mit den installierten Dateien"
for beispiel in fehlerhaft fehlerfrei; do
  (
    cd "examples/$beispiel"
    mapfile -t argumente < args
    status=0
    velaskanter-cli "${argumente[@]}" >"$OLDPWD/$bau/beispiel-$beispiel.txt" || status=$?
    if [ "$status" != "$(cat erwartet.exit)" ]; then
      echo "$beispiel: Status $status, erwartet $(cat erwartet.exit)" >&2
      exit 1
    fi
    cmp "$OLDPWD/$bau/beispiel-$beispiel.txt" erwartet.stdout
  )
  echo "$beispiel: Protokoll wie erwartet"
done

echo "== Fenster unter Xvfb"
tests/gui/smoke.sh /usr/bin/velaskanter "$bau/fenster-installiert.png"

echo "== Entfernen"
apt-get purge -y -qq velaskanter >/dev/null
trap - EXIT
if [ -e /usr/bin/velaskanter-cli ] || [ -e /usr/share/velaskanter ]; then
  echo "Nach dem Entfernen bleiben Dateien zurück" >&2
  exit 1
fi
echo "Paket gebaut, geprüft, installiert, ausprobiert und entfernt: $deb"
