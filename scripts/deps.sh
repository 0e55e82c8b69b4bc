#!/usr/bin/env bash
# Installs what the build, the tests and the Debian package need and the
# machine lacks, through apt-get (with sudo when not run as root).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config python3 googletest libgtest-dev libpng-dev zlib1g-dev libsdl2-dev
  dpkg-dev file desktop-file-utils libncurses-dev ncurses-term libvterm-dev tmux xvfb xdotool
  # the console font the built-in font was made from, for the test that compares them
  console-setup-linux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
