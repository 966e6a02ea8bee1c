#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: the package lists are refreshed only when something is missing.
set -euo pipefail

PAKKETTEN=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-pdf-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libzip-dev zlib1g-dev libjpeg-dev libxlsxwriter-dev
  qtkeychain-qt6-dev
  dbus-daemon gnome-keyring
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev lld
  postgresql libpq-dev openssl
  fonts-liberation2
  qt6-translations-l10n
  xvfb openbox xdotool x11-utils
)

ontbreekt=()
for p in "${PAKKETTEN[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || ontbreekt+=("$p")
done

if [ ${#ontbreekt[@]} -gt 0 ]; then
  echo "Installeren: ${ontbreekt[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${ontbreekt[@]}" >/dev/null
fi
