#!/usr/bin/env bash
# The Windows programs: cross-builds velaskanter-cli.exe and velaskanter.exe with mingw-w64 (Qt 6
# for Windows built once per machine by packaging/qt-windows/baue-qt.sh), runs their tests under
# Wine (unit tests, the golden cases, the Windows-only cases, the window inside Xvfb), makes the
# portable zip and the installer, and installs and uninstalls that silently under Wine.
#   scripts/windows.sh              everything
#   scripts/windows.sh SCHRITT...   only these steps, in this order (for working on one of them):
#                                   pakete qt bauen einheiten golden fenster paket installation
# With VK_WINDOWS_OHNE_FENSTER set, only the CLI is built, tested and packed: no Qt for Windows
# is needed (the zip and the installer then hold the CLI alone).
# Results: build/windows/Velaskanter-<version>-win64.zip, build/windows/Velaskanter-<version>-setup.exe
# and build/windows/fenster-wine.png (the window under Wine, after a check of the faulty example).
set -euo pipefail
cd "$(dirname "$0")/.."
wurzel="$(pwd)"
jobs="${VK_JOBS:-2}"
bau="$wurzel/build/windows"
version="$(sed -n 's/^project(velaskanter VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
mingw_gcc=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
mingw_lib=/usr/x86_64-w64-mingw32/lib

melde() { echo "== windows: $*"; }
scheitere() {
  echo "windows: $*" >&2
  exit 1
}

schritt_pakete() {
  local pakete=(cmake ninja-build ccache g++ dpkg-dev g++-mingw-w64-x86-64-posix
    gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools
    qt6-translations-l10n googletest libgtest-dev wine wine64 fonts-wine nsis xvfb xauth zip unzip)
  scripts/installiere.sh "${pakete[@]}"
}

qt_verzeichnis() { packaging/qt-windows/baue-qt.sh --pfad; }

schritt_qt() {
  local anfang=$SECONDS
  packaging/qt-windows/baue-qt.sh >/dev/null
  melde "Qt für Windows bereit: $(qt_verzeichnis) ($((SECONDS - anfang)) s)"
}

# GoogleTest for mingw, built from Debian's googletest sources once per machine.
gtest_verzeichnis() {
  local schluessel
  schluessel="$( (dpkg-query -W -f='${Version}' googletest; cat packaging/qt-windows/mingw-w64.cmake) |
    sha256sum | cut -c1-12)"
  echo "${VK_QT_CACHE:-/var/cache/velaskanter}/googletest-win64-$schluessel"
}

schritt_gtest() {
  local ziel
  ziel="$(gtest_verzeichnis)"
  [ -f "$ziel/.vollstaendig" ] && return 0
  melde "baue GoogleTest für Windows nach $ziel"
  rm -rf "$ziel" "$ziel.bau"
  cmake -S /usr/src/googletest -B "$ziel.bau" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$wurzel/packaging/qt-windows/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$ziel" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
  nice cmake --build "$ziel.bau" -j"$jobs" >/dev/null
  cmake --install "$ziel.bau" >/dev/null
  rm -rf "$ziel.bau"
  touch "$ziel/.vollstaendig"
}

# Wine: a 64-bit prefix of its own, quiet, without the Mono and Gecko installers.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
wine_dauerhaft=""

# One Wine server for all the programs a step starts: without it every start boots the server
# and Wine's services anew, several seconds each instead of well under one. A server left over
# from an interrupted run of this script would never end by itself, hence -k first.
halte_wine() {
  [ -z "$wine_dauerhaft" ] || return 0
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  "$wineserver" -p
  wine_dauerhaft=1
}

# Ends the step's server (and with it Wine's services, which may hold a virtual display that is
# gone); the next step starts its own.
beende_wine() {
  [ -n "$wine_dauerhaft" ] || return 0
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  wine_dauerhaft=""
}
trap beende_wine EXIT

