#!/usr/bin/env bash
# Installs the Debian packages Mageborn builds, tests and runs with. Safe to run again: it
# installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-gfx-dev libsdl2-mixer-dev
  libbox2d-dev fonts-nanum fontconfig
  nlohmann-json3-dev libsqlite3-dev libpq-dev libsodium-dev libssl-dev
  libspdlog-dev libfmt-dev libcli11-dev libtomlplusplus-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--test" ]; then
  packages+=(postgresql xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=(env)
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Mageborn needs these Debian packages: ${missing[*]}" >&2
  echo "Run this script as root (or install sudo), or install them with apt-get yourself." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
# sudo drops the environment, so the non-interactive mode goes on its command line. The package
# manager's chatter goes to a log that is shown only when something fails.
log=$(mktemp "${TMPDIR:-/tmp}/mageborn-apt.XXXXXX")
trap 'rm -f "$log"' EXIT
run_apt() {
  if ! "${SUDO[@]}" DEBIAN_FRONTEND=noninteractive apt-get "$@" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "apt-get $1 failed (above: the last lines of its output)" >&2
    exit 1
  fi
}
run_apt update -q
run_apt install -y -q --no-install-recommends "${missing[@]}"
echo "Installed ${#missing[@]} packages."
