#!/usr/bin/env bash
# Installs what the build, the tests and the Debian package need and the
# machine lacks, through apt-get (with sudo when not run as root).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config python3 googletest libgtest-dev libpng-dev zlib1g-dev libsdl2-dev
  dpkg-dev file desktop-file-utils libncurses-dev ncurses-term libvterm-dev tmux xvfb xdotool
  # the checks of the Debian package and of its AppStream entry
  lintian appstream
  # a window manager and the X tools that read what the window tells it
  openbox x11-utils
  # the console font the built-in font was made from, for the test that compares them
  console-setup-linux)
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
