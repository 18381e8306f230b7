#!/usr/bin/env bash
# Headless runs put pixels on the screen only for the frames whose screenshots are
# written. The same scripted run drawn every frame as it goes (--draw-every-frame)
# must give byte-identical screenshots at the start-up prompt, the loading screen,
# the title, the battle's start and the busy battle.
# Usage: draw_on_demand.sh QRND_HEADLESS SCRIPT
set -euo pipefail
headless=$1 script=$2
work=$(mktemp -d /tmp/qrnd-on-demand-XXXXXX)
trap 'rm -rf "$work"' EXIT

frames=(0 3 300 700 1300 1606 1700 1940 2100)
for side in demand every; do
  args=()
  for f in "${frames[@]}"; do
    args+=(--screenshot "$f:$work/$side-$f.png")
  done
  extra=()
  [ "$side" = every ] && extra=(--draw-every-frame)
  "$headless" --frames 2110 --seed 5 --script "$script" --workdir "$work/$side-run" \
    "${extra[@]}" "${args[@]}"
done

for f in "${frames[@]}"; do
  if ! cmp -s "$work/demand-$f.png" "$work/every-$f.png"; then
    echo "FAIL: frame $f: the screenshot drawn on demand differs from the one drawn every frame"
    exit 1
  fi
done
echo "screenshots identical at frames ${frames[*]}"
