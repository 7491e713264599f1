#!/usr/bin/env bash
# fetch-clipper.sh DIR: puts Clipper's clipper.cpp and clipper.hpp into DIR, from the source of
# Debian's libpolyclipping package. The browser build compiles them into the game, since no
# wasm build of the library is packaged. apt reads a private copy of the machine's own
# package sources with source entries added; the machine's lists are left alone.
set -euo pipefail
out=${1:?usage: web/fetch-clipper.sh DIR}
if [ -f "$out/clipper.cpp" ] && [ -f "$out/clipper.hpp" ]; then exit 0; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/parts" "$work/src"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types: deb$/Types: deb deb-src/' "$f" > "$work/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$work/src.list"
else
  : > "$work/src.list"
fi
apt_options=(-o "Dir::Etc::SourceList=$work/src.list" -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists" -o "Debug::NoLocking=1")
# apt downloads as its own user only when that user can write the folder; a private folder
# of root's is written as root.
if [ "$(id -u)" -eq 0 ]; then apt_options+=(-o "APT::Sandbox::User=root"); fi
apt-get "${apt_options[@]}" update -qq
(cd "$work/src" && apt-get "${apt_options[@]}" source --download-only -qq libpolyclipping)
tarball=$(ls "$work/src"/libpolyclipping_*.orig.tar.* | head -n 1)
mkdir -p "$work/unpacked" "$out"
tar -xf "$tarball" -C "$work/unpacked"
cpp=$(find "$work/unpacked" -name clipper.cpp -path '*cpp*' | head -n 1)
hpp=$(dirname "$cpp")/clipper.hpp
cp "$cpp" "$hpp" "$out/"
echo "Clipper source: $out"
