# Sourced by bench/fresh_play.sh and bench/fresh_test.sh: a clean Debian 12 root made
# with debootstrap, as a new machine has it, with a clone of this repository at a
# revision, and the report of what a command run in it installed.
#   fresh_root_make REVISION NAME   makes the root $ROOT for a run in $RUN (a copy of
#                                   the debootstrap output, kept once in $WORK), the
#                                   clone in $ROOT/root/qrnd, and mounts /proc, /sys,
#                                   /dev; sets SHA
#   fresh_root_cleanup              unmounts and removes the root (FRESH_KEEP=1 keeps it)
#   fresh_root_report               packages installed and .deb files downloaded
# The package lines of the root name the archive this machine's apt uses.
# Needs: REPO (the repository), WORK (the work folder), log (a function).

fresh_root_need() {
    local need=() tool pkg
    for tool in "$@"; do
        pkg=${tool#*:}
        command -v "${tool%%:*}" >/dev/null || need+=("$pkg")
    done
    if [ ${#need[@]} -gt 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
    fi
}

fresh_root_make() {
    local rev=$1 name=$2 mirror security codename
    # shellcheck source=../scripts/apt-mirror.sh
    . "$REPO/scripts/apt-mirror.sh"
    mirror=$(apt_mirror)
    security=$(apt_mirror -security)
    [ -n "$mirror" ] || { echo "fresh: apt has no Debian archive configured" >&2; exit 1; }
    codename=bookworm
    BASE=$WORK/base-$codename
    SHA=$(git -C "$REPO" rev-parse --verify "$rev^{commit}")
    RUN=$WORK/$name-${SHA:0:7}-$(date -u +%Y%m%dT%H%M%S)
    ROOT=$RUN/root
    mkdir -p "$RUN"
    if [ ! -d "$BASE" ]; then
        echo "fresh: debootstrap $codename into $BASE (once)"
        rm -rf "$BASE.tmp"
        debootstrap --arch=amd64 "$codename" "$BASE.tmp" "$mirror" >"$WORK/debootstrap.log" 2>&1
        mv "$BASE.tmp" "$BASE"
    fi
    cp -a "$BASE" "$ROOT"
    # The sources of an installed system; daemons that packages bring are not started in
    # the root; DNS is the host's.
    {
        echo "deb $mirror $codename main"
        echo "deb $mirror $codename-updates main"
        [ -z "$security" ] || echo "deb $security $codename-security main"
    } >"$ROOT/etc/apt/sources.list"
    printf '#!/bin/sh\nexit 101\n' >"$ROOT/usr/sbin/policy-rc.d"
    chmod 755 "$ROOT/usr/sbin/policy-rc.d"
    cp -L /etc/resolv.conf "$ROOT/etc/resolv.conf"
    git clone -q --no-hardlinks "$REPO" "$ROOT/root/qrnd"
    git -C "$ROOT/root/qrnd" checkout -q --detach "$SHA"
    chroot "$ROOT" dpkg-query -W -f '${Package}\n' | sort >"$RUN/packages-before.txt"
    fresh_root_debs >"$RUN/debs-before.txt"
    mount -t proc proc "$ROOT/proc"
    mount --rbind /sys "$ROOT/sys" && mount --make-rslave "$ROOT/sys"
    mount --rbind /dev "$ROOT/dev" && mount --make-rslave "$ROOT/dev"
}

# debootstrap leaves its own packages in apt's cache: only the ones added later count.
fresh_root_debs() {
    find "$ROOT/var/cache/apt/archives" -name '*.deb' -printf '%f %s\n' | sort
}

fresh_root_mounted() { grep -q " $ROOT" /proc/mounts; }

fresh_root_cleanup() {
    local m
    for m in dev sys proc; do
        umount -R "$ROOT/$m" 2>/dev/null || umount -R -l "$ROOT/$m" 2>/dev/null
    done
    # Never remove a root that still has the host's /dev or /sys mounted inside it.
    if fresh_root_mounted; then
        echo "fresh: mounts remain under $ROOT; the root is kept" >&2
    elif [ "${FRESH_KEEP:-0}" != 1 ]; then
        rm -rf "$ROOT"
    fi
}

fresh_root_report() {
    chroot "$ROOT" dpkg-query -W -f '${Package}\n' | sort >"$RUN/packages-after.txt"
    comm -13 "$RUN/packages-before.txt" "$RUN/packages-after.txt" >"$RUN/packages-installed.txt"
    fresh_root_debs >"$RUN/debs-after.txt"
    comm -13 "$RUN/debs-before.txt" "$RUN/debs-after.txt" >"$RUN/debs-downloaded.txt"
    local ndebs bytes lists
    ndebs=$(wc -l <"$RUN/debs-downloaded.txt")
    bytes=$(awk '{s += $2} END {print s + 0}' "$RUN/debs-downloaded.txt")
    lists=$(du -sb "$ROOT/var/lib/apt/lists" | cut -f1)
    log "packages installed: $(wc -l <"$RUN/packages-installed.txt") (list: $RUN/packages-installed.txt)"
    log "download: $ndebs .deb files, $(fresh_mib "$bytes") (package lists $(fresh_mib "$lists"))"
}

fresh_mib() { awk -v b="$1" 'BEGIN {printf "%.0f MiB", b / 1048576}'; }

# Prefixes each line with the seconds since T0.
fresh_stamp() { while IFS= read -r line; do printf '%5d %s\n' $((SECONDS - T0)) "$line"; done; }

# Runs a command in the root as root, in a session of its own (setsid: its process
# group can be stopped whole) with a clean environment plus the NAME=VALUE words given
# before the command; its output, stamped, goes to LOG. Sets FRESH_PID. The session's
# own scheduling group gets this script's niceness (nice -n 19 bash bench/fresh_*.sh
# runs it on what the machine leaves idle).
fresh_run() {
    local log=$1
    shift
    setsid chroot "$ROOT" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" \
        </dev/null > >(fresh_stamp >"$log") 2>&1 &
    FRESH_PID=$!
    for _ in $(seq 50); do
        [ "$(cat "/proc/$FRESH_PID/autogroup" 2>/dev/null)" != "$(cat /proc/$$/autogroup)" ] && break
        sleep 0.1
    done
    nice >"/proc/$FRESH_PID/autogroup" 2>/dev/null || true
}
