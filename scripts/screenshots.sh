#!/usr/bin/env bash
# Installs what is missing, builds, and renders the screenshot pages under Xvfb (where effects draw)
# into build/screenshots/. Page names as arguments render only those pages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 2560x2048x24" build/tests/tovrel-screenshots build/screenshots "$@"
