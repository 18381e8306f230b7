# Sourced by scripts/setup.sh and the fresh-machine benchmarks: the Debian archive this
# machine's apt is already set up to use, so no script names a mirror of its own.
#   apt_mirror [LABEL]   the address of the archive whose release has LABEL (default
#                        Debian; Debian-Security for the security updates) and this
#                        system's code name, from the binary package lines apt has
#                        configured; nothing when apt has none.
apt_mirror() {
    local label=${1:-Debian} codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    apt-get indextargets --format '$(TARGET_OF) $(LABEL) $(CODENAME) $(REPO_URI)' 2>/dev/null |
        awk -v l="$label" -v c="$codename" '$1 == "deb" && $2 == l && $3 ~ "^" c {
            sub(/\/$/, "", $4); print $4; exit }'
}
