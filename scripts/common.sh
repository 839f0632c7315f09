# Shared by run.sh and test.sh: installs the Debian packages that are missing and builds.
set -euo pipefail
# The checkout: REACHED by the path it was reached by (what messages show), ROOT with every symlink
# resolved (what is built and what other paths are compared with, so that the checkout reached
# through a symlink is the same checkout).
REACHED="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ROOT="$(cd -P "$REACHED" && pwd)"

# What building and running the program need, from Debian 12's packages (the run command).
# libasound2 and libpulse0 are OpenAL Soft's ALSA and PulseAudio outputs, which it only recommends.
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  freeglut3-dev libglew-dev libgl-dev libgl1-mesa-dri libopenal-dev libopenal1 libasound2 libpulse0
  libpng-dev libstb-dev libx11-dev zlib1g-dev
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

# install_packages PACKAGE...: installs those that are missing, without the packages they only
# recommend (what the program or the tests need is named in the lists above).
install_packages() {
  local missing=() installed
  installed=" $(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null |
    sed -n 's/^installed \([^:]*\).*/\1/p' | tr '\n' ' ' || true) "
  for p in "$@"; do
    [[ $installed == *" $p "* ]] || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# renew_build_folder DIR: starts DIR afresh (removes its cache, CMakeFiles and build.ninja, so
# that the next build configures it anew) unless it holds a cache and a build.ninja that Ninja's
# configure made for this checkout. Otherwise a configure was interrupted or failed (a cache, no
# build.ninja), another generator made the folder (make, before), or it came with a copied or
# moved checkout (the cache and build.ninja name the sources where it was made: those would be
# built, or not found).
renew_build_folder() {
  local dir="$1" cache="$1/CMakeCache.txt" made
  if [[ -f $cache && -f $dir/build.ninja ]]; then
    # The generator and the source folder of the cache, a line each (CMake sorts its entries).
    made=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p; s/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    [[ $made == Ninja$'\n'* && ${made#*$'\n'} -ef $ROOT ]] && return 0
  fi
  rm -rf "$cache" "$dir/CMakeFiles" "$dir/build.ninja"
}

# build DIR [-DNAME=VALUE...] [--target NAME...]: every target unless some are named, with Ninja
# (a build with nothing to do takes a tenth of a second). CMake configures when DIR has no cache
# (a new folder, or one renew_build_folder started afresh) or the cache holds another value for
# one of the options; otherwise the build itself configures again when it needs to (a
# CMakeLists.txt changed).
build() {
  local dir="$1"; shift
  local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) targets=()
  renew_build_folder "$dir"
  while (($#)); do
    if [[ $1 == --target ]]; then
      targets+=(--target "$2"); shift 2
    else
      options+=("$1"); shift
    fi
  done
  local configure=0 option
  [[ -f $dir/CMakeCache.txt ]] || configure=1
  for option in "${options[@]}"; do
    option=${option#-D}
    ((configure)) || grep -q "^${option%%=*}:[A-Z]*=${option#*=}\$" "$dir/CMakeCache.txt" || configure=1
  done
  if ((configure)); then
    cmake -S "$ROOT" -B "$dir" -G Ninja "${options[@]}" >/dev/null
  fi
  cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
}
