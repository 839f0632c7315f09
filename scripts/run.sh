#!/usr/bin/env bash
# Installs what is missing, builds, prepares a working folder and starts Lumivar.
#   bash scripts/run.sh [WORKING-FOLDER]     (default: ~/lumivar)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build "$ROOT/build"
DEST="${1:-$HOME/lumivar}"
"$ROOT/build/lumivar-headless" --init "$DEST"
cp "$ROOT/build/lumivar" "$DEST/lumivar"
exec "$DEST/lumivar"