# Starts that Wine ended at once without output and that were made once more
# (packaging/windows/wine-start.sh, window tests: tests/gui/wine_qttest.cmake).
export VK_WINE_WIEDERHOLT="$bau/wine-wiederholte-starts.txt"
rm -f "$VK_WINE_WIEDERHOLT"
melde_wiederholte_starts() {
  if [ -s "$VK_WINE_WIEDERHOLT" ]; then
    melde "unter Wine ohne Ausgabe beendet und wiederholt: $(wc -l <"$VK_WINE_WIEDERHOLT")" \
      "Start(s), siehe $VK_WINE_WIEDERHOLT"
  fi
}

richte_wine_ein() {
  export WINEPREFIX="${VK_WINEPREFIX:-$bau/wine}"
  # No Mono or Gecko installers, and no menu entries of the build machine for what gets installed.
  export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # The programs find the Qt and compiler runtime DLLs of the build on this path.
  export WINEPATH="Z:$(qt_verzeichnis)/bin;Z:$mingw_gcc;Z:$mingw_lib"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    melde "lege den Wine-Präfix $WINEPREFIX an"
    "$wine" wineboot -i >/dev/null 2>&1 || true
    "$wineserver" -w
  fi
  [ -f "$WINEPREFIX/system.reg" ] || scheitere "Wine-Präfix konnte nicht angelegt werden"
  # Windows' dialog font, Wine's Tahoma, where Windows keeps its fonts: Qt finds only fonts
  # there, and without it takes the first font of the system (a mathematical one, in which
  # line edits draw no text at all).
  if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf" ]; then
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
      "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  halte_wine
  # The temporary directory is also shared as \\vkserver\vk (Wine's UNC paths are links under
  # dosdevices/unc), for the Windows-only cases with UNC paths.
  # (Wine passes no variable beginning with VK_ to its programs.)
  if [ -z "${VELASKANTER_UNC_ORT:-}" ]; then
    VELASKANTER_UNC_ORT="$("$wine" cmd /c echo %TEMP% | tr -d '\r\n')"
    local temp_unix
    temp_unix="$("$wine" winepath -u "$VELASKANTER_UNC_ORT" | tr -d '\r\n')"
    mkdir -p "$WINEPREFIX/dosdevices/unc/vkserver" "$temp_unix"
    ln -sfn "$temp_unix" "$WINEPREFIX/dosdevices/unc/vkserver/vk"
    export VELASKANTER_UNC_ORT VELASKANTER_UNC_FREIGABE='\\vkserver\vk'
  fi
}

# zlib and minizip for mingw (zip deliveries), built from Debian's zlib source once per machine.
zlib_verzeichnis() {
  local schluessel
  schluessel="$(cat packaging/windows/zlib/CMakeLists.txt packaging/qt-windows/mingw-w64.cmake |
    sha256sum | cut -c1-12)"
  echo "${VK_QT_CACHE:-/var/cache/velaskanter}/zlib-win64-$schluessel"
}

schritt_zlib() {
  local ziel version
  ziel="$(zlib_verzeichnis)"
  [ -f "$ziel/.vollstaendig" ] && return 0
  rm -rf "$ziel" "$ziel.quelle" "$ziel.bau"
  version="$(packaging/windows/hole-quelle.sh zlib "$ziel.quelle")"
  melde "baue zlib und minizip $version für Windows nach $ziel"
  cmake -S packaging/windows/zlib -B "$ziel.bau" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$wurzel/packaging/qt-windows/mingw-w64.cmake" \
    -DVK_ZLIB_QUELLE="$ziel.quelle" -DCMAKE_INSTALL_PREFIX="$ziel" >/dev/null
  nice cmake --build "$ziel.bau" -j"$jobs" >/dev/null
  cmake --install "$ziel.bau" >/dev/null
  rm -rf "$ziel.quelle" "$ziel.bau"
  touch "$ziel/.vollstaendig"
}

