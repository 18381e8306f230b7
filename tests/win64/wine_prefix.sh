# Shared by the tests under Wine (sourced): the Wine prefix they use, kept between runs
# because making it takes longer than the tests, and made here when missing. The caller
# defines log() and die().
export WINEPREFIX=${QRND_WINEPREFIX:-/var/cache/qrnd-win64/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "making the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    DISPLAY= timeout 300 wine wineboot --init >/dev/null 2>&1 || die "wineboot could not make $WINEPREFIX"
    timeout 60 wineserver -w
fi
