#!/usr/bin/env bash
# Builds the smallest Qt 6 for 64-bit Windows that the window needs (Core, Gui, Widgets, Test,
# the "windows" platform plugin and the Windows styles, without widgets the window does not use)
# from Debian's qt6-base source package, cross-compiled with mingw-w64, and installs it into a
# cache directory outside the work tree:
#   ${VK_QT_CACHE:-/var/cache/velaskanter}/qt-<version>-win64-<key>
# The key is made from the version, the configure options and the toolchain file, so a changed
# option builds a new Qt beside the old one. A finished install is never built again; an
# interrupted run resumes where it stopped (fetched source, configured build directory, ninja).
# The last line on standard output is the install directory.
#   baue-qt.sh            build when missing, then print the directory
#   baue-qt.sh --pfad     only print the directory (built or not)
#   baue-qt.sh --quelle   only the packages and the source (everything that uses apt), so that
#                         the build itself can run beside other work that installs packages
set -euo pipefail
hier="$(cd "$(dirname "$0")" && pwd)"
jobs="${VK_JOBS:-2}"

qt_version=6.4.2
optionen=(
  -release -nomake tests -nomake examples
  -no-opengl -no-dbus -no-icu -no-feature-vulkan -no-feature-direct2d
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
  -no-feature-xml -no-feature-tabletevent
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -no-freetype -no-fontconfig -no-libjpeg -no-gif
  # What the window uses none of, to keep the build short (it is part of CI's time on a machine
  # that builds Qt first): widgets, dialogs, document formats and desktop services.
  -no-feature-graphicsview -no-feature-mdiarea -no-feature-dockwidget -no-feature-calendarwidget
  -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber -no-feature-undoview
  -no-feature-undogroup -no-feature-undostack -no-feature-undocommand -no-feature-columnview
  -no-feature-wizard -no-feature-colordialog -no-feature-fontdialog -no-feature-fontcombobox
  -no-feature-keysequenceedit -no-feature-toolbox -no-feature-commandlinkbutton
  -no-feature-splashscreen -no-feature-scroller -no-feature-textbrowser -no-feature-systemtrayicon
  -no-feature-sessionmanager -no-feature-textodfwriter -no-feature-textmarkdownreader
  -no-feature-textmarkdownwriter -no-feature-pdf -no-feature-movie
)
schluessel="$( (printf '%s\n' "$qt_version" "${optionen[@]}"; cat "$hier/mingw-w64.cmake") |
  sha256sum | cut -c1-12)"
cache="${VK_QT_CACHE:-/var/cache/velaskanter}"
ziel="$cache/qt-$qt_version-win64-$schluessel"
arbeit="$cache/arbeit-qt-$qt_version-$schluessel"

if [ "${1:-}" = "--pfad" ]; then
  echo "$ziel"
  exit 0
fi
if [ -f "$ziel/.vollstaendig" ]; then
  [ "${1:-}" = "--quelle" ] || echo "$ziel"
  exit 0
fi

melde() { echo "baue-qt: $*" >&2; }
scheitere() {
  echo "baue-qt: $*" >&2
  exit 1
}

# --- Packages: the cross compiler, Qt's host tools of the same version, the source tools.
"$hier/../../scripts/installiere.sh" dpkg-dev cmake ninja-build g++-mingw-w64-x86-64-posix \
  gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools >&2
if [ "$(id -u)" -eq 0 ]; then
  update-alternatives --set x86_64-w64-mingw32-gcc /usr/bin/x86_64-w64-mingw32-gcc-posix >&2
  update-alternatives --set x86_64-w64-mingw32-g++ /usr/bin/x86_64-w64-mingw32-g++-posix >&2
fi

host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
case "$host_version" in
  "$qt_version"+*) ;;
  *) scheitere "die Qt-Werkzeuge des Systems haben Version $host_version, gebraucht wird $qt_version" ;;
esac

mkdir -p "$arbeit"

# --- The source: Debian's qt6-base, fetched once through the source archive.
quelle="$arbeit/quelle"
if [ ! -f "$arbeit/.quelle-fertig" ]; then
  rm -rf "$quelle"
  "$hier/../windows/hole-quelle.sh" qt6-base "$quelle" "$host_version" >/dev/null
  grep -q "set(QT_REPO_MODULE_VERSION \"$qt_version\")" "$quelle/.cmake.conf" ||
    scheitere "die geholte Quelle ist nicht Qt $qt_version"
  touch "$arbeit/.quelle-fertig"
fi

# --- Without Direct2D, Qt 6.4 leaves the DirectWrite font database out of QtGui, but the Windows
# platform plugin still asks for it whenever DirectWrite 3 is there, and fails to link. The
# plugin is made to ask under the same condition that builds it (done once; a resumed build only
# recompiles this file).
integration="$quelle/src/plugins/platforms/windows/qwindowsintegration.cpp"
if grep -q '^#if QT_CONFIG(directwrite3)$' "$integration"; then
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$integration"
fi

# --- The "minimal" platform plugin is built on every system; the Windows programs and their
# tests use only "windows", so it is left out.
plattformen="$quelle/src/plugins/platforms/CMakeLists.txt"
sed -i '/^    add_subdirectory(minimal)$/d' "$plattformen"
[ "${1:-}" = "--quelle" ] && exit 0

# --- Configure once, then build and install; ninja resumes an interrupted build.
bau="$arbeit/bau"
# Qt's installed toolchain file names the one it was configured with: keep that beside the install.
werkzeugkette="$cache/mingw-w64-$schluessel.cmake"
cp "$hier/mingw-w64.cmake" "$werkzeugkette"
if [ ! -f "$arbeit/.konfiguriert" ]; then
  rm -rf "$bau"
  mkdir -p "$bau"
  melde "konfiguriere Qt $qt_version für Windows nach $ziel"
  (cd "$bau" && "$quelle/configure" -prefix "$ziel" "${optionen[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$werkzeugkette" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) \
    >"$arbeit/konfiguration.log" 2>&1 ||
    scheitere "configure ist gescheitert, siehe $arbeit/konfiguration.log"
  touch "$arbeit/.konfiguriert"
fi
melde "baue Qt ($(date +%H:%M)); Protokoll in $arbeit/bau.log"
if ! nice cmake --build "$bau" -j"$jobs" >>"$arbeit/bau.log" 2>&1; then
  tail -30 "$arbeit/bau.log" >&2
  scheitere "der Bau von Qt ist gescheitert, siehe $arbeit/bau.log"
fi
rm -rf "$ziel"
cmake --install "$bau" >"$arbeit/installation.log" 2>&1 ||
  scheitere "die Installation ist gescheitert, siehe $arbeit/installation.log"
touch "$ziel/.vollstaendig"
melde "fertig ($(date +%H:%M)): $ziel, $(du -sh "$ziel" | cut -f1)"
rm -rf "$arbeit"
echo "$ziel"
