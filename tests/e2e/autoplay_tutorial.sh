#!/usr/bin/env bash
# The automatic player takes the tutorial from start-up to its results and back to the
# title: the run ends by itself with status 0 and reports the results screen.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$("$exe" --autoplay --mission tutorial --workdir "$work" \
  --failure-script "$work/failure.script" --mission-frames 30000)"
echo "$out"
grep -q '^autoplay: tutorial seed 0 results ' <<<"$out"
[ ! -e "$work/failure.script" ]
