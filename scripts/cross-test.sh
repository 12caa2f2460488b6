#!/usr/bin/env bash
# Builds eyeline for Windows x64 and for Linux on aarch64, runs the whole
# suite for each under its emulator (wine, qemu-aarch64) and makes the
# packages, into build/windows-x64 and build/linux-aarch64. Installs what is
# missing from Debian's packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh \
    g++-mingw-w64-x86-64-posix wine wine64 \
    g++-aarch64-linux-gnu qemu-user \
    googletest

# A wine prefix of the build's own, whatever HOME is, made before the tests
# run: making it writes notes to standard error, which the tests check.
export WINEPREFIX="${WINEPREFIX:-$PWD/build/wine-prefix}"
mkdir -p "$WINEPREFIX"
WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wineboot --init >/dev/null 2>&1

for target in windows-x64 linux-aarch64; do
    echo "== $target"
    start=$SECONDS
    cmake --workflow --preset "$target"
    echo "== $target: passed and packaged in $((SECONDS - start)) s"
done

# Let wine's server finish before the script ends.
wineserver -w