schritt_bauen() {
  schritt_gtest
  schritt_zlib
  local zlib
  zlib="$(zlib_verzeichnis)"
  local qt fenster=ON
  qt="$(qt_verzeichnis)"
  if [ -n "${VK_WINDOWS_OHNE_FENSTER:-}" ]; then
    fenster=OFF  # the CLI alone
  elif [ ! -f "$qt/.vollstaendig" ]; then
    scheitere "Qt für Windows fehlt; zuerst: scripts/windows.sh qt"
  fi
  cmake -S . -B "$bau/programm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVK_WERROR=ON \
    -DVK_GUI="$fenster" \
    -DVK_MINIZIP_INCLUDE="$zlib/include/minizip" -DVK_MINIZIP_BIBLIOTHEK="$zlib/lib/libminizip.a" \
    -DZLIB_INCLUDE_DIR="$zlib/include" -DZLIB_LIBRARY="$zlib/lib/libz.a" \
    -DCMAKE_TOOLCHAIN_FILE="$wurzel/packaging/qt-windows/mingw-w64.cmake" \
    -DVK_QT_WINDOWS="$qt" -DGTest_DIR="$(gtest_verzeichnis)/lib/cmake/GTest" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wurzel/packaging/windows/wine-start.sh" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  nice cmake --build "$bau/programm" -j"$jobs"
}

schritt_einheiten() {
  richte_wine_ein
  melde "Unit-, Fenster- und Windows-Tests unter Wine"
  # The window tests use Windows' own platform plugin, on a virtual X display.
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$bau/programm" --output-on-failure -j1
  melde_wiederholte_starts
}

schritt_golden() {
  richte_wine_ein
  # The golden runner is a program of this machine; it starts the Windows CLI through Wine.
  if [ ! -f build/dev/build.ninja ]; then
    cmake -S . -B build/dev -G Ninja -DVK_WERROR=ON >/dev/null
  fi
  nice cmake --build build/dev -j"$jobs" --target test_golden velaskanter-cli
  # The starter runs the CLI through Wine; a start that Wine ends at once without any output is
  # made once more and noted (packaging/windows/wine-start.sh).
  local starter="$bau/velaskanter-cli-wine"
  cat >"$starter" <<STARTER
#!/bin/sh
exec "$wurzel/packaging/windows/wine-start.sh" "$bau/programm/bin/velaskanter-cli.exe" "\$@"
STARTER
  chmod +x "$starter"
  melde "Golden-Fälle mit velaskanter-cli.exe unter Wine"
  VK_GOLDEN_PROGRAMM="$starter" VK_GOLDEN_PFADSTIL=windows build/dev/bin/test_golden
  melde_wiederholte_starts
}

schritt_fenster() {
  richte_wine_ein
  # Two programs on two virtual displays: Wine's services must not outlive the first display.
  beende_wine
  local bild="$bau/fenster-wine.png"
  melde "das Fenster unter Wine in Xvfb"
  VELASKANTER_TESTBILD="$bild" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$wine" "$bau/programm/bin/test_gui_pruefung.exe" VollePruefungZeigtProtokoll
  [ -s "$bild" ] || scheitere "kein Fensterbild $bild"
  # The program itself: it must come up on the display and show its window.
  VELASKANTER_FENSTERBILD="$bau/fenster-start.png" timeout 120 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$bau/programm/bin/velaskanter.exe"
  [ -s "$bau/fenster-start.png" ] || scheitere "velaskanter.exe hat kein Fensterbild gespeichert"
  melde "Fensterbild: $bild"
}

schritt_paket() {
  melde "portabler Ordner, Zip und Installationsprogramm"
  packaging/windows/buendel.sh "$bau/programm" "$(qt_verzeichnis)" "$bau" "$version"
}

schritt_installation() {
  richte_wine_ein
  # The installation test waits for the installer's processes through the server's end.
  beende_wine
  melde "stille Installation unter Wine"
  packaging/windows/installationstest.sh "$bau/Velaskanter-$version-setup.exe" "$wurzel/examples"
}

schritte=("$@")
if [ ${#schritte[@]} -eq 0 ]; then
  if [ -n "${VK_WINDOWS_OHNE_FENSTER:-}" ]; then
    schritte=(pakete bauen einheiten golden paket installation)
  else
    schritte=(pakete qt bauen einheiten golden fenster paket installation)
  fi
fi
for s in "${schritte[@]}"; do
  anfang=$SECONDS
  "schritt_$s"
  beende_wine
  melde "$s: $((SECONDS - anfang)) s"
done
[ $# -gt 0 ] || melde "fertig"
