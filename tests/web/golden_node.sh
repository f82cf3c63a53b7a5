#!/usr/bin/env bash
# Runs every golden case and both examples through the native velaskanter-cli and through its
# WebAssembly build under node, each in a fresh copy of the case folder, and compares standard
# output, standard error, exit status and the saved protocol byte for byte.
# Usage: tests/web/golden_node.sh NATIVE_CLI NODE_CLI_JS
set -uo pipefail
nativ="$(realpath "$1")"
knoten="$(realpath "$2")"
wurzel="$(cd "$(dirname "$0")/../.." && pwd)"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT

lauf() {  # lauf ZIEL BEFEHL... : runs in ZIEL with the case's arguments
  local ziel="$1"
  shift
  local argumente=()
  mapfile -t argumente <"$ziel/args"
  (cd "$ziel" && "$@" "${argumente[@]}" >"$ziel/.stdout" 2>"$ziel/.stderr" </dev/null
   echo $? >"$ziel/.exit")
}

bestanden=0
fehlgeschlagen=0
ohneZip=0
for fall in "$wurzel"/tests/golden/faelle/*/ "$wurzel"/examples/*/; do
  [ -f "$fall/args" ] || continue
  name="$(basename "$fall")"
  # The WebAssembly build has no zip reader (no minizip for it): zip deliveries are left out.
  if grep -q '\.zip$' "$fall/args"; then
    ohneZip=$((ohneZip + 1))
    continue
  fi
  cp -a "$fall" "$arbeit/nativ"
  cp -a "$fall" "$arbeit/node"
  lauf "$arbeit/nativ" "$nativ"
  lauf "$arbeit/node" node "$knoten"
  abweichung=""
  for datei in .stdout .stderr .exit protokoll.txt; do
    if [ -e "$arbeit/nativ/$datei" ] || [ -e "$arbeit/node/$datei" ]; then
      if ! cmp -s "$arbeit/nativ/$datei" "$arbeit/node/$datei"; then
        abweichung+=" $datei"
      fi
    fi
  done
  if [ -n "$abweichung" ]; then
    echo "FEHLER $name: abweichend in$abweichung"
    diff <(cat "$arbeit/nativ/.stdout" "$arbeit/nativ/.stderr" "$arbeit/nativ/.exit") \
         <(cat "$arbeit/node/.stdout" "$arbeit/node/.stderr" "$arbeit/node/.exit") | head -20
    fehlgeschlagen=$((fehlgeschlagen + 1))
  else
    bestanden=$((bestanden + 1))
  fi
  rm -rf "$arbeit/nativ" "$arbeit/node"
done
echo "Golden-Fälle unter node, verglichen mit nativ ($ohneZip mit zip-Ablieferung ausgelassen):"
echo "node: $bestanden passed, $fehlgeschlagen failed"
[ "$fehlgeschlagen" -eq 0 ]
