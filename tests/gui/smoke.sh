#!/usr/bin/env bash
# Starts the real program on a virtual X display (xvfb-run) and has it save a picture of its main
# window; the picture must be a PNG of the window's client area, 842 x 647 pixels.
#   smoke.sh PROGRAM PICTURE
set -euo pipefail
programm="$1"
bild="$2"
rm -f "$bild"
# A fresh settings store: the first start on a new machine.
einstellungen=$(mktemp -d)
trap 'rm -rf "$einstellungen"' EXIT
export XDG_CONFIG_HOME="$einstellungen"

VELASKANTER_FENSTERBILD="$bild" timeout 120 \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$programm"

if [ ! -s "$bild" ]; then
  echo "Kein Fensterbild: $bild" >&2
  exit 1
fi
signatur=$(od -An -tx1 -N8 "$bild" | tr -d ' \n')
if [ "$signatur" != "89504e470d0a1a0a" ]; then
  echo "Kein PNG: $bild" >&2
  exit 1
fi
# Width and height stand big-endian in the IHDR chunk, from byte 16 on.
read -r b1 b2 b3 b4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$bild")
breite=$(((b1 << 24) | (b2 << 16) | (b3 << 8) | b4))
hoehe=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
if [ "$breite" -ne 842 ] || [ "$hoehe" -ne 647 ]; then
  echo "Fensterbild ist ${breite} x ${hoehe}, erwartet 842 x 647" >&2
  exit 1
fi
echo "Fensterbild $bild: ${breite} x ${hoehe}"
