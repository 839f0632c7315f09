#!/bin/sh
# Runs one of the Python test scripts here (skipped, exit 77, without python3): run_py.sh SCRIPT ARGS...
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
script=$1
shift
exec python3 "$(dirname "$0")/$script" "$@"
