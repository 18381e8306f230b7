#!/usr/bin/env bash
# The game runs the same from the asset archive as from the loose data folder: the
# same scripted run, once with only data/ and once with only data.QOVRAX beside it,
# must give byte-identical dumps and screenshots.
# Usage: archive_vs_folder.sh QRND_HEADLESS QRND_PACK DATA_DIR SCRIPT
set -euo pipefail
headless=$1 pack=$2 data=$3 script=$4
work=$(mktemp -d /tmp/qrnd-archive-XXXXXX)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/folder" "$work/archive"
ln -s "$(cd "$data" && pwd)" "$work/folder/data"
"$pack" "$data" "$work/archive/data.QOVRAX" >/dev/null

frames=(700 1300 1940)
for side in folder archive; do
  args=()
  for f in "${frames[@]}"; do
    args+=(--dump "$f:$work/$side-$f.json" --screenshot "$f:$work/$side-$f.png")
  done
  "$headless" --frames 1950 --seed 3 --script "$script" --data "$work/$side" \
    --workdir "$work/$side-run" "${args[@]}"
done

for f in "${frames[@]}"; do
  for ext in json png; do
    if ! cmp -s "$work/folder-$f.$ext" "$work/archive-$f.$ext"; then
      echo "FAIL: frame $f: the $ext from the archive differs from the loose folder's"
      exit 1
    fi
  done
done
# The run must have got somewhere: the last dump is of the battle.
grep -q '"scene":4' "$work/archive-1940.json" || { echo "FAIL: the run never reached the battle"; exit 1; }
echo "archive and folder runs identical at frames ${frames[*]}"
