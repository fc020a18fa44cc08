#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS=(
  cmake ninja-build g++ qt6-base-dev libgl-dev libjpeg62-turbo-dev libgtest-dev
  fonts-liberation2 hershey-fonts-data
  # the checked build: clang with its sanitizer and libFuzzer runtimes;
  # ccache keeps rebuilds short
  clang llvm-14 libclang-rt-14-dev ccache
  # outside checkers the tests use when present
  libwmf-bin libjpeg-turbo-progs poppler-utils python3-ezdxf proj-bin
  geographiclib-tools imagemagick xvfb xauth
  # the programs' windows worked by hand under Xvfb
  openbox xdotool
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
