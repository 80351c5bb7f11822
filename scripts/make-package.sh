#!/usr/bin/env bash
# Builds the Debian package of the program, build-package/tavrine_<version>_<arch>.deb:
# a Release build laid out for /usr (TAVRINE_PACKAGE), then cpack, whose
# dpkg-shlibdeps (package dpkg-dev, which build-essential brings) turns the
# programs' libraries into the package's dependencies.
#
#   scripts/make-package.sh
#
# Install it with: sudo apt-get install ./build-package/tavrine_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tavrine_install_packages

cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTAVRINE_PACKAGE=ON -DTAVRINE_TESTS=OFF -DTAVRINE_BENCH=OFF >/dev/null
cmake --build build-package
rm -f build-package/tavrine_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/tavrine_*.deb
