#!/usr/bin/env bash
# fetch-sources.sh DIR PACKAGE...: unpacks the source of each Debian source package into
# DIR/PACKAGE, with Debian's own patches applied (dpkg-source), for the libraries that the
# browser build compiles into the game because no wasm build of them is packaged. apt reads a
# private copy of the machine's package sources with source entries added; the machine's own
# lists are left alone. A package already unpacked is kept.
set -euo pipefail
out=${1:?usage: web/fetch-sources.sh DIR PACKAGE...}
shift
missing=()
for package in "$@"; do
  [ -f "$out/$package/.unpacked" ] || missing+=("$package")
done
((${#missing[@]})) || exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/parts" "$work/download" "$out"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types: deb$/Types: deb deb-src/' "$f" > "$work/parts/$(basename "$f")"
done
: > "$work/src.list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$work/src.list"
fi
apt_options=(-o "Dir::Etc::SourceList=$work/src.list" -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists" -o "Debug::NoLocking=1")
# apt downloads as its own user only when that user can write the folder; a private folder of
# root's is written as root.
if [ "$(id -u)" -eq 0 ]; then apt_options+=(-o "APT::Sandbox::User=root"); fi
apt-get "${apt_options[@]}" update -qq

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
for package in "${missing[@]}"; do
  rm -rf "$work/download"/* "${out:?}/$package"
  # The newest version first; where its files are not on the mirror (a security update
  # whose sources are missing), the release's own.
  (cd "$work/download" && apt-get "${apt_options[@]}" source --download-only -qq "$package" \
    2> /dev/null) ||
    (cd "$work/download" && rm -f ./* &&
      apt-get "${apt_options[@]}" source --download-only -qq "$package/$release")
  dsc=$(ls "$work/download"/*.dsc | head -n 1)
  dpkg-source --no-check -x "$dsc" "$out/$package" > /dev/null
  touch "$out/$package/.unpacked"
  echo "Source of $package: $out/$package"
done
