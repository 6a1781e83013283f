#!/usr/bin/env bash
# Times one converter, `xfer NAME`, on a generated source of LINES journal lines, beside the copy
# floor measured in the same run: reading the source files once (cat to /dev/null) plus writing
# the converted companies' total size in blocks of 1 MiB (dd from /dev/zero, rounded up to whole
# MiB). The floor is what the page cache allows: neither it nor the conversion waits for the disk
# (no fdatasync), as the conversion does not either.
#
# Both timed steps start with dirty pages flushed (sync, not timed) and the sources in the cache
# (read once before). The memory the page cache gets matters too, on a virtual machine most:
# 260 MiB written by dd take 0.07-0.11 s into the pages of a file dd wrote and deleted just
# before, 0.2-0.7 s into any other (first touched pages, pages of a file written in smaller
# pieces). So the timed conversion follows a first one, not timed, whose output it replaces; and
# the floor is timed twice, its output deleted in between, and the lower time counts (the first is
# printed beside it).
#
# It converts a tenth of LINES first, then LINES, and prints the summary line of the large run and
# for each size: the conversion's wall time (seconds) and processor time (cpu_s, user and system,
# all threads), the time per journal line, the floor (floor_s, and first_s its first time), the
# ratio of the conversion's wall time to the floor and the peak resident memory (peak_kB, from
# /usr/bin/time -v), which must not grow with the journal. Other work on the machine slows both
# sides: the load average is printed with the figures.
#
#   bench/convert.sh NAME LINES [BUILD_DIR]
#
# The contract of a converter's fixture builder, BUILD_DIR/tools/mkNAME: `mkNAME DIR --lines N`
# writes into DIR a source of that converter holding N journal lines and prints on stdout the
# options of `xfer NAME` that name that source (for example "--source DIR --company 010"), so
# that this harness runs
#     xfer NAME $(mkNAME DIR --lines N) --data DATA --yes --quiet
# with no case per converter. The options are split on blanks: BUILD_DIR and the repository path
# must hold none.
#
# REQUIRES: BUILD_DIR (default build; an optimised build, such as the default RelWithDebInfo) holds
# the targets xfer and mkNAME; /usr/bin/time (Debian package "time").
set -euo pipefail
if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: bench/convert.sh NAME LINES [BUILD_DIR]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
name=$1
lines=$2
build=${3:-build}
root=$build/bench-$name
export XFER_SETTINGS=$root/settings.ini

now() { date +%s.%N; }
since() { awk -v start="$1" -v end="$(now)" 'BEGIN { printf "%.3f", end - start }'; }
bytes_in() { find "$1" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum + 0 }'; }
read_sources() { find "$1" -type f -exec cat {} + > /dev/null; }

# measure SIZE LINES: converts a fresh source of LINES journal lines in $root/SIZE and prints
# "seconds cpu_seconds peak_kb source_bytes output_bytes floor_seconds first_floor_seconds".
measure() {
  local work=$root/$1
  rm -rf "$work" && mkdir -p "$work"
  local args
  args=$("$build/tools/mk$name" "$work/source" --lines "$2")
  local convert=("$build/src/apps/xfer" "$name")
  # shellcheck disable=SC2206  # the builder's options are meant to be split
  convert+=($args --data "$work/data" --yes --quiet)
  mkdir "$work/data" && "${convert[@]}" > /dev/null  # the first conversion, not timed
  rm -rf "$work/data" && mkdir "$work/data"
  sync
  read_sources "$work/source"
  local start took
  start=$(now)
  /usr/bin/time -v -o "$work/time.txt" "${convert[@]}" > "$work/summary.txt"
  took=$(since "$start")
  local output
  output=$(bytes_in "$work/data")
  rm -rf "$work/data"
  local floor first_floor
  for pass in first second; do
    sync
    start=$(now)
    read_sources "$work/source"
    dd if=/dev/zero of="$work/floor.bin" bs=1M count=$(((output + 1048575) / 1048576)) status=none
    floor=$(since "$start")
    rm -f "$work/floor.bin"
    if [[ $pass == first ]]; then first_floor=$floor; fi
  done
  floor=$(awk -v a="$first_floor" -v b="$floor" 'BEGIN { print (a < b ? a : b) }')
  awk -F': ' -v took="$took" -v output="$output" -v floor="$floor" \
    -v first_floor="$first_floor" -v source="$(bytes_in "$work/source")" '
    /User time/ { cpu += $2 } /System time/ { cpu += $2 } /Maximum resident/ { peak = $2 }
    END { print took, cpu, peak, source, output, floor, first_floor }' "$work/time.txt"
}

small_lines=$((lines / 10))
small=$(measure small "$small_lines")
large=$(measure large "$lines")
read -r _ _ _ source output _ <<< "$large"
echo "xfer $name, $lines journal lines: sources $source bytes, output $output bytes"
cat "$root/large/summary.txt"
printf '%9s %9s %9s %9s %9s %9s %7s %9s\n' lines seconds cpu_s us/line floor_s first_s ratio peak_kB
for row in "$small_lines $small" "$lines $large"; do
  awk -v row="$row" 'BEGIN {
    split(row, f, " ")  # lines seconds cpu peak source output floor first_floor
    printf "%9d %9.2f %9.2f %9.2f %9.2f %9.2f %7.1f %9d\n", f[1], f[2], f[3],
           f[1] ? f[2] * 1e6 / f[1] : 0, f[7], f[8], f[2] / f[7], f[4] }'
done
echo "load average: $(cat /proc/loadavg) on $(nproc) cores"
