#!/usr/bin/env bash
# Same bits on every platform: builds the platform check (tests/platform_check.cpp)
# with g++ and clang++ on x86-64, with clang++ -mlong-double-64 (long double as
# plain double, as Windows' own compiler has it) and for aarch64 Linux, run
# under qemu-aarch64.
# Each must report the committed digests. Installs what is missing from
# Debian's packages.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sources=(src/extended.cpp src/sight_lines.cpp tests/platform_check.cpp)
flags=(-std=c++17 -O2 -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror -Isrc -Itests)

# check LABEL RUNNER COMPILER [COMPILER FLAGS...]; RUNNER is "" to run natively.
check() {
    local label=$1 runner=$2
    shift 2
    echo "== $label"
    "$@" "${flags[@]}" "${sources[@]}" -o "$out/check"
    $runner "$out/check"
}

scripts/install-packages.sh g++-aarch64-linux-gnu qemu-user clang
check "g++, x86-64" "" g++
check "clang++, x86-64" "" clang++
check "clang++ -mlong-double-64, x86-64" "" clang++ -mlong-double-64
check "g++, aarch64 under qemu" qemu-aarch64 aarch64-linux-gnu-g++ -static
echo "== same digests everywhere"
