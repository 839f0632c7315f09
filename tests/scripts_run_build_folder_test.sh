#!/bin/bash
# The run command builds and starts the program from any state the build folder can be left in:
# after a configure that was interrupted or failed, from a folder that make built with the tests
# off, and in a copied or a moved checkout, where it builds that checkout's own sources. A later
# run with nothing to build does not configure again, also when it reaches the checkout through a
# symlink.
# The checkouts are a small stand-in project with the real scripts: its lumivar prints the name
# compiled from its src/name.c, and its configure fails with the tests on, as where GoogleTest
# cannot be found. cmake, ninja and make are the real ones; the installer is a stand-in.
# scripts_run_build_folder_test.sh SOURCE-DIR
root=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home"
mkdir -p "$HOME" "$tmp/bin" "$tmp/stand-in/src" "$tmp/c"
ln -s c "$tmp/link"
project="$tmp/stand-in"
cat >"$project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.20)
project(lumivar C)
option(LUMIVAR_TESTS "Build the tests" ON)
if(LUMIVAR_TESTS)
  message(FATAL_ERROR "GoogleTest not found")
endif()
file(GLOB NAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/name*.c)
add_executable(lumivar src/main.c ${NAME_SOURCES})
add_executable(lumivar-headless src/headless.c)
EOF
cat >"$project/src/main.c" <<'EOF'
#include <stdio.h>
extern const char name[];
int main(void) { return printf("lumivar built from %s\n", name) < 0; }
EOF
cat >"$project/src/headless.c" <<'EOF'
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
int main(int argc, char **argv) {
  if (argc != 3 || strcmp(argv[1], "--init") != 0) return 2;
  return mkdir(argv[2], 0777) != 0 && errno != EEXIST;
}
EOF
cp -r "$root/scripts" "$project/"
# Stand-ins: nothing is installed; cmake logs its calls and runs the real one.
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$tmp/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
printf '#!/bin/sh\necho "cmake $*" >>"%s/calls"\nexec "%s" "$@"\n' "$tmp" "$(command -v cmake)" >"$tmp/bin/cmake"
chmod +x "$tmp/bin/"*
export PATH="$tmp/bin:$PATH"

checkout() { # checkout DIR: a new checkout at DIR whose sources name DIR's last part
  cp -r "$project" "$1"
  name "$1"
}
name() { # name DIR: DIR's sources name DIR's last part
  printf 'const char name[] = "%s";\n' "${1##*/}" >"$1/src/name.c"
}
run() { # run DIR: the run command in checkout DIR, its output in $tmp/out, its cmake calls in $tmp/calls
  rm -f "$tmp/calls"
  (cd "$1" && DISPLAY=:99 bash scripts/run.sh "$tmp/work" >"$tmp/out" 2>&1 </dev/null)
}
failed=0
fail() { echo "FAIL ($scenario): $*"; cat "$tmp/out" "$tmp/calls" 2>/dev/null; failed=1; }
# expect_run DIR: the run command in checkout DIR builds DIR's sources and starts the program,
# without an error on the way; a later run, through the symlink, only starts it.
expect_run() {
  local dir=$1 want="lumivar built from ${1##*/}"
  if ! run "$dir" || [ "$(tail -n 1 "$tmp/out")" != "$want" ] || grep -qi error "$tmp/out"; then
    fail "did not build and start the program ($want) without an error"
  fi
  if ! run "$tmp/link/${dir#"$tmp/c/"}" || [ "$(tail -n 1 "$tmp/out")" != "$want" ] ||
    ! grep -qx 'ninja: no work to do.' "$tmp/out" || grep -qv '^cmake --build ' "$tmp/calls"; then
    fail "a later run configured or built, or did not start the program"
  fi
}
# The options of the run command's configure.
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVAR_TESTS=OFF)

start=$SECONDS
for scenario in interrupted make copied copied-test-build moved; do
  a="$tmp/c/$scenario"
  b="$tmp/c/$scenario-2"
  checkout "$a"
  case $scenario in
    interrupted) # A configure stopped before it wrote build.ninja.
      cmake -S "$a" -B "$a/build" -G Ninja "${options[@]}" >/dev/null && rm "$a/build/build.ninja"
      expect_run "$a" ;;
    make) # The earlier run command's folder: make, the tests off.
      cmake -S "$a" -B "$a/build" -G "Unix Makefiles" "${options[@]}" >/dev/null &&
        make -s -C "$a/build" >/dev/null
      expect_run "$a" ;;
    copied) # cp -r of a checkout that was run, its build folder with it, and an edit in the copy.
      run "$a" || fail "the first run failed"
      cp -r "$a" "$b" && name "$b"
      expect_run "$b"
      grep -q "$a/" "$b/build/build.ninja" && fail "build.ninja names the first checkout's files" ;;
    copied-test-build) # The same, then the test command's build, which fails without GoogleTest.
      run "$a" || fail "the first run failed"
      cp -r "$a" "$b" && name "$b"
      (cd "$b" && bash -c 'source scripts/common.sh && build "$ROOT/build" -DLUMIVAR_TESTS=ON' \
        >/dev/null 2>&1) && fail "the build with the tests on passed"
      expect_run "$b"
      grep -q "$a/" "$b/build/build.ninja" && fail "build.ninja names the first checkout's files" ;;
    moved) # mv of a checkout that was run.
      run "$a" || fail "the first run failed"
      mv "$a" "$b" && name "$b"
      expect_run "$b"
      [ -e "$a" ] && fail "made $a again" ;;
  esac
  echo "$scenario: $((SECONDS - start)) s"
  start=$SECONDS
done

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "passed"
