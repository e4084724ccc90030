# Shared by scripts/run and scripts/test: installs what is missing, then
# configures and builds into build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${QUORVANE_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-private-dev qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  libsqlite3-dev libsodium-dev libnova-dev
  fonts-noto-cjk qt6-translations-l10n perl
  poppler-utils libical-dev python3 python3-icalendar python3-dateutil
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build [target...]: configures once, then builds the named targets, or
# everything (the program, its data, the tests) when none is named.
build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$BUILD" --parallel "$(nproc)" "${targets[@]}"
}

# The tests run as an ordinary user: as the superuser, a file made unreadable
# can still be read, and the tests of unreadable files would prove nothing.
TEST_USER=quorvane-test

ensure_test_user() {
  id -u "$TEST_USER" >/dev/null 2>&1 && return 0
  useradd --system --create-home --home-dir "/var/lib/$TEST_USER" --shell /bin/sh "$TEST_USER"
}

# can_run_as_test_user: whether that user reaches the source and build trees.
can_run_as_test_user() {
  runuser -u "$TEST_USER" -- test -r "$ROOT/CMakeLists.txt" -a -x "$BUILD"
}

run_tests() {
  local ctest=(ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" --timeout 600)
  if [ "$(id -u)" -ne 0 ]; then
    QT_QPA_PLATFORM=offscreen "${ctest[@]}"
    return
  fi
  ensure_test_user
  if ! can_run_as_test_user; then
    echo "The user $TEST_USER cannot reach $ROOT: the tests run as the superuser," >&2
    echo "and those of unreadable files skip themselves." >&2
    QT_QPA_PLATFORM=offscreen "${ctest[@]}"
    return
  fi
  # What the tests write (pictures, temporary files) belongs to that user.
  chown -R "$TEST_USER:" "$BUILD"
  runuser -u "$TEST_USER" -- env QT_QPA_PLATFORM=offscreen TMPDIR=/tmp "${ctest[@]}"
}
