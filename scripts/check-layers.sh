#!/usr/bin/env bash
# Fails listing each include under src/ that points to a higher layer.
set -euo pipefail
exec python3 "$(dirname "$0")/check-layers.py" "$@"
