#!/usr/bin/env bash
# Peak resident memory of eyeline given one huge entry, and of eyeline-hunt
# given one huge line, against the floor: the smallest iostream program,
# built here with the same compiler.
#
# Usage: scripts/measure-entry-memory.sh [EYELINE] [MEGABYTES]
# (defaults: build/default/eyeline, 200; eyeline-hunt beside EYELINE)
#
# Each case is a whole session whose standard input is a file with the huge
# entry where a coordinate, or the closing entry, belongs. One line a case:
# the peak, its ratio to the floor, the time and the exit status. Peaks come
# from GNU time, installed from Debian's packages if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
eyeline=${1:-build/default/eyeline}
megabytes=${2:-200}

scripts/install-packages.sh time
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '#include <iostream>\nint main() { std::cout << "x" << std::endl; }\n' >"$work/smallest.cpp"
"${CXX:-c++}" -O2 "$work/smallest.cpp" -o "$work/smallest"

# peak COMMAND...: prints "KIB SECONDS STATUS"; standard input is $work/input.
peak() {
    /usr/bin/time -o "$work/usage" -f '%M %e %x' "$@" <"$work/input" >/dev/null 2>&1 || true
    tail -n 1 "$work/usage"
}

: >"$work/input"
read -r floor _ _ < <(peak "$work/smallest")
echo "floor (smallest iostream program): $floor KiB"
echo "entries of $megabytes MB:"

worked='100 200\n110 193\n900 400\n905 389\n'
# case NAME BEFORE HEAD BYTE AFTER: the entry is HEAD then MEGABYTES of BYTE.
case_() {
    local name=$1 before=$2 head=$3 byte=$4 after=$5
    {
        printf "$before%s" "$head"
        head -c "${megabytes}M" /dev/zero | tr '\0' "$byte"
        printf "$after"
    } >"$work/input"
    read -r kib seconds status < <(peak "$eyeline")
    awk -v n="$name" -v k="$kib" -v f="$floor" -v s="$seconds" -v x="$status" \
        'BEGIN { printf "  %-18s %8d KiB  %5.2f x floor  %6.2f s  status %d\n", n, k, k / f, s, x }'
}
case_ "digits" "" "" 7 "\n${worked}bye\n"
case_ "fraction 0.777..." "" "0." 7 "\n${worked}bye\n"
case_ "letters" "" "" a "\n${worked}bye\n"
case_ "closing entry" "$worked" "" 7 "\n"

# eyeline-hunt: a huge line, then an address, whose answer it still gives.
hunt=$(dirname "$eyeline")/eyeline-hunt
{
    head -c "${megabytes}M" /dev/zero | tr '\0' 7
    printf '\n#100/200/110/193/900/400/905/389\n'
} >"$work/input"
read -r kib seconds status < <(peak "$hunt")
awk -v k="$kib" -v f="$floor" -v s="$seconds" -v x="$status" \
    'BEGIN { printf "  %-18s %8d KiB  %5.2f x floor  %6.2f s  status %d\n", "eyeline-hunt line", k, k / f, s, x }'
