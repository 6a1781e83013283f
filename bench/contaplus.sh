#!/usr/bin/env bash
# Converts a ContaPlus company whose DIARIO holds LINES rows (default 1,000,000) with
# `xfer contaplus`, and beside it, in the same run, the copy floor: reading the company's source
# tables once (cat to /dev/null) plus writing one file of the converted company's total size.
#
#   bench/contaplus.sh [BUILD_DIR] [LINES]
#
# REQUIRES: BUILD_DIR (default build) holds the targets xfer and mkcontaplus.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
lines=${2:-1000000}
work=$build/bench-contaplus
rm -rf "$work" && mkdir -p "$work/data"
export XFER_SETTINGS=$work/settings.ini

"$build/tools/mkcontaplus" "$work/source" --lines "$lines" --customers 5000
sources=("$work"/source/*.DBF)
echo "DIARIO rows: $lines; sources: $(du -cb "${sources[@]}" | tail -1 | cut -f1) bytes"
cat "${sources[@]}" > /dev/null  # the same warm cache for both figures

seconds() { awk -v start="$1" -v end="$(date +%s.%N)" 'BEGIN { print end - start }'; }

start=$(date +%s.%N)
"$build/src/apps/xfer" contaplus --source "$work/source" --company 01 --data "$work/data" \
  --yes --quiet > "$work/summary.txt"
convert=$(seconds "$start")
output=$(du -cb "$work"/data/* | tail -1 | cut -f1)

start=$(date +%s.%N)
cat "${sources[@]}" > /dev/null
head -c "$output" /dev/zero > "$work/floor.bin"
floor=$(seconds "$start")

cat "$work/summary.txt"
echo "output: $output bytes"
awk -v c="$convert" -v f="$floor" \
  'BEGIN { printf "xfer contaplus: %.2f s\ncopy floor:     %.2f s\nratio:          %.1f\n", c, f, c / f }'
echo "load average: $(cat /proc/loadavg)"
