#!/usr/bin/env bash
# Opens a drawing and draws it to a PNG picture, ours (`kvdraw --png`) beside Dia's (`dia -e`), for
# a grid of 10,000 and of 30,000 rectangles at the same pixels, and prints both times and their
# ratio (the medians of three runs each). Dia is a peer installed from Debian (`dia`), never part
# of the project.
#
# usage: bench/pictures/page_picture_vs_dia.sh [KVDRAW]   (default: build/release/tools/kvdraw/kvdraw)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kvdraw=$(realpath "${1:-$here/../../build/release/tools/kvdraw/kvdraw}")
command -v dia >/dev/null || { echo "dia is not installed (apt-get install dia)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen

# median_seconds COMMAND...: the median wall time of three runs.
median_seconds() {
  local times=()
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
printf '%-8s %-14s %10s %10s %8s\n' shapes pixels kvdraw dia ratio
# shapes columns rows page width, height (0.1 mm) pitch x, y
while read -r shapes columns rows width height pitch_x pitch_y; do
  /usr/bin/python3 "$here/grid_drawings.py" "$columns" "$rows" "$width" "$height" "$pitch_x" "$pitch_y" grid
  "$kvdraw" grid.kvb grid.kvd >/dev/null
  ours=$(median_seconds "$kvdraw" --png ours grid.kvd)
  theirs=$(median_seconds dia -n -t cairo-png -e theirs.png grid.dia)
  pixels=$(file ours/grid-page-1.png | grep -o '[0-9]* x [0-9]*' | tr -d ' ')
  printf '%-8s %-14s %9ss %9ss %8s\n' "$shapes" "$pixels" "$ours" "$theirs" \
    "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')"
done <<'SCENES'
10000 100 100 30100 15250 300 150
30000 200 150 52300 26050 260 170
SCENES
