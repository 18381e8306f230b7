#!/usr/bin/env bash
# Measures the test command on a fresh machine: a clean Debian 12 root made with
# debootstrap (bench/fresh_root.sh), a clone of this repository at REVISION with a copy
# of the shared test data beside it, and `CI=true bash .ci/run` run in it as root under
# chroot, as CI runs it. With FRESH_ROOT=PATH of a root kept by an earlier run
# (FRESH_KEEP=1), the same root runs the command again in a new clone: the warm run,
# with the packages installed and the library and compiler caches filled.
# Reports the packages installed, their download size, every stage's time (the test
# command's own table) and the whole time.
#
# Usage (as root, on a Debian host):  [nice -n 19] bash bench/fresh_test.sh [REVISION]
#   FRESH_DIR      work folder (default /var/tmp/qrnd-fresh)
#   FRESH_KEEP=1   keep the run's root afterwards (it is removed by default)
#   FRESH_ROOT     a kept root to run in again (warm)
#   FRESH_SHARED   the shared test data's folder (default ../shared beside this clone)
set -euo pipefail

REV=${1:-HEAD}
REPO=$(cd "$(dirname "$0")/.." && pwd)
WORK=${FRESH_DIR:-/var/tmp/qrnd-fresh}
SHARED=${FRESH_SHARED:-$REPO/../shared}

[ "$(id -u)" -eq 0 ] || { echo "fresh_test: run as root (debootstrap, mount, chroot)" >&2; exit 1; }
# shellcheck source=fresh_root.sh
. "$REPO/bench/fresh_root.sh"
fresh_root_need debootstrap
log() { echo "fresh_test: $*" | tee -a "$RUN/report.txt"; }

ROOT=""
TEST_PID=""
cleanup() {
  set +e
  if [ -n "$TEST_PID" ] && kill -0 "$TEST_PID" 2>/dev/null; then
    kill -- "-$TEST_PID" 2>/dev/null
    sleep 2
    kill -9 -- "-$TEST_PID" 2>/dev/null
  fi
  [ -z "$ROOT" ] || fresh_root_cleanup
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -n "${FRESH_ROOT:-}" ]; then
  # The warm run: the kept root, a new clone in it.
  ROOT=$(cd "$FRESH_ROOT" && pwd)
  RUN=$(dirname "$ROOT")/warm-$(date -u +%Y%m%dT%H%M%S)
  mkdir -p "$RUN"
  SHA=$(git -C "$REPO" rev-parse --verify "$REV^{commit}")
  rm -rf "$ROOT/root/qrnd" "$ROOT/root/shared"
  git clone -q --no-hardlinks "$REPO" "$ROOT/root/qrnd"
  git -C "$ROOT/root/qrnd" checkout -q --detach "$SHA"
  chroot "$ROOT" dpkg-query -W -f '${Package}\n' | sort >"$RUN/packages-before.txt"
  fresh_root_debs >"$RUN/debs-before.txt"
  fresh_root_mounted || {
    mount -t proc proc "$ROOT/proc"
    mount --rbind /sys "$ROOT/sys" && mount --make-rslave "$ROOT/sys"
    mount --rbind /dev "$ROOT/dev" && mount --make-rslave "$ROOT/dev"
  }
  log "warm run in $ROOT"
else
  fresh_root_make "$REV" test
fi
# The clone's shared test data, as CI lays it beside the clone (without write bits).
if [ -d "$SHARED" ]; then
  cp -r "$SHARED" "$ROOT/root/shared"
  chmod -R a-w "$ROOT/root/shared"
fi

log "revision $SHA ($(git -C "$REPO" log -1 --format=%s "$SHA" | cut -c1-70))"
log "root $ROOT, started $(date -u +%H:%M:%S) UTC"
T0=$SECONDS
set +e
fresh_run "$RUN/test.log" CI=true /bin/bash -c 'cd /root/qrnd && exec bash .ci/run'
TEST_PID=$FRESH_PID
wait "$TEST_PID"
status=$?
TEST_PID=""
set -e
took=$((SECONDS - T0))

fresh_root_report
sed -n '/== Stage times/,$p' "$RUN/test.log" | cut -c7- | tee -a "$RUN/report.txt"
log "exit status $status after $took s = $(awk -v s="$took" 'BEGIN {printf "%.1f", s / 60}') min (log $RUN/test.log)"
[ "$status" -eq 0 ]
