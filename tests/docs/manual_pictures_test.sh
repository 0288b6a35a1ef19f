#!/usr/bin/env bash
# Runs scripts/manual-pictures into a temporary folder against the given build and checks that it
# made every picture the manual shows, each a PNG of a window's size with real content (not one
# flat colour, as an unpainted or black window would be), that the manual shows every picture
# it made, and that among them is every dialog.
#
#   bash manual_pictures_test.sh SOURCE-ROOT BUILD-FOLDER
set -euo pipefail

root="$1"
build="$2"
out="$(mktemp -d "${TMPDIR:-/tmp}/lumetta-manual-pictures-XXXXXX")"
trap 'rm -rf "$out"' EXIT

bash "$root/scripts/manual-pictures" --build "$build" --out "$out"

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
shown="$(grep -ho 'src="images/[^"]*"' "$root"/docs/manual/*.html | sed 's/^src="images\///; s/"$//' | sort -u)"
if [ -z "$shown" ]; then
  fail "the manual shows no pictures"
fi
for name in $shown; do
  picture="$out/$name"
  if [ ! -s "$picture" ]; then
    fail "$name was not made"
    continue
  fi
  read -r format width height colours < <(identify -format '%m %w %h %k\n' "$picture")
  [ "$format" = PNG ] || fail "$name is $format, not PNG"
  if [ "$width" -lt 400 ] || [ "$width" -gt 1024 ] || [ "$height" -lt 300 ] || [ "$height" -gt 768 ]; then
    fail "$name is ${width}x${height}, not a window's size"
  fi
  # A painted window has its bars' artwork, text and the view: hundreds of colours.
  [ "$colours" -gt 64 ] || fail "$name has only $colours colours"
  echo "$name: $format ${width}x${height}, $colours colours"
done
# Every picture the script makes is shown in the manual, and the manual shows every dialog.
for made in "$out"/*.png; do
  name="$(basename "$made")"
  grep -qx "$name" <<<"$shown" || fail "$name is made but the manual does not show it"
done
for dialog in options preference bright resize save-all print-position transfer about \
              bulb-mode erase-all unsaved-photos; do
  grep -qx "$dialog.png" <<<"$shown" || fail "the manual shows no picture of $dialog"
done
# The index and the photo view differ: the script really drove the program.
if cmp -s "$out/index-view.png" "$out/photo-view.png"; then
  fail "the index view and the photo view pictures are the same"
fi
exit "$failed"
