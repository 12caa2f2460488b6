#!/usr/bin/env bash
# Checks what the packages hold, after the workflows web, linux-x86_64,
# linux-aarch64 and windows-x64 have made them: the programs, statically
# linked, the README and its pages and, on Linux, the manual page; beside
# eyeline-watch, the browser page it serves; nothing for developers; the
# browser page with the README and its pages.
# Also checks each package's .sha256, that packing is reproducible (the
# x86-64 package built again in another folder, later, must be the same
# bytes) and the manual page with groff's warnings all on.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh groff-base binutils-aarch64-linux-gnu unzip
version=$(sed -n 's/^project(eyeline VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
pages=(doc/page.md doc/model.md doc/building.md doc/speed.md doc/hunt-record.md doc/watch.md)
fail() { echo "FAILED: $*"; failed=1; }

# expect_files LISTING EXPECTED...: the listing names exactly these files.
expect_files() {
    local listing=$1
    shift
    local want
    want=$(printf '%s\n' "$@" | sort)
    [ "$(grep -v '/$' <<<"$listing" | sort)" = "$want" ] ||
        fail "holds $(tr '\n' ' ' <<<"$listing"), not $*"
}

echo "== manual page: groff -man -ww -z"
warnings=$(groff -man -ww -z doc/eyeline.1 2>&1)
[ -z "$warnings" ] || fail "groff: $warnings"

# expect_page FILE: FILE is the page the web workflow built, which
# eyeline-watch serves.
expect_page() {
    cmp -s "$1" build/web/eyeline.html || fail "$1 is not build/web/eyeline.html"
}

# eyeline-watch, with the page it serves, is in the x86-64 package only:
# the aarch64 cross build has no X11 of its target.
for target in linux-x86_64:readelf:eyeline-watch linux-aarch64:aarch64-linux-gnu-readelf:; do
    IFS=: read -r name readelf watch <<<"$target"
    programs=(eyeline eyeline-hunt $watch)
    served=()
    [ -z "$watch" ] || served=(share/eyeline/eyeline.html)
    top=eyeline-$version-$name
    tarball=build/$name/$top.tar.gz
    echo "== $tarball"
    listing=$(tar -tzf "$tarball" | sed "s|^$top/||")
    expect_files "$listing" "${programs[@]/#/bin/}" share/doc/eyeline/README.md \
        "${pages[@]/#/share/doc/eyeline/}" share/man/man1/eyeline.1 "${served[@]}"
    tar -xzf "$tarball" -C "$work"
    [ -z "$watch" ] || expect_page "$work/$top/share/eyeline/eyeline.html"
    for program in "${programs[@]}"; do
        if "$readelf" -d "$work/$top/bin/$program" | grep -q NEEDED; then
            fail "$name: bin/$program is dynamically linked"
        fi
    done
    grep -q "\"eyeline $version\"" "$work/$top/share/man/man1/eyeline.1" ||
        fail "$name: the manual page does not name version $version"
done

zip=build/windows-x64/eyeline-$version-windows-x64.zip
echo "== $zip"
listing=$(unzip -Z1 "$zip" | sed "s|^eyeline-$version-windows-x64/||")
expect_files "$listing" eyeline.exe eyeline-hunt.exe eyeline-watch.exe eyeline.html README.md \
    "${pages[@]}"
unzip -q "$zip" "eyeline-$version-windows-x64/eyeline.html" -d "$work"
expect_page "$work/eyeline-$version-windows-x64/eyeline.html"

web=build/web/eyeline-$version-web.zip
echo "== $web"
listing=$(unzip -Z1 "$web" | sed "s|^eyeline-$version-web/||")
expect_files "$listing" eyeline.html README.md "${pages[@]}"

echo "== checksums"
for package in build/linux-{x86_64,aarch64}/eyeline-$version-linux-*.tar.gz "$zip" "$web"; do
    (cd "$(dirname "$package")" && sha256sum -c "$(basename "$package").sha256") ||
        fail "$package does not match its .sha256"
done

echo "== reproducible: the x86-64 package again, from another folder"
again=$work/again
cmake --preset linux-x86_64 -B "$again" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$again" >/dev/null
(cd "$again" && cpack >/dev/null)
first=build/linux-x86_64/eyeline-$version-linux-x86_64.tar.gz
cmp "$first" "$again/$(basename "$first")" || fail "$first differs when built again"

[ "$failed" -eq 0 ] && echo "== packages as expected"
exit "$failed"
