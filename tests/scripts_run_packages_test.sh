#!/bin/bash
# The run command installs only what building and running the program need, without the packages
# they merely recommend, and its build needs none of the test packages: the configure it runs works
# where GoogleTest cannot be found. It refuses the checkout or a working folder inside it, by any
# path, in one line, before it installs anything; the default working folder is not the folder
# that a clone named after the program takes.
# scripts_run_packages_test.sh SOURCE-DIR
root=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
# The run command runs from a copy of the scripts in a checkout named as a clone names it
# ($HOME/lumivar), so that its build folder is a fresh one.
export HOME="$tmp/home"
checkout="$HOME/lumivar"
mkdir -p "$checkout" "$HOME/elsewhere"
cp -r "$root/scripts" "$checkout/"
ln -s "$checkout/build" "$HOME/link-into-checkout"
# Stand-ins: nothing is installed; the installer and cmake log their calls (cmake then fails, which
# stops the run command before it builds or starts anything).
mkdir "$tmp/bin"
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"
for tool in apt-get cmake; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n[ "%s" = apt-get ]\n' "$tool" "$tmp" "$tool" >"$tmp/bin/$tool"
done
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
chmod +x "$tmp/bin/"*
from=$checkout
run() { # run [WORKING-FOLDER]: the run command in $from, its output in $tmp/out, its calls in $tmp/calls
  rm -f "$tmp/calls"
  (cd "$from" && PATH="$tmp/bin:$PATH" DISPLAY=:99 bash scripts/run.sh "$@" >"$tmp/out" 2>&1 </dev/null)
}
failed=0
fail() { echo "FAIL: $*"; cat "$tmp/out" "$tmp/calls" 2>/dev/null; failed=1; }

run
installed=$(grep '^apt-get install' "$tmp/calls" | head -1)
[ -n "$installed" ] || fail "no package installed"
case " $installed " in *" --no-install-recommends "*) ;; *) fail "recommended packages installed too" ;; esac
test_packages=$(bash -c 'source "$1/scripts/common.sh"; echo "${TEST_PACKAGES[@]}"' _ "$root")
for p in $test_packages; do
  case " $installed " in *" $p "*) fail "the run command installs the test package $p" ;; esac
done
configure=$(grep '^cmake -S' "$tmp/calls" | head -1)
[ -n "$configure" ] || fail "no configure"
[ -e "$HOME/lumivar-files" ] && fail "made the working folder although the build failed"
# The same configure, for real, of the real sources into a folder of its own and with GoogleTest
# out of reach.
read -r -a args <<<"${configure#cmake }"
for i in "${!args[@]}"; do
  [ "${args[$i]}" = -S ] && args[$((i + 1))]="$root"
  [ "${args[$i]}" = -B ] && args[$((i + 1))]="$tmp/build"
done
if ! cmake "${args[@]}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$tmp/configure.log" 2>&1; then
  fail "the run command's configure needs a test package:"; cat "$tmp/configure.log"
fi

# The checkout itself or a folder inside it, by any path, is refused in one line, before anything
# runs, also where the run command reaches the checkout through a symlinked parent folder. Each
# case: where the run command starts, the working folder given, and where the line places it.
ln -s "$HOME" "$tmp/home-link"
via_link="$tmp/home-link/lumivar"
while IFS='|' read -r from dest where; do
  if run "$dest"; then fail "$dest from $from: exit code 0"; fi
  want="run.sh: $dest is $where source checkout $from: name a working folder outside it"
  [ "$(cat "$tmp/out")" = "$want" ] || fail "$dest from $from: the output is not the one line: $want"
  [ -e "$tmp/calls" ] && fail "$dest from $from: installed or built"
done <<EOF
$checkout|$checkout|the
$checkout|$checkout/|the
$checkout|.|the
$checkout|$checkout/work|inside the
$checkout|$HOME/elsewhere/../lumivar/x|inside the
$checkout|$HOME/link-into-checkout|inside the
$via_link|.|the
$via_link|$checkout/work|inside the
$via_link|$via_link/work|inside the
$via_link|$HOME/link-into-checkout|inside the
EOF
from=$checkout
[ -e "$checkout/work" ] && fail "made a working folder inside the checkout"
# A folder whose name only begins like the checkout's is not inside it.
run "$HOME/lumivar2"
grep -q '^cmake -S' "$tmp/calls" || fail "$HOME/lumivar2 refused"

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "passed"
