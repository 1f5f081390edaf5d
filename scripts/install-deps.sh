#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tovrel need.
# Only missing packages are installed, so a second run returns at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-svg-dev qt6-image-formats-plugins
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qtquick-shapes qml6-module-qttest
  qml6-module-qt5compat-graphicaleffects qt6-shadertools-dev libgl1-mesa-dri
  fonts-lato fonts-jetbrains-mono fonts-material-design-icons-iconfont adwaita-icon-theme
  qcoro-qt6-dev libplist-dev libplist++-dev libssl-dev libxxhash-dev
  googletest libgtest-dev libgmock-dev
  xvfb xauth trash-cli procps xdotool
  librsvg2-bin desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
else
  sudo_cmd=()
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
