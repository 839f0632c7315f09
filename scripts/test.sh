#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. A test that skips itself (a missing tool)
# counts as a failure here.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# run_ctest BUILD-DIR [environment...]
run_ctest() {
  local dir="$1"; shift
  local log="$dir/ctest.log"
  (cd "$dir" && env "$@" ctest --output-on-failure -j"$(nproc)") 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  if grep -q "did not run" "$log"; then
    echo "Some tests did not run (see above)."
    return 1
  fi
  return "$status"
}

build "$ROOT/build" -DLUMIVAR_TESTS=ON
run_ctest "$ROOT/build"
build "$ROOT/build-asan" -DLUMIVAR_TESTS=ON -DLUMIVAR_SANITIZE=ON
run_ctest "$ROOT/build-asan" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
