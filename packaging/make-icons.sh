#!/usr/bin/env bash
# Makes the application icons packaging/icons/kestrum-mirolex-{48,128,256}.png from the program's
# logo ui/logos/program.png: the logo's squares are put above its two words, and this stack is
# scaled to fit and centred on a light rounded square with a transparent corner.
# Run once by hand after a change of the logo (needs ImageMagick's convert); the PNGs are committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
logo="$root/ui/logos/program.png"
out="$root/packaging/icons"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The logo is 135x40: its squares fill 31x15 at (4,12), its words 69x29 at (41,5).
convert "$logo" -crop 31x15+4+12 +repage "$work/squares.png"
convert "$logo" -crop 69x29+41+5 +repage "$work/words.png"
convert -background none -gravity center \
  "$work/squares.png" -size 1x4 xc:none "$work/words.png" -append "$work/stack.png"

for size in 48 128 256; do
  edge=$((size / 64 > 1 ? size / 64 : 1))
  radius=$((size / 6))
  inner=$((size * 78 / 100))
  convert -size "${size}x${size}" xc:none -fill '#fbfaf6' -stroke '#b9b4aa' -strokewidth "$edge" \
    -draw "roundrectangle $edge,$edge $((size - 1 - edge)),$((size - 1 - edge)) $radius,$radius" \
    \( "$work/stack.png" -filter Lanczos -resize "${inner}x${inner}" \) \
    -gravity center -composite -strip "PNG32:$out/kestrum-mirolex-$size.png"
done
