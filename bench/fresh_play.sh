#!/usr/bin/env bash
# Measures the play command on a fresh machine: a clean Debian 12 root made with
# debootstrap (bench/fresh_root.sh), a clone of this repository at REVISION copied in, and `bash scripts/play.sh` run in it as root under chroot, drawing on an Xvfb
# server of this machine, until the game's 212 x 202 start-up prompt is on screen.
# Reports the packages the command installed, their download size and the minutes
# from the command's start to the prompt. A benchmark: the test command never runs it.
#
# Usage (as root, on a Debian host):  nice -n 19 bash bench/fresh_play.sh [REVISION]
#   FRESH_DIR      work folder (default /var/tmp/qrnd-fresh); the debootstrap output is
#                  kept there as base-bookworm/ and copied afresh for every run
#   FRESH_TIMEOUT  minutes to wait for the prompt (default 120)
#   FRESH_KEEP=1   keep the run's root afterwards (it is removed by default)
# The root gets no sound device, so the game runs with SDL_AUDIODRIVER=dummy.
set -euo pipefail

REV=${1:-HEAD}
REPO=$(cd "$(dirname "$0")/.." && pwd)
WORK=${FRESH_DIR:-/var/tmp/qrnd-fresh}
LIMIT_MIN=${FRESH_TIMEOUT:-120}

[ "$(id -u)" -eq 0 ] || { echo "fresh_play: run as root (debootstrap, mount, chroot)" >&2; exit 1; }
# shellcheck source=fresh_root.sh
. "$REPO/bench/fresh_root.sh"
fresh_root_need debootstrap Xvfb:xvfb xdotool xwininfo:x11-utils xwd:x11-apps
log() { echo "fresh_play: $*" | tee -a "$RUN/report.txt"; }

XVFB_PID=""
PLAY_PID=""
XSOCK=""
ROOT=""
cleanup() {
  set +e
  if [ -n "$PLAY_PID" ] && kill -0 "$PLAY_PID" 2>/dev/null; then
    kill -- "-$PLAY_PID" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$PLAY_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 -- "-$PLAY_PID" 2>/dev/null
    wait "$PLAY_PID" 2>/dev/null
  fi
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  [ -n "$XSOCK" ] && umount "$ROOT$XSOCK" 2>/dev/null
  [ -z "$ROOT" ] || fresh_root_cleanup
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# ---- The clean root, the X server -------------------------------------------------------
fresh_root_make "$REV" run

Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp -noreset 5>"$RUN/display" \
  >"$RUN/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$RUN/display" ] && break; sleep 0.1; done
DPY=$(head -n1 "$RUN/display")
XSOCK=/tmp/.X11-unix/X$DPY
mkdir -p "$ROOT/tmp/.X11-unix" && chmod 1777 "$ROOT/tmp/.X11-unix"
touch "$ROOT$XSOCK" && mount --bind "$XSOCK" "$ROOT$XSOCK"

# The prompt: a visible window of the game with exactly the prompt's size.
prompt_window() {
  local id
  for id in $(DISPLAY=:$DPY xdotool search --onlyvisible --name 'QRND' 2>/dev/null); do
    if DISPLAY=:$DPY xwininfo -id "$id" 2>/dev/null |
      awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {exit !(w == 212 && h == 202)}'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# ---- The play command ------------------------------------------------------------------
log "revision $SHA ($(git -C "$REPO" log -1 --format=%s "$SHA" | cut -c1-70))"
log "root $ROOT, display :$DPY, started $(date -u +%H:%M:%S) UTC"
T0=$SECONDS
fresh_run "$RUN/play.log" DISPLAY=:$DPY SDL_AUDIODRIVER=dummy \
  /bin/bash -c 'cd /root/qrnd && exec bash scripts/play.sh'
PLAY_PID=$FRESH_PID

# CPU seconds of the command and of every process it waited for (set-up, build): the
# measure that does not depend on what else the machine runs. The command ends as the
# game (play.sh execs it), so these counters carry over.
cpu=0
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{sub(/.*\) /, ""); print int(($12 + $13 + $14 + $15) / hz)}' \
    "/proc/$PLAY_PID/stat" 2>/dev/null
}
seen=""
while [ $((SECONDS - T0)) -lt $((LIMIT_MIN * 60)) ]; do
  cpu=$(cpu_seconds || echo "$cpu")
  if win=$(prompt_window); then
    cpu=$(cpu_seconds || echo "$cpu")
    seen=$((SECONDS - T0))
    break
  fi
  kill -0 "$PLAY_PID" 2>/dev/null || break
  sleep 1
done
if [ -n "$seen" ]; then
  DISPLAY=:$DPY xwd -silent -root >"$RUN/prompt.xwd" 2>/dev/null || true
fi

# ---- Report -----------------------------------------------------------------------------
fresh_root_report
# The packages and the configure step end where the first compile line appears.
built=$(awk '$2 ~ /^\[/ && $3 ~ /%\]$/ {print $1; exit}' "$RUN/play.log")
log "packages and configure, until the first compile: ${built:-?} s"
log "CPU time of the command and its processes: $cpu s"
if [ -n "$seen" ]; then
  log "start-up prompt on screen after $seen s = $(awk -v s="$seen" 'BEGIN {printf "%.1f", s / 60}') min (window $win, picture $RUN/prompt.xwd)"
else
  log "no prompt within $((SECONDS - T0)) s; the last lines of $RUN/play.log:"
  tail -n 15 "$RUN/play.log" | tee -a "$RUN/report.txt"
  exit 1
fi
