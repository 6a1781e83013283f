#!/usr/bin/env bash
# The suite installed into a folder works on its own, and the package holds the same files.
#   install_test.sh BUILD_DIR
#  1. `cmake --install` into a temporary prefix: every file it put there is in the install's list
#     (share/xfer/installed-files.txt), one desktop entry per window program names a program that
#     exists, and no path of the build tree is left in the stripped command-line program.
#  2. The prefix moved elsewhere (out of reach of the build and source trees' definitions) still
#     lists its converters and converts a sample, with no settings at all.
#  3. The Debian package lists exactly the files of an install with prefix /usr.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. A folder install.
cmake --install "$build" --prefix "$work/first" --strip > /dev/null
prefix="$work/first"
manifest="$prefix/share/xfer/installed-files.txt"
[ -f "$manifest" ] || fail "no list of installed files"
(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -vx 'share/xfer/installed-files.txt' | sort) \
  > "$work/found.txt"
sort "$manifest" > "$work/listed.txt"
diff "$work/listed.txt" "$work/found.txt" || fail "the list of installed files is not what was installed"
for program in xfer Desinstalador xfer26; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program missing"
done
[ -f "$prefix/share/xfer/tabulon/PLANC.QXa" ] || fail "bundled definitions missing"
[ -f "$prefix/share/icons/hicolor/scalable/apps/xfer-tabulon.svg" ] || fail "icon missing"
converters=$(ls "$prefix/bin" | grep -cxE 'xfer[0-9]{2}' || true)
entries=$(ls "$prefix/share/applications" | grep -cE '^xfer-tabulon-xfer[0-9]{2}\.desktop$' || true)
[ "$entries" -ge 2 ] && [ "$entries" -eq "$converters" ] ||
  fail "$entries desktop entries for $converters window programs"
[ -f "$prefix/share/applications/xfer-tabulon-Desinstalador.desktop" ] || fail "no uninstaller entry"
for entry in "$prefix"/share/applications/*.desktop; do
  exec_line=$(grep '^Exec=' "$entry" | cut -d= -f2-)
  [ -x "$exec_line" ] || fail "$entry runs $exec_line, which is not there"
  grep -q '^Categories=.*X-Conversores-Tabulon;' "$entry" || fail "$entry outside the suite's category"
done
grep -q '^Name=Conversor ContaPlus a Tabulon$' "$prefix/share/applications/xfer-tabulon-xfer04.desktop" ||
  fail "ContaPlus entry misnamed"
if grep -q -F "$build" "$prefix/bin/xfer"; then fail "bin/xfer names the build folder"; fi

# 2. Moved out of reach, with no settings.
mv "$work/first" "$work/moved"
prefix="$work/moved"
export XFER_SETTINGS="$work/none.ini"
"$prefix/bin/xfer" list | grep -q '^contaplus ' || fail "the moved xfer lists no ContaPlus"
mkdir -p "$work/data"
"$build/tools/mkccs" "$work/ccs" > /dev/null
"$prefix/bin/xfer" ccs --source "$work/ccs/demo.txt" --data "$work/data" --yes --quiet > "$work/run.txt" ||
  fail "the moved xfer could not convert the sample: $(cat "$work/run.txt")"
ls "$work/data"/*.QXt > /dev/null || fail "no company header written"

# 3. The package.
if command -v dpkg-deb > /dev/null; then
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.txt") ||
    fail "cpack: $(cat "$work/cpack.txt")"
  deb=$(ls "$work"/package/*.deb)
  dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./usr/||' | sort > "$work/packaged.txt"
  DESTDIR="$work/staged" cmake --install "$build" --prefix /usr --strip > /dev/null
  (cd "$work/staged/usr" && find . -type f | sed 's|^\./||' | sort) > "$work/staged.txt"
  diff "$work/staged.txt" "$work/packaged.txt" || fail "the package does not hold the installed files"
  grep -q '^Exec=/usr/bin/xfer04$' "$work/staged/usr/share/applications/xfer-tabulon-xfer04.desktop" ||
    fail "the packaged entries do not run /usr/bin programs"
  dpkg-deb -f "$deb" Depends | grep -q libmdb || fail "the package does not depend on mdbtools' library"
fi
echo "install test passed"
