#!/usr/bin/env bash
# Installs what is missing, builds Tavrin and starts it. On a machine without a
# display it runs inside a virtual one (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1366x768x24" build/src/tavrin
fi
exec build/src/tavrin
