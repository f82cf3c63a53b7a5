#!/bin/sh
# Starts a Windows program under Wine and passes on its output and exit status. Now and then
# (a few times in thousands of starts, more often on a busy machine) Wine ends a start at once,
# with a failure status and no output at all, before the program ran. Such a start is made once
# more and noted in the file VK_WINE_WIEDERHOLT names (if any), so that tests judge the program
# and not Wine's start. A program that wrote anything, or ended with status 0, is never started
# again. With VK_WINE_EINMAL set, every program is started once (for programs that write no
# console output under Wine, where an empty output says nothing).
#   wine-start.sh PROGRAMM.exe [ARGUMENT...]
wine="${VK_WINE:-/usr/lib/wine/wine64}"
if [ -n "${VK_WINE_EINMAL:-}" ]; then
  exec "$wine" "$@"
fi
aus=$(mktemp) && err=$(mktemp) || exit 126
trap 'rm -f "$aus" "$err"' EXIT
versuch=1
while :; do
  "$wine" "$@" >"$aus" 2>"$err"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$aus" ] || [ -s "$err" ] || [ "$versuch" -eq 2 ]; then
    break
  fi
  if [ -n "${VK_WINE_WIEDERHOLT:-}" ]; then
    echo "$(pwd): $* (Status $status)" >>"$VK_WINE_WIEDERHOLT"
  fi
  versuch=2
done
cat "$aus"
cat "$err" >&2
exit "$status"
