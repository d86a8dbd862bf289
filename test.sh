#!/usr/bin/env bash
# Installs what is missing, builds from clean and runs every test under a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${VEXLOR_PACKAGES[@]}" "${VEXLOR_TEST_PACKAGES[@]}"

# The number tests also run under a locale with a decimal comma.
if [ "$(id -u)" -eq 0 ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "Could not generate de_DE.UTF-8; those tests skip."
fi

jobs=$(nproc)
rm -rf build build-fuzz
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir build --output-on-failure -j "$jobs"

# Fuzz targets: built with clang, AddressSanitizer and UndefinedBehaviorSanitizer; each replays its
# committed inputs, then runs a campaign with a fixed seed and number of runs (scripts/fuzz.sh runs
# the long ones).
if command -v clang++ > /dev/null && [ -n "$(ls fuzz/*.cpp 2>/dev/null)" ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DVEXLOR_FUZZ=ON
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
fi
