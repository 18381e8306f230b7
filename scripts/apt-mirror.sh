# Sourced by scripts/setup.sh and the fresh-machine benchmarks: the Debian archive this
# machine's apt is already set up to use, so no script names a mirror of its own.
#   apt_mirror [SUFFIX]  the address of the archive that apt's binary package lines name
#                        for this system's release with SUFFIX (nothing: the release
#                        itself; -security: its security updates) and the component
#                        main; nothing when apt has no such line. It reads apt's
#                        configuration only, so it answers before any apt-get update.
apt_mirror() {
    local suite
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")${1:-}
    apt-get indextargets --format '$(TARGET_OF) $(RELEASE) $(COMPONENT) $(REPO_URI)' \
        2>/dev/null | awk -v s="$suite" '$1 == "deb" && $2 == s && $3 == "main" {
            sub(/\/$/, "", $4); print $4; exit }'
}
