#!/usr/bin/env bash
# Installs the installer silently under Wine (WINEPREFIX set up by the caller), checks the
# installed programs, the Start-menu entries, the entry in "Apps & Features" and an update that
# keeps a replaced term list, then uninstalls and checks that nothing is left.
#   installationstest.sh SETUP.EXE BEISPIELE
set -euo pipefail
setup="$1"
beispiele="$2"
wine="${VK_WINE:-/usr/lib/wine/wine64}"
wineserver=/usr/lib/wine/wineserver
[ -n "${WINEPREFIX:-}" ] || { echo "WINEPREFIX fehlt" >&2; exit 1; }

fehler=0
pruefe() {
  if eval "$2"; then
    echo "ok: $1"
  else
    echo "FEHLER: $1" >&2
    fehler=1
  fi
}
# Unix path of a Windows path in the prefix.
unix() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r\n'; }
# Lists what is in the prefix's user and program directories and the registry's software
# keys, to compare before and after.
bestand() {
  # The per-user folder of all programs (AppData\Local\Programs) is Windows' own: it may stay.
  (cd "$WINEPREFIX/drive_c" && find users ProgramData "Program Files" 2>/dev/null |
    grep -v '/Temp/' | grep -v '^users/[^/]*/AppData/Local/Programs$' | sort)
  "$wine" reg query 'HKCU\Software' /s 2>/dev/null | tr -d '\r' | grep -i velaskanter || true
  "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -i velaskanter || true
}

"$wineserver" -w
vorher="$(bestand)"
"$wine" "$setup" /S
"$wineserver" -w

ordner_win="$("$wine" reg query 'HKCU\Software\Velaskanter' /v Installationsordner 2>/dev/null |
  tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p')"
pruefe "Installationsordner in der Registrierung: $ordner_win" '[ -n "$ordner_win" ]'
ordner="$(unix "$ordner_win")"
pruefe "für den Benutzer installiert (ohne Administratorrechte)" \
  '[[ "$ordner_win" == *AppData* || "$ordner_win" == *users* ]]'
pruefe "Programm und Begriffslisten im Ordner" \
  '[ -f "$ordner/velaskanter-cli.exe" ] && [ -f "$ordner/Liste_ZOR-Datierungen.csv" ]'
anzeige="$("$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velaskanter' \
  /v DisplayVersion 2>/dev/null | tr -d '\r')"
pruefe "Version in Apps & Features" '[[ "$anzeige" == *REG_SZ* ]]'
startmenue="$(unix "$("$wine" cmd /c echo %APPDATA% | tr -d '\r\n')")/Microsoft/Windows/Start Menu/Programs/Velaskanter"
pruefe "Startmenü-Einträge" \
  '[ -f "$startmenue/Velaskanter.lnk" ] && [ -f "$startmenue/Velaskanter-Eingabeaufforderung.lnk" ]'

# What the window needs beside it: the platform plugin, the Windows style and Qt's German texts
# where qt.conf sends Qt for them (a build of the CLI alone has no window).
if [ -f "$ordner/velaskanter.exe" ]; then
  pruefe "Plattform, Windows-Stil und deutsche Qt-Texte beim Fenster" \
    '[ -f "$ordner/platforms/qwindows.dll" ] && [ -f "$ordner/styles/qwindowsvistastyle.dll" ] &&
     [ -f "$ordner/translations/qtbase_de.qm" ] &&
     tr -d "\r" <"$ordner/qt.conf" | grep -qx "Translations = translations"'
fi

# The installed CLI checks the faulty example.
ausgabe="$(mktemp)"
(cd "$beispiele/fehlerhaft" &&
  xargs -d '\n' -a args "$wine" "$ordner/velaskanter-cli.exe" >"$ausgabe" 2>/dev/null) || true
pruefe "die installierte velaskanter-cli prüft das Beispiel" \
  'cmp -s "$ausgabe" "$beispiele/fehlerhaft/erwartet.stdout"'
rm -f "$ausgabe"

# An update keeps a list the user replaced and renews one that is still the delivered one.
printf 'eigene Liste\r\n' >"$ordner/Liste_ZOR-Material.csv"
rm -f "$ordner/Liste_Ansprachen.csv"
"$wine" "$setup" /S
"$wineserver" -w
pruefe "ein Update behält die ersetzte Begriffsliste" \
  '[ "$(cat "$ordner/Liste_ZOR-Material.csv")" = "$(printf "eigene Liste\r\n")" ]'
pruefe "ein Update ergänzt eine fehlende Begriffsliste" '[ -f "$ordner/Liste_Ansprachen.csv" ]'

"$wine" "$ordner/Deinstallieren.exe" /S
"$wineserver" -w
pruefe "der Installationsordner ist entfernt" '[ ! -e "$ordner" ]'
pruefe "die Startmenü-Einträge sind entfernt" '[ ! -e "$startmenue" ]'
nachher="$(bestand)"
pruefe "nichts bleibt zurück" '[ "$vorher" = "$nachher" ]'
if [ "$vorher" != "$nachher" ]; then
  diff <(echo "$vorher") <(echo "$nachher") >&2 || true
fi
exit "$fehler"
