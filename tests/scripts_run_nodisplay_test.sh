#!/bin/sh
# Without a display scripts/run.sh says so in one line on standard error and fails at once: it
# installs nothing, builds nothing and makes no working folder.
# scripts_run_nodisplay_test.sh SOURCE-DIR
root=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
# Stand-ins that log any call of the installer or the build.
mkdir "$tmp/bin"
for tool in apt-get sudo dpkg-query cmake make c++ g++; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$tmp" >"$tmp/bin/$tool"
  chmod +x "$tmp/bin/$tool"
done
want="run.sh: no display (DISPLAY is not set or empty): start Lumivar from a graphical session"
failed=0
for display in unset empty; do
  rm -rf "$tmp/calls" "$tmp/work"
  if [ "$display" = unset ]; then
    set -- env -u DISPLAY -u WAYLAND_DISPLAY
  else
    set -- env -u WAYLAND_DISPLAY DISPLAY=
  fi
  (cd "$root" && PATH="$tmp/bin:$PATH" "$@" bash scripts/run.sh "$tmp/work" \
    >"$tmp/out" 2>"$tmp/err" </dev/null)
  rc=$?
  if [ "$rc" -eq 0 ]; then echo "FAIL ($display): exit code 0"; failed=1; fi
  if [ -s "$tmp/out" ]; then echo "FAIL ($display): printed on standard output:"; cat "$tmp/out"; failed=1; fi
  if [ "$(cat "$tmp/err")" != "$want" ]; then
    printf 'FAIL (%s): standard error\n%s\nwanted\n%s\n' "$display" "$(cat "$tmp/err")" "$want"; failed=1
  fi
  if [ -e "$tmp/calls" ]; then echo "FAIL ($display): ran"; cat "$tmp/calls"; failed=1; fi
  if [ -e "$tmp/work" ]; then echo "FAIL ($display): made the working folder"; failed=1; fi
done
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "2 passed, 0 failed"
