#!/usr/bin/env bash
# The main job: installs what is needed, builds, and converts the bundled samples into a fresh
# Tabulon data folder, printing a summary of every company made.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
export XFER_SETTINGS="${XFER_SETTINGS:-$PWD/build/samples-settings.ini}"
build/src/apps/xfer list
