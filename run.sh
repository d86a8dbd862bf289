#!/usr/bin/env bash
# Builds Vexlor and starts it: ./run.sh [document.vxl]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${VEXLOR_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_BENCH=OFF > /dev/null
cmake --build build --target vexlor
exec build/bin/vexlor "$@"
