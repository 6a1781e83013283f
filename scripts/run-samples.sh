#!/usr/bin/env bash
# The main job: installs what is needed, builds, and converts the bundled samples into a fresh
# Tabulon data folder, printing a summary of every company made.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only the programs run below, and the sample Tinfor company mktinfor writes; not the tests.
BUILD_TARGETS="xfer mktinfor mkcontaplus mkccs mkgolden mkextra-dos mkciscont mkclave mkextra-access mkgolden-win mkncs mkabacor1 mkmicrofusion mkprisma mkplacon mkcci mkabacor2000 mkcplus mkbastos tinfor_sample" scripts/build.sh build
export XFER_SETTINGS="${XFER_SETTINGS:-$PWD/build/samples-settings.ini}"
build/src/apps/xfer list

# The sample Tinfor C91 company (written by tools/mktinfor during the build), one company per year.
rm -rf build/samples-data/tinfor && mkdir -p build/samples-data/tinfor
build/src/apps/xfer tinfor --source build/samples/tinfor --company 010 \
  --data build/samples-data/tinfor --yes --quiet

# The sample ContaPlus folder (written by tools/mkcontaplus): company 01 flat, 02 in EMP02.
rm -rf build/samples/contaplus build/samples-data/contaplus && mkdir -p build/samples-data/contaplus
build/tools/mkcontaplus build/samples/contaplus
build/src/apps/xfer contaplus --source build/samples/contaplus --company 01 --company 02 \
  --data build/samples-data/contaplus --yes --quiet

# The sample CCS text export (written by tools/mkccs): company DEMO of 1999.
rm -rf build/samples/ccs build/samples-data/ccs && mkdir -p build/samples-data/ccs
build/tools/mkccs build/samples/ccs
build/src/apps/xfer ccs --source build/samples/ccs/demo.txt --data build/samples-data/ccs --yes --quiet

# The sample Golden++ company (written by tools/mkgolden): the four files of year 01.
rm -rf build/samples/golden build/samples-data/golden && mkdir -p build/samples-data/golden
build/tools/mkgolden build/samples/golden
build/src/apps/xfer golden --master build/samples/golden/cuen_21.710 --year 01 \
  --data build/samples-data/golden --yes --quiet

# The sample Extra Software DOS company (written by tools/mkextra-dos): company 01 of 2003.
rm -rf build/samples/extra-dos build/samples-data/extra-dos && mkdir -p build/samples-data/extra-dos
build/tools/mkextra-dos build/samples/extra-dos
build/src/apps/xfer extra-dos --source build/samples/extra-dos --company 01 \
  --data build/samples-data/extra-dos --yes --quiet

# The sample CIS-CONT folder (written by tools/mkciscont): companies 001 and 002.
rm -rf build/samples/ciscont build/samples-data/ciscont && mkdir -p build/samples-data/ciscont
build/tools/mkciscont build/samples/ciscont
build/src/apps/xfer ciscont --source build/samples/ciscont --company 001 --company 002 \
  --data build/samples-data/ciscont --yes --quiet

# The sample Clave folder (written by tools/mkclave): companies 01 and 2 (Tabulon 02).
rm -rf build/samples/clave build/samples-data/clave && mkdir -p build/samples-data/clave
build/tools/mkclave build/samples/clave
build/src/apps/xfer clave --source build/samples/clave --company 01 --company 2 \
  --data build/samples-data/clave --yes --quiet

# The sample Extra Software database (written by tools/mkextra-access): the years 02 and 03.
rm -rf build/samples/extra-access build/samples-data/extra-access
mkdir -p build/samples-data/extra-access
build/tools/mkextra-access build/samples/extra-access
build/src/apps/xfer extra-access --source build/samples/extra-access/Gext003.mdb --year 02 \
  --year 03 --data build/samples-data/extra-access --yes --quiet

# The sample Golden Windows database (written by tools/mkgolden-win): one company of 2003.
rm -rf build/samples/golden-win build/samples-data/golden-win
mkdir -p build/samples-data/golden-win
build/tools/mkgolden-win build/samples/golden-win
build/src/apps/xfer golden-win --source build/samples/golden-win/cgolden.mdb --year 2003 \
  --name "Golden Muestra" --data build/samples-data/golden-win --yes --quiet

# The sample NCS Director company (written by tools/mkncs): A01, its two years in 01 and 02.
rm -rf build/samples/ncs build/samples-data/ncs && mkdir -p build/samples-data/ncs
build/tools/mkncs build/samples/ncs
build/src/apps/xfer ncs --source build/samples/ncs --company A01 \
  --data build/samples-data/ncs --yes --quiet

# The sample Abacor 1.xx installation (written by tools/mkabacor1): company 01 copied table by table.
rm -rf build/samples/abacor1 build/samples-data/abacor1 && mkdir -p build/samples-data/abacor1
build/tools/mkabacor1 build/samples/abacor1
build/src/apps/xfer abacor1 --abacor-program build/samples/abacor1/ABACOR \
  --source build/samples/abacor1/ABACOR/DATOS --company 01 \
  --data build/samples-data/abacor1 --yes --quiet

# One sample company each of Microfusión (text exports), PRISMA G/3, PLACON EXTRA and C Plus
# Contabilidad (a company folder), and a Bastos company whose journal holds 1999 and 2000 (one
# Tabulon company each), written by their fixture builders (tools/mkmicrofusion, mkprisma,
# mkplacon, mkcplus, mkbastos).
for package in microfusion prisma placon cplus bastos; do
  rm -rf "build/samples/$package" "build/samples-data/$package"
  mkdir -p "build/samples-data/$package"
  # shellcheck disable=SC2046  # the builder prints the source options, to be split
  build/src/apps/xfer "$package" $("build/tools/mk$package" "build/samples/$package" --lines 60) \
    --data "build/samples-data/$package" --yes --quiet
done

# The sample CCI company (written by tools/mkcci): company 001 of 1999.
rm -rf build/samples/cci build/samples-data/cci && mkdir -p build/samples-data/cci
build/tools/mkcci build/samples/cci
build/src/apps/xfer cci --source build/samples/cci --company 001 --year 99 \
  --data build/samples-data/cci --yes --quiet

# The sample Abacor 2000 Office database (written by tools/mkabacor2000): the year 2001.
rm -rf build/samples/abacor2000 build/samples-data/abacor2000 && mkdir -p build/samples-data/abacor2000
build/tools/mkabacor2000 build/samples/abacor2000
build/src/apps/xfer abacor2000 build/samples/abacor2000/EMPRESA.mdb --year 2001 \
  --data build/samples-data/abacor2000 --yes --quiet
