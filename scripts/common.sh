# Shared by run.sh and test.sh: installs the Debian packages that are missing and builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building and running the program need, from Debian 12's packages (the run command).
RUN_PACKAGES=(
  build-essential cmake pkg-config
  freeglut3-dev libglew-dev libgl-dev libgl1-mesa-dri libopenal-dev libopenal1 libstb-dev libx11-dev zlib1g-dev
  console-data xdg-utils
)
# What the tests need besides (the test command installs both lists): GoogleTest, the e2e runner's
# Python, the style check, Xvfb and the X tools of the real-window tests, sound and picture tools
# for their checks, the help pages' validator, and unshare/mount for the small-disk tests.
TEST_PACKAGES=(
  googletest libgtest-dev python3 clang-format
  xvfb xauth xdotool x11-utils x11-apps imagemagick sox tidy
  util-linux mount
)

# install_packages PACKAGE...: installs those that are missing.
install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
  fi
}

# build DIR [cmake options...] [--target NAME...]: every target unless some are named.
build() {
  local dir="$1"; shift
  local options=() targets=()
  while (($#)); do
    if [[ $1 == --target ]]; then
      targets+=(--target "$2"); shift 2
    else
      options+=("$1"); shift
    fi
  done
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
}
