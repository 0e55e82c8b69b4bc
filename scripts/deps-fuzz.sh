#!/usr/bin/env bash
# Installs what the fuzz targets need on top of scripts/deps.sh (clang with
# libFuzzer and the sanitizer runtimes), through apt-get (with sudo when not
# run as root).
set -euo pipefail
packages=(clang libclang-rt-dev)
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
