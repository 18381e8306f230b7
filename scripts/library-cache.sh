# Sourced by scripts/win64-deps.sh and scripts/web-deps.sh: the one recipe both follow
# to build libraries from Debian's source packages into a cache outside the clone.
#
#   library_cache NAME CACHE_ROOT TOOL_VERSION RECIPE SOURCE_PACKAGE...
#       Names the cache folder DIR (and PREFIX, DIR/prefix) after the packages' source
#       versions, the compiler's version and the recipe, and takes the cache's lock:
#       a second job that wants the same folder waits here until the first is done
#       (and then finds it built) instead of removing a half-built folder. When the
#       folder is complete, prints PREFIX and ends the calling script.
#   library_fetch       unpacks the source packages into DIR/src (once)
#   library_srcdir P    the unpacked folder of source package P
#   library_build NAME SOURCE_DIR OPTIONS...
#       configures (with the command in the array LIBRARY_CONFIGURE, given -S, -B, Ninja,
#       a Release build, the prefix and OPTIONS), builds and installs one library; one
#       already built by a run that was cut short is skipped
#   library_done        marks the folder complete and prints PREFIX
#
# The caller defines log and die. Progress and logs go to stderr and DIR/build-*.log.

library_cache() {
    local name=$1 root=$2 tool=$3 recipe=$4 s v
    shift 4
    LIBRARY_SOURCES=("$@")
    local key=""
    for s in "${LIBRARY_SOURCES[@]}"; do
        v=$(apt-cache showsrc --only-source "$s" 2>/dev/null | awk '/^Version:/ {print $2}' |
            sort -V | tail -n1)
        [ -n "$v" ] || die "no source package $s: deb-src lines missing? (scripts/setup.sh adds them)"
        key+="${s}_${v}-"
    done
    key+="${tool}-r${recipe}"
    key=${key//[^A-Za-z0-9._+-]/_}
    DIR=$root/$key
    PREFIX=$DIR/prefix
    mkdir -p "$root"
    # The lock lives beside the folder (which a fresh build removes) and is held on
    # descriptor 9 until the calling script exits.
    exec 9>"$root/$key.lock"
    if ! flock -n 9; then
        log "another job is building $DIR; waiting for it"
        flock 9
    fi
    if [ -f "$DIR/.done" ]; then
        log "cached in $DIR"
        echo "$PREFIX"
        exit 0
    fi
    log "building $name into $DIR"
}

library_fetch() {
    local s
    if [ ! -f "$DIR/.fetched" ]; then
        rm -rf "$DIR"
        mkdir -p "$DIR/src" "$PREFIX"
        for s in "${LIBRARY_SOURCES[@]}"; do
            (cd "$DIR/src" && apt-get source -qq --only-source "$s") \
                >"$DIR/src/$s.fetch.log" 2>&1 ||
                { cat "$DIR/src/$s.fetch.log" >&2; die "apt-get source $s failed"; }
        done
        touch "$DIR/.fetched"
    fi
}

library_srcdir() {
    find "$DIR/src" -mindepth 1 -maxdepth 1 -type d -iname "$1*" | sort | head -n1
}

library_build() {
    local name=$1 src=$2
    shift 2
    [ -f "$DIR/.built-$name" ] && return 0
    log "$name"
    local b=$DIR/build/$name
    rm -rf "$b"
    {
        "${LIBRARY_CONFIGURE[@]}" -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" "$@" &&
            cmake --build "$b" -j2 && cmake --install "$b"
    } >"$DIR/build-$name.log" 2>&1 || { tail -n 40 "$DIR/build-$name.log" >&2; die "$name failed"; }
    touch "$DIR/.built-$name"
}

library_done() {
    rm -rf "$DIR/build"
    printf '%s\n' "$(basename "$DIR")" >"$DIR/versions.txt"
    touch "$DIR/.done"
    log "done"
    echo "$PREFIX"
}
