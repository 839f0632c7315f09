#!/bin/sh
# Without a display lumivar says so in one line and fails, before freeglut is touched.
# nodisplay_test.sh LUMIVAR
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" 2>&1 </dev/null)
rc=$?
want="lumivar: no display available (DISPLAY is not set or cannot be opened)"
if [ "$rc" -eq 0 ]; then echo "FAIL: exit code 0 without a display"; exit 1; fi
if [ "$out" != "$want" ]; then printf 'FAIL: printed\n%s\nwanted\n%s\n' "$out" "$want"; exit 1; fi
out=$(DISPLAY=:9999 "$1" 2>&1 </dev/null)
rc=$?
if [ "$rc" -eq 0 ] || [ "$out" != "$want" ]; then printf 'FAIL: with an unreachable display: %s (%s)\n' "$out" "$rc"; exit 1; fi
echo "1 passed, 0 failed"
