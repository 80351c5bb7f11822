#!/usr/bin/env bash
# Installs the Debian packages the program needs when any is missing.
# Sourced by run.sh and test.sh.
set -euo pipefail

TAVRINE_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-qpa-plugins
  libgl-dev libusb-1.0-0-dev libzip-dev libpugixml-dev
  fonts-wqy-microhei fonts-dejavu-core qt6-translations-l10n
  xvfb xauth
  # pdftotext reads the page reports' PDFs back as text in the tests.
  poppler-utils
  # cpack's Debian generator runs file(1) to find the programs it asks
  # dpkg-shlibdeps about (scripts/make-package.sh).
  file
  # The shared measurement database: Qt's driver for PostgreSQL, and the
  # server itself, which the tests start as a throwaway cluster.
  libqt6sql6-psql postgresql
)

tavrine_install_packages() {
  local missing=()
  for p in "${TAVRINE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
