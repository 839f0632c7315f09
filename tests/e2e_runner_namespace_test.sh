#!/bin/bash
# Where unshare refuses a mount namespace (a chroot, a container without the privilege), the e2e
# runner skips a small-disk test with exit code 77 and one line saying why, fails it instead under
# CI=true, and runs a test that needs no small disk as ever.
# e2e_runner_namespace_test.sh E2E-DIR DRIVER
e2e=$1 driver=$2
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
printf '#!/bin/sh\necho "unshare: unshare failed: Operation not permitted" >&2\nexit 1\n' >"$tmp/bin/unshare"
chmod +x "$tmp/bin/unshare"
# A small-disk test, and the same without its disk: the program starts, and 4 ends it.
body='==> script
type 4
==> output
@exit 0
@end'
printf '@tmpfs data 8192\n%s\n' "$body" >"$tmp/disk.test"
printf '%s\n' "$body" >"$tmp/plain.test"
refusal="unshare: unshare failed: Operation not permitted"
failed=0
# case: CI value, test, wanted exit code, wanted output (a pattern)
while IFS='|' read -r ci test want_rc want_out; do
  out=$(env -u CI ${ci:+CI=$ci} PATH="$tmp/bin:$PATH" python3 "$e2e/run_e2e.py" "$driver" "$tmp/$test" 2>&1)
  rc=$?
  # shellcheck disable=SC2254
  case "$out" in $want_out) ok=1 ;; *) ok=0 ;; esac
  if [ "$rc" -ne "$want_rc" ] || [ "$ok" -ne 1 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ]; then
    printf 'FAIL (CI=%s, %s): exit code %s, wanted %s; output:\n%s\n' "${ci:-unset}" "$test" "$rc" "$want_rc" "$out"
    failed=1
  fi
done <<CASES
|disk.test|77|skipped: *mount namespace*($refusal)*
true|disk.test|1|failed: *mount namespace*($refusal)*CI=true*
false|disk.test|77|skipped: *
true|plain.test|0|
CASES
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "4 passed, 0 failed"
