#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then the UI
# tests once more under AddressSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
bash scripts/test-ui-asan.sh
