#!/usr/bin/env bash
# Soak: the automatic player plays the whole game over and over (a new seed each cycle)
# for SECONDS, with the resident memory of the game sampled every SAMPLE seconds. Each
# cycle is one run of the game playing the whole game ROUNDS times back to back, so
# memory after the first round shows whether one process keeps growing; each run ends
# normally, so the leak check sees it. Fails
# on any sanitizer report, on a failed autoplay check, or when the game ends with an
# error. Writes OUT/memory.csv (seconds, cycle, seed, rss_kib) and, with matplotlib,
# OUT/memory.png.
#
#   scripts/soak.sh SECONDS [HEADLESS] [DATA_DIR] [OUT] [SAMPLE] [ROUNDS]
#
# HEADLESS defaults to the sanitizer build's runner (build-asan/qrnd-headless), DATA_DIR
# to build (where the asset set was generated), OUT to soak-out, SAMPLE to 60, ROUNDS
# to 1. The hour: scripts/soak.sh 3600 build-asan/qrnd-headless build soak-out 60 3
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: soak.sh SECONDS [HEADLESS] [DATA_DIR] [OUT] [SAMPLE]}"
exe="${2:-build-asan/qrnd-headless}"
data="${3:-build}"
out="${4:-soak-out}"
sample="${5:-60}"
rounds="${6:-1}"
missions=all
for ((r = 1; r < rounds; ++r)); do missions+=",all"; done
mkdir -p "$out"
csv="$out/memory.csv"
echo "seconds,cycle,seed,rss_kib" >"$csv"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

start=$(date +%s)
deadline=$((start + seconds))
cycle=0
status=0
while [ "$(date +%s)" -lt "$deadline" ] && [ "$status" -eq 0 ]; do
  seed=$((1000 + cycle))
  work="$out/work-$cycle"
  rm -rf "$work"
  "$exe" --autoplay --mission "$missions" --unlock-all --seed "$seed" --data "$data" \
    --workdir "$work" --failure-script "$out/failure-$seed.script" \
    >"$out/cycle-$cycle.log" 2>&1 &
  pid=$!
  next=$(date +%s)
  while kill -0 "$pid" 2>/dev/null; do
    now=$(date +%s)
    if [ "$now" -ge "$next" ]; then
      rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$rss" ] && echo "$((now - start)),$cycle,$seed,$rss" >>"$csv"
      next=$((now + sample))
    fi
    if [ "$now" -ge "$deadline" ]; then
      kill -TERM "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      pid=""
      break
    fi
    sleep 1
  done
  if [ -n "$pid" ]; then
    wait "$pid"
    rc=$?
    [ "$rc" -ne 0 ] && { echo "soak: cycle $cycle (seed $seed) ended with status $rc"; status=1; }
  fi
  if grep -qE "runtime error|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|autoplay: FAILED" \
    "$out/cycle-$cycle.log"; then
    echo "soak: cycle $cycle (seed $seed) reported a fault:"
    grep -E -A20 "runtime error|Sanitizer|FAILED" "$out/cycle-$cycle.log" | head -60
    status=1
  fi
  grep -c '^autoplay: ' "$out/cycle-$cycle.log" | xargs -I{} echo "soak: cycle $cycle (seed $seed): {} missions played"
  [ "$status" -eq 0 ] && rm -rf "$work"
  cycle=$((cycle + 1))
done

# The Debian interpreter, which has the set-up script's matplotlib.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
if "$py" -c "import matplotlib" 2>/dev/null; then
  "$py" - "$csv" "$out/memory.png" <<'EOF'
import csv, sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
rows = list(csv.DictReader(open(sys.argv[1])))
fig, ax = plt.subplots(figsize=(8, 4))
# One line per run of the game: a new run starts from nothing.
for cycle in sorted({int(r["cycle"]) for r in rows}):
    part = [r for r in rows if int(r["cycle"]) == cycle]
    ax.plot([int(r["seconds"]) / 60 for r in part], [int(r["rss_kib"]) / 1024 for r in part],
            marker="o", markersize=3, color="tab:blue")
ax.set_xlabel("minutes")
ax.set_ylabel("resident memory (MiB)")
ax.set_title("Autoplay soak: resident memory of the game")
ax.set_ylim(bottom=0)
ax.grid(True, alpha=0.3)
fig.tight_layout()
fig.savefig(sys.argv[2], dpi=100)
EOF
fi
echo "soak: $cycle cycle(s) in $seconds s, memory samples in $csv, status $status"
exit "$status"
