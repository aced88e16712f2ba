# Shared by the start and test scripts: Debian packages and the build.
# shellcheck shell=bash
set -euo pipefail

AUDREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
AUDREL_BUILD=${AUDREL_BUILD:-$AUDREL_ROOT/build}

audrel_packages=(
  qt6-base-dev qt6-serialport-dev libqcustomplot-dev
  cmake g++ ninja-build libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick poppler-utils fonts-dejavu-core
  # Qt's dialogs in Portuguese; the tools that check the desktop entry and
  # the data files' MIME type when installed.
  qt6-translations-l10n desktop-file-utils shared-mime-info
  # The library of measurements: Qt's SQLite and PostgreSQL drivers, and the
  # server programs its tests start a throw-away cluster with.
  libqt6sql6-sqlite libqt6sql6-psql postgresql
)

# Only for building the Debian package (scripts/make-deb): cpack's
# dpkg-shlibdeps and the file command it runs on the programs.
audrel_packaging_packages=(dpkg-dev file)

# Installs the packages that are missing, and those named as arguments (needs
# root or sudo).
audrel_install_packages() {
  local missing=()
  for p in "${audrel_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

audrel_build() {
  # Optimised as a release is, without debug information, which would make
  # the build half as long again. The benchmarks are run by hand: the scripts
  # leave them out (-DAUDREL_BUILD_BENCH=ON adds them).
  cmake -S "$AUDREL_ROOT" -B "$AUDREL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DAUDREL_BUILD_BENCH=OFF >/dev/null
  cmake --build "$AUDREL_BUILD" --parallel "$(nproc)" "$@"
}
