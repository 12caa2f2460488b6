#!/usr/bin/env bash
# Builds eyeline for Windows x64 and for Linux on aarch64, runs the whole
# suite for each under its emulator (wine, qemu-aarch64) and makes the
# packages, into build/windows-x64 and build/linux-aarch64. Installs what is
# missing from Debian's packages first (Boost's headers and curl for
# eyeline-watch.exe and its test).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh \
    g++-mingw-w64-x86-64-posix wine wine64 \
    g++-aarch64-linux-gnu qemu-user \
    googletest libboost-dev curl

# A wine prefix of the build's own, whatever HOME is, made before the tests
# run: making it writes notes to standard error, which the tests check.
export WINEPREFIX="${WINEPREFIX:-$PWD/build/wine-prefix}"
mkdir -p "$WINEPREFIX"
# One server for the whole run, started first, since a second cannot start
# beside it: left to itself it exits a few seconds after its last client,
# and two tests that start together then race to start a new one, and one
# of them may fail to connect ("recvmsg: Connection reset by peer").
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wineboot --init >/dev/null 2>&1

for target in windows-x64 linux-aarch64; do
    echo "== $target"
    start=$SECONDS
    cmake --workflow --preset "$target"
    echo "== $target: passed and packaged in $((SECONDS - start)) s"
done

# Stop wine's server, kept running above, and let it finish before the
# script ends.
wineserver -k
wineserver -w
trap - EXIT
