#!/bin/bash
# The run command installs only what building and running the program need, and its build needs
# none of the test packages: the configure it runs works where GoogleTest cannot be found.
# scripts_run_packages_test.sh SOURCE-DIR
root=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
# Stand-ins: nothing is installed; the installer and cmake log their calls (cmake then fails, which
# stops the run command before it builds or starts anything).
mkdir "$tmp/bin"
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"
for tool in apt-get cmake; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n[ "%s" = apt-get ]\n' "$tool" "$tmp" "$tool" >"$tmp/bin/$tool"
done
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
chmod +x "$tmp/bin/"*
(cd "$root" && PATH="$tmp/bin:$PATH" DISPLAY=:99 bash scripts/run.sh "$tmp/work" >"$tmp/out" 2>&1 </dev/null)
failed=0
fail() { echo "FAIL: $*"; failed=1; }
installed=$(grep '^apt-get install' "$tmp/calls" | head -1)
[ -n "$installed" ] || fail "no package installed"
# shellcheck source=/dev/null
test_packages=$(bash -c 'source "$1/scripts/common.sh"; echo "${TEST_PACKAGES[@]}"' _ "$root")
for p in $test_packages; do
  case " $installed " in *" $p "*) fail "the run command installs the test package $p" ;; esac
done
configure=$(grep '^cmake -S' "$tmp/calls" | head -1)
[ -n "$configure" ] || fail "no configure"
[ -e "$tmp/work" ] && fail "made the working folder although the build failed"
# The same configure, for real, into a folder of its own and with GoogleTest out of reach.
read -r -a args <<<"${configure#cmake }"
for i in "${!args[@]}"; do
  [ "${args[$i]}" = -B ] && args[$((i + 1))]="$tmp/build"
done
if ! cmake "${args[@]}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$tmp/configure.log" 2>&1; then
  fail "the run command's configure needs a test package:"; cat "$tmp/configure.log"
fi
if [ "$failed" -ne 0 ]; then cat "$tmp/out" "$tmp/calls"; exit 1; fi
echo "passed"
