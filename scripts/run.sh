#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares a working folder and starts Lumivar.
#   bash scripts/run.sh [WORKING-FOLDER]     (default: ~/lumivar-files)
# Lumivar opens a window, so without a display it says so and stops before anything is done.
if [[ -z "${DISPLAY:-}" ]]; then
  echo "run.sh: no display (DISPLAY is not set or empty): start Lumivar from a graphical session" >&2
  exit 1
fi
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# The working folder takes the program, its pages, data and reports: never the checkout or a
# folder inside it, where they would land among the sources.
DEST="${1:-$HOME/lumivar-files}"
dest_path="$(realpath -m -- "$DEST")"
if [[ $dest_path == "$ROOT" || $dest_path == "$ROOT"/* ]]; then
  where="inside the"
  [[ $dest_path != "$ROOT" ]] || where="the"
  echo "run.sh: $DEST is $where source checkout $REACHED: name a working folder outside it" >&2
  exit 1
fi
# Earlier versions' default working folder is the user's: it is left as it was.
if [[ -z ${1:-} && ! -e $DEST && ( -e $HOME/lumivar/lumpath.cfg || -d $HOME/lumivar/graphs ) ]]; then
  echo "run.sh: the working folder is now $DEST; $HOME/lumivar, the earlier default, is left" \
    "as it was (see the README)" >&2
fi
install_packages "${RUN_PACKAGES[@]}"
# Only the two programs (the driver brings the built resources). A new build folder, or one
# started afresh because it could not be used as it was, leaves the tests out; one that
# scripts/test.sh configured with them is used as it is.
renew_build_folder "$ROOT/build"
options=()
[[ -f $ROOT/build/CMakeCache.txt ]] || options=(-DLUMIVAR_TESTS=OFF)
build "$ROOT/build" "${options[@]}" --target lumivar --target lumivar-headless
"$ROOT/build/lumivar-headless" --init "$DEST"
cp "$ROOT/build/lumivar" "$DEST/lumivar"
exec "$DEST/lumivar"
