#!/usr/bin/env bash
# Makes the portable folder Velaskanter-<version>-win64 from a Windows build, its zip, and the
# installer Velaskanter-<version>-setup.exe (NSIS).
#   buendel.sh BAUVERZEICHNIS QT-VERZEICHNIS ZIELVERZEICHNIS VERSION
# The DLLs come from what the programs and plugins import (objdump), found in Qt's and the
# compiler's directories and followed to their own imports; the system's DLLs stay out.
set -euo pipefail
hier="$(cd "$(dirname "$0")" && pwd)"
wurzel="$(cd "$hier/../.." && pwd)"
bau="$1"
qt="$2"
ziel="$3"
version="$4"
mingw=x86_64-w64-mingw32
suchpfade=("$qt/bin" /usr/lib/gcc/$mingw/12-posix /usr/$mingw/lib)

name="Velaskanter-$version-win64"
ordner="$ziel/$name"
rm -rf "$ordner" "$ziel/$name.zip"
mkdir -p "$ordner/platforms" "$ordner/styles" "$ordner/translations" "$ordner/Lizenzen" \
  "$ordner/Beispiele"

cp "$bau/bin/velaskanter-cli.exe" "$ordner/"
cp "$wurzel"/data/Liste_*.csv "$ordner/"
# VK_WINDOWS_OHNE_FENSTER: a folder of the CLI alone, only while working on the packaging.
if [ -z "${VK_WINDOWS_OHNE_FENSTER:-}" ]; then
  cp "$bau/bin/velaskanter.exe" "$ordner/"
  # The handbook the Info dialog opens, found beside the program.
  cp "$wurzel/docs/handbuch.html" "$ordner/"
  cp "$qt/plugins/platforms/qwindows.dll" "$ordner/platforms/"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$ordner/styles/"
fi
# Qt's German texts for its own dialogs, and where Qt finds them and its plugins: beside the
# program, wherever the folder lies.
for qm in qtbase_de.qm qt_de.qm; do
  [ -f "/usr/share/qt6/translations/$qm" ] && cp "/usr/share/qt6/translations/$qm" "$ordner/translations/"
done
[ -f "$ordner/translations/qtbase_de.qm" ] || { echo "qtbase_de.qm fehlt (qt6-translations-l10n)" >&2; exit 1; }
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$ordner/qt.conf"

# The DLLs the programs need, transitively.
finde_dll() {
  local dll="$1" verzeichnis treffer
  for verzeichnis in "${suchpfade[@]}"; do
    treffer="$(find "$verzeichnis" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)"
    if [ -n "$treffer" ]; then
      echo "$treffer"
      return 0
    fi
  done
  return 1
}
shopt -s nullglob
offen=("$ordner"/*.exe "$ordner"/platforms/*.dll "$ordner"/styles/*.dll)
shopt -u nullglob
while [ ${#offen[@]} -gt 0 ]; do
  datei="${offen[0]}"
  offen=("${offen[@]:1}")
  while read -r dll; do
    [ -e "$ordner/$dll" ] && continue
    if quelle="$(finde_dll "$dll")"; then
      cp "$quelle" "$ordner/$dll"
      offen+=("$ordner/$dll")
    fi
  done < <($mingw-objdump -p "$datei" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
find "$ordner" -iname '*.exe' -o -iname '*.dll' | xargs $mingw-strip --strip-unneeded

# Texts for the user, in Windows-1252 with CR LF as Notepad shows them everywhere.
windows_text() { iconv -f UTF-8 -t WINDOWS-1252 "$1" | sed 's/$/\r/' >"$2"; }
windows_text "$hier/LIESMICH.txt" "$ordner/LIESMICH.txt"
windows_text "$wurzel/LICENSE" "$ordner/Lizenzen/Velaskanter-Lizenz.txt"
windows_text "$hier/Qt-Quelltext.txt" "$ordner/Lizenzen/Qt-Quelltext.txt"
windows_text /usr/share/common-licenses/LGPL-3 "$ordner/Lizenzen/Qt-LGPL-3.txt"
windows_text /usr/share/common-licenses/GPL-3 "$ordner/Lizenzen/GPL-3.txt"
printf '@echo off\r\nset "PATH=%%~dp0;%%PATH%%"\r\ncd /d "%%USERPROFILE%%"\r\necho Velaskanter %s - "velaskanter-cli --help" zeigt alle Optionen.\r\n' \
  "$version" >"$ordner/Eingabeaufforderung.cmd"
for beispiel in fehlerhaft fehlerfrei; do
  cp -r "$wurzel/examples/$beispiel" "$ordner/Beispiele/$beispiel"
done

(cd "$ziel" && rm -f "$name.zip" && zip -qr -X "$name.zip" "$name")

# The installer's file list comes from the folder: what it installs, its uninstaller removes.
liste="$ziel/dateien.nsh"
{
  (cd "$ordner" && find . -mindepth 1 -type d | sort) | sed 's|^\./||; s|/|\\|g' |
    while read -r d; do echo "CreateDirectory \"\$INSTDIR\\$d\""; done
  (cd "$ordner" && find . -type f ! -name 'Liste_*.csv' | sort) | sed 's|^\./||' |
    while read -r f; do
      echo "File \"/oname=$(echo "$f" | sed 's|/|\\|g')\" \"$ordner/$f\""
    done
  for l in "$ordner"/Liste_*.csv; do echo "!insertmacro Begriffsliste \"$(basename "$l")\""; done
} >"$liste"
{
  for l in "$ordner"/Liste_*.csv; do
    echo "!insertmacro EntferneBegriffsliste \"$(basename "$l")\""
  done
  (cd "$ordner" && find . -type f ! -name 'Liste_*.csv' | sort) | sed 's|^\./||; s|/|\\|g' |
    while read -r f; do echo "Delete \"\$INSTDIR\\$f\""; done
  (cd "$ordner" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g' |
    while read -r d; do echo "RMDir \"\$INSTDIR\\$d\""; done
} >"$ziel/entfernen.nsh"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DORDNER="$ordner" \
  -DDATEIEN="$liste" -DENTFERNEN="$ziel/entfernen.nsh" \
  -DAUSGABE="$ziel/Velaskanter-$version-setup.exe" "$hier/velaskanter.nsi"

echo "$ordner: $(du -sh "$ordner" | cut -f1)"
ls -l "$ziel/$name.zip" "$ziel/Velaskanter-$version-setup.exe"
