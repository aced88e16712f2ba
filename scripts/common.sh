# Shared by the start and test scripts: Debian packages and the build.
# shellcheck shell=bash
set -euo pipefail

AUDREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
AUDREL_BUILD=${AUDREL_BUILD:-$AUDREL_ROOT/build}
AUDREL_SANITIZED_BUILD=${AUDREL_SANITIZED_BUILD:-$AUDREL_ROOT/build-sanitized}

# The tests of the core libraries (link, exposure, files, logger, library):
# every byte from the meter or a file passes through them, so they run once
# more under AddressSanitizer and UndefinedBehaviorSanitizer.
audrel_sanitized_tests=(link_tests exposure_tests files_tests logger_tests library_tests)

audrel_packages=(
  qt6-base-dev qt6-serialport-dev libqcustomplot-dev
  cmake g++ ninja-build libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils fonts-dejavu-core
  # Qt's dialogs in Portuguese; the tools that check the desktop entry and
  # the data files' MIME type when installed.
  qt6-translations-l10n desktop-file-utils shared-mime-info
  # The library of measurements: Qt's SQLite and PostgreSQL drivers, the
  # headers of the client libraries they load (for what the drivers do not
  # offer: a file's bytes in pieces, quiet notices), and the server programs
  # its tests start a throw-away cluster with.
  libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev postgresql
)

# Only for starting the program without a display (xvfb-run) and for looking
# at it there (screenshots with import, keys and clicks with xdotool): the
# tests run on Qt's offscreen platform and need none of them.
audrel_desktop_packages=(xvfb xauth xdotool imagemagick)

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

# A second tree with AddressSanitizer and UndefinedBehaviorSanitizer, in
# which only the core libraries' tests are built (and what they link): a
# read past the end of a buffer, a use after free, a leak, an overflowing
# integer or a bad shift ends the test program with the sanitizer's report.
audrel_build_sanitized() {
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S "$AUDREL_ROOT" -B "$AUDREL_SANITIZED_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DAUDREL_BUILD_BENCH=OFF >/dev/null
  cmake --build "$AUDREL_SANITIZED_BUILD" --parallel "$(nproc)" \
    --target "${audrel_sanitized_tests[@]}" "$@"
}

# Runs the sanitized tests; a report fails the test that caused it.
audrel_run_sanitized_tests() {
  local names
  names=$(IFS='|'; echo "${audrel_sanitized_tests[*]}")
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$AUDREL_SANITIZED_BUILD" --output-on-failure \
    --parallel "$(nproc)" -R "^(${names})\$"
}
