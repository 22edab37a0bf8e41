#!/usr/bin/env bash
# Installs every Debian package Tavrin needs to build, run and test.
# Idempotent: apt-get runs only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev
  libqt6svg6 qt6-qpa-plugins libgl-dev
  libsqlite3-dev
  libcpp-httplib-dev libssl-dev zlib1g-dev
  libsodium-dev
  libzint-dev
  libquazip1-qt6-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-material-design-icons-iconfont
  qt6-translations-l10n
  cups-client
  poppler-utils zbar-tools
  unzip libreoffice-calc-nogui
  util-linux iproute2
  xvfb xauth
  xdotool imagemagick
  chromium
  python3 python3-openpyxl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
