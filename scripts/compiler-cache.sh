# Sourced by the build scripts: the compiler cache for their CMake builds, when ccache
# is installed (scripts/setup.sh test installs it). Sets CACHE_LAUNCHER to the CMake
# options that put ccache in front of the compilers (empty without ccache). Paths inside
# the clone count as relative, so another clone of the repository finds the same
# results; the cache holds the native, sanitizer, fuzz, Windows and browser builds.
CACHE_LAUNCHER=()
if command -v ccache >/dev/null; then
    CACHE_LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
fi
