#!/usr/bin/env python3
"""Checks a report of velaskanter-cli --bericht against its schema and its inputs.

Usage: pruefe_bericht.py SCHEMA BERICHT ARBEITSVERZEICHNIS [FALLVERZEICHNIS]

- The report must be valid against the JSON Schema (a real validator: python3-jsonschema).
- Every finding with a line number and an affected line must point at the line of its file
  (read as the checks read it: Windows-1252, lines ended by CR or CR LF, or by LF in a file
  without any CR, up to a Ctrl-Z) whose text is the affected line.
- No finding may have the kind "unbekannt".
- When the case folder holds "erwartet.befunde" (one line per finding: line or "-", kind, column
  or "-"), the findings must be exactly those; when it holds "erwartet.bericht.json", every value
  it names must be in the report (objects: the keys named; arrays: element by element, same
  length).
Prints what is wrong and exits 1; exits 0 when all is well.
"""
import json
import os
import sys

import jsonschema

ANSI = []
for b in range(256):
    try:
        ANSI.append(bytes([b]).decode("cp1252"))
    except UnicodeDecodeError:
        ANSI.append(chr(b))  # the five bytes without a character keep their value


def zeilen(pfad):
    with open(pfad, "rb") as datei:
        inhalt = datei.read()
    inhalt = inhalt.split(b"\x1a", 1)[0]
    text = "".join(ANSI[b] for b in inhalt)
    if "\r" in text:
        teile = text.replace("\r\n", "\r").split("\r")
    else:
        teile = text.split("\n")
    if teile and teile[-1] == "":
        teile.pop()
    return teile


def enthalten(erwartet, wirklich, ort, fehler):
    if isinstance(erwartet, dict):
        if not isinstance(wirklich, dict):
            fehler.append(f"{ort}: Objekt erwartet, {wirklich!r} gefunden")
            return
        for schluessel, wert in erwartet.items():
            if schluessel not in wirklich:
                fehler.append(f"{ort}.{schluessel} fehlt")
            else:
                enthalten(wert, wirklich[schluessel], f"{ort}.{schluessel}", fehler)
    elif isinstance(erwartet, list):
        if not isinstance(wirklich, list) or len(erwartet) != len(wirklich):
            fehler.append(f"{ort}: {erwartet!r} erwartet, {wirklich!r} gefunden")
            return
        for i, (e, w) in enumerate(zip(erwartet, wirklich)):
            enthalten(e, w, f"{ort}[{i}]", fehler)
    elif erwartet != wirklich:
        fehler.append(f"{ort}: {erwartet!r} erwartet, {wirklich!r} gefunden")


def main():
    schema_pfad, bericht_pfad, arbeit = sys.argv[1:4]
    fall = sys.argv[4] if len(sys.argv) > 4 else None
    with open(schema_pfad, encoding="utf-8") as datei:
        schema = json.load(datei)
    with open(bericht_pfad, "rb") as datei:
        roh = datei.read()
    fehler = []
    if roh.startswith(b"\xef\xbb\xbf"):
        fehler.append("Bericht beginnt mit einer Byte-Order-Mark")
    bericht = json.loads(roh.decode("utf-8"))
    validator = jsonschema.Draft202012Validator(schema)
    for f in validator.iter_errors(bericht):
        fehler.append(f"Schema: {'/'.join(str(t) for t in f.absolute_path)}: {f.message}")

    befunde = [b for d in bericht.get("dateien", []) for b in d.get("befunde", [])]
    for b in befunde:
        if b.get("art") == "unbekannt":
            fehler.append(f"Meldung ohne Art: {b.get('meldung')!r}")
        zeile, betroffen = b.get("zeile"), b.get("betroffene_zeile")
        if zeile is None or betroffen is None:
            continue
        pfad = os.path.join(arbeit, b["datei"])
        if not os.path.isfile(pfad):
            fehler.append(f"{b['datei']}: Datei zum Befund in Zeile {zeile} nicht gefunden")
            continue
        inhalt = zeilen(pfad)
        # An empty file is checked as if its header row were empty.
        text = inhalt[zeile - 1] if zeile <= len(inhalt) else ("" if not inhalt and zeile == 1 else None)
        if text != betroffen:
            fehler.append(f"{b['datei']} Zeile {zeile}: {text!r} statt {betroffen!r} ({b['meldung']})")

    if fall and os.path.isfile(os.path.join(fall, "erwartet.befunde")):
        with open(os.path.join(fall, "erwartet.befunde"), encoding="utf-8") as datei:
            erwartet = [z.split() for z in datei.read().splitlines() if z.strip()]
        wirklich = [[str(b["zeile"]) if b["zeile"] is not None else "-", b["art"],
                     b["feld"] if b["feld"] is not None else "-"] for b in befunde]
        if erwartet != wirklich:
            fehler.append(f"Befunde: {erwartet!r} erwartet, {wirklich!r} gefunden")
    if fall and os.path.isfile(os.path.join(fall, "erwartet.bericht.json")):
        with open(os.path.join(fall, "erwartet.bericht.json"), encoding="utf-8") as datei:
            enthalten(json.load(datei), bericht, "bericht", fehler)

    for f in fehler:
        print(f)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
