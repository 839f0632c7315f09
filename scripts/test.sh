#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. A test that skips itself counts as a failure
# here, but for the small-disk tests where no mount namespace can be made (a chroot, a container
# without the privilege): those are counted and named at the end, unless CI=true, where the e2e
# runner fails them.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# What the e2e runner prints for a small-disk test it skips.
NAMESPACE_SKIP="skipped: this test mounts a small disk"
skip_summary=() skip_reason=""

# run_ctest BUILD-DIR [environment...]
run_ctest() {
  local dir="$1"; shift
  local log="$dir/ctest.log"
  (cd "$dir" && env "$@" ctest --output-on-failure -j"$(nproc)") 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  ((status == 0)) || return "$status"
  # The tests that did not run, and those of them the e2e runner skipped for want of a namespace
  # (one line each: the test and the reason).
  local skipped namespace
  skipped=$(sed -n '/The following tests did not run:/,$p' "$log" | grep -cE '^[[:space:]]*[0-9]+ - ' || true)
  ((skipped)) || return 0
  namespace=$(awk -v skip="$NAMESPACE_SKIP" '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
    index($0, skip) == 1 { print name ": " $0 }' "$dir/Testing/Temporary/LastTest.log")
  [[ -z $namespace ]] || printf '%s\n' "$namespace"
  if [[ ${CI:-} == true || $skipped -ne $(grep -c . <<<"$namespace") ]]; then
    echo "Some tests did not run (see above)."
    return 1
  fi
  skip_summary+=("$(basename "$dir"): $skipped small-disk tests skipped")
  skip_reason=${namespace%%$'\n'*}
  skip_reason=${skip_reason#*: skipped: }
}

build "$ROOT/build" -DLUMIVAR_TESTS=ON
run_ctest "$ROOT/build"
build "$ROOT/build-asan" -DLUMIVAR_TESTS=ON -DLUMIVAR_SANITIZE=ON
run_ctest "$ROOT/build-asan" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
if ((${#skip_summary[@]})); then
  echo
  printf '%s\n' "${skip_summary[@]}"
  echo "Why (the same for each): $skip_reason"
  echo "All other tests passed. Run them where user namespaces are allowed, or with CI=true to fail on a skip."
fi
