#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares a working folder and starts Lumivar.
#   bash scripts/run.sh [WORKING-FOLDER]     (default: ~/lumivar)
# Lumivar opens a window, so without a display it says so and stops before anything is done.
if [[ -z "${DISPLAY:-}" ]]; then
  echo "run.sh: no display (DISPLAY is not set or empty): start Lumivar from a graphical session" >&2
  exit 1
fi
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "${RUN_PACKAGES[@]}"
# Only the two programs (the driver brings the built resources); scripts/test.sh builds the tests.
build "$ROOT/build" -DLUMIVAR_TESTS=OFF --target lumivar --target lumivar-headless
DEST="${1:-$HOME/lumivar}"
"$ROOT/build/lumivar-headless" --init "$DEST"
cp "$ROOT/build/lumivar" "$DEST/lumivar"
exec "$DEST/lumivar"
