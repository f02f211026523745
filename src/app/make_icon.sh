#!/usr/bin/env bash
# Draws the program icon (a blue tile with a listing sheet) at 16, 32, 48 and 256 pixels and
# packs the four into folivex.ico. Each size is drawn on its own grid so small ones stay sharp.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for size in 256 48 32 16; do
  # Coordinates on a 256 grid, scaled to the size and drawn 4x larger, then reduced.
  k=$(echo "scale=6; $size*4/256" | bc)
  p() { printf '%.0f' "$(echo "$1*$k" | bc)"; }
  big=$((size * 4))
  lines=(); step=30; count=4
  if [ "$size" -le 16 ]; then step=44; count=3; fi
  for i in $(seq 0 $((count - 1))); do
    y=$((104 + i * step)); w=$((i == count - 1 ? 70 : 110))
    lines+=(-draw "roundrectangle $(p 74),$(p $y) $(p $((74 + w))),$(p $((y + 16))) $(p 6),$(p 6)")
  done
  convert -size ${big}x${big} xc:none \
    -fill '#1f5fa8' -draw "roundrectangle $(p 8),$(p 8) $(p 248),$(p 248) $(p 44),$(p 44)" \
    -fill '#ffffff' -draw "polygon $(p 52),$(p 40) $(p 166),$(p 40) $(p 204),$(p 78) $(p 204),$(p 222) $(p 52),$(p 222)" \
    -fill '#b9d3f0' -draw "polygon $(p 166),$(p 40) $(p 204),$(p 78) $(p 166),$(p 78)" \
    -fill '#1f5fa8' "${lines[@]}" \
    -fill '#f2a900' -draw "rectangle $(p 74),$(p 58) $(p 140),$(p 84)" \
    -resize ${size}x${size} "PNG32:$tmp/icon_$size.png"
done
convert "$tmp/icon_16.png" "$tmp/icon_32.png" "$tmp/icon_48.png" "$tmp/icon_256.png" folivex.ico
