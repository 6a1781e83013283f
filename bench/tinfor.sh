#!/usr/bin/env bash
# Converts a generated Tinfor company of 5,000 accounts whose journal holds LINES lines (default
# 1,000,000) with `xfer tinfor`, and beside it, in the same run, the copy floor: reading the
# company's source files once (cat to /dev/null) plus writing one file of the converted company's
# total size. The conversion runs under /usr/bin/time -v for its peak memory; a second conversion
# of a tenth of the journal shows whether the peak grows with the journal (it must not).
#
#   bench/tinfor.sh [BUILD_DIR] [LINES]
#
# REQUIRES: BUILD_DIR (default build) holds the targets xfer and mktinfor; /usr/bin/time
# (Debian package "time").
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
lines=${2:-1000000}
accounts=5000
root=$build/bench-tinfor
export XFER_SETTINGS=$root/settings.ini

seconds() { awk -v start="$1" -v end="$(date +%s.%N)" 'BEGIN { print end - start }'; }

# convert NAME LINES: prints "seconds peak_kb output_bytes floor_seconds" for one company.
convert() {
  local work=$root/$1
  rm -rf "$work" && mkdir -p "$work/data"
  "$build/tools/mktinfor" "$work/source" --lines "$2" --accounts "$accounts"
  cat "$work"/source/* > /dev/null  # the same warm cache for both figures
  local start
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$work/time.txt" "$build/src/apps/xfer" tinfor --source "$work/source" \
    --company 010 --data "$work/data" --yes --quiet > "$work/summary.txt"
  local took
  took=$(seconds "$start")
  local output
  output=$(du -cb "$work"/data/* | tail -1 | cut -f1)
  start=$(date +%s.%N)
  cat "$work"/source/* > /dev/null
  head -c "$output" /dev/zero > "$work/floor.bin"
  local floor
  floor=$(seconds "$start")
  rm -f "$work/floor.bin"
  local peak
  peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
  echo "$took $peak $output $floor"
}

read -r small_time small_peak _ _ < <(convert small $((lines / 10)))
read -r time peak output floor < <(convert large "$lines")

echo "journal lines: $lines; accounts: $accounts; sources: $(du -cb "$root"/large/source/* | tail -1 | cut -f1) bytes"
cat "$root/large/summary.txt"
echo "output: $output bytes"
awk -v c="$time" -v f="$floor" \
  'BEGIN { printf "xfer tinfor:    %.2f s\ncopy floor:     %.2f s\nratio:          %.1f\n", c, f, c / f }'
echo "peak memory:    $peak kB ($lines lines), $small_peak kB ($((lines / 10)) lines, $small_time s)"
echo "load average:   $(cat /proc/loadavg)"
