#!/usr/bin/env bash
# Same bits on every platform: builds the platform check (tests/platform_check.cpp)
# with g++ and clang++ on x86-64, with clang++ -mlong-double-64 (long double as
# plain double, as Windows' own compiler has it), and for Linux on aarch64,
# 32-bit ARM, 32-bit x86 and big-endian s390x, each run under its qemu.
# Each must report the committed digests. Then eyeline-hunt on 32-bit x86,
# whose registers keep extra bits, must answer 200 random addresses as on
# x86-64 (scripts/compare-answers.py). Installs what is missing from
# Debian's packages.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sources=(src/arithmetic/*.cpp src/entries/*.cpp src/hunt/*.cpp src/answer/*.cpp
         tests/platform_check.cpp)
mapfile -t warnings < <(grep '^-' cmake/warning-flags.txt)
flags=(-std=c++17 -O2 -ffp-contract=off "${warnings[@]}" -Werror -Isrc/arithmetic -Isrc/entries -Isrc/hunt -Isrc/answer -Itests)

# check LABEL RUNNER COMPILER [COMPILER FLAGS...]; RUNNER is "" to run natively.
check() {
    local label=$1 runner=$2
    shift 2
    echo "== $label"
    "$@" "${flags[@]}" "${sources[@]}" -o "$out/check"
    $runner "$out/check"
}

scripts/install-packages.sh g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu \
    g++-s390x-linux-gnu qemu-user clang
check "g++, x86-64" "" g++
check "clang++, x86-64" "" clang++
check "clang++ -mlong-double-64, x86-64" "" clang++ -mlong-double-64
check "g++, aarch64 under qemu" qemu-aarch64 aarch64-linux-gnu-g++ -static
check "g++, 32-bit ARM (armhf) under qemu" qemu-arm arm-linux-gnueabihf-g++ -static -Wno-psabi
check "g++, 32-bit x86 (i686) under qemu" qemu-i386 i686-linux-gnu-g++ -static
check "g++, big-endian s390x under qemu" qemu-s390x s390x-linux-gnu-g++ -static
echo "== same digests everywhere"

echo "== eyeline-hunt: the same answers on 32-bit x86 (i686, under qemu) as on x86-64"
hunt_sources=(src/arithmetic/*.cpp src/entries/*.cpp src/hunt/*.cpp src/answer/*.cpp
              src/hunt_command/main.cpp)
# The program names its version, which CMake passes in from the project's.
version=$(sed -n 's/^project(eyeline VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
hunt_flags=("${flags[@]}" "-DEYELINE_VERSION=\"$version\"")
g++ "${hunt_flags[@]}" "${hunt_sources[@]}" -o "$out/hunt-x86-64"
i686-linux-gnu-g++ -static "${hunt_flags[@]}" "${hunt_sources[@]}" -o "$out/hunt-i686"
python3 scripts/compare-answers.py "$out/hunt-x86-64" "qemu-i386 $out/hunt-i686"
