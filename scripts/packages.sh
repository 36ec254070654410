# Sourced by ./play and ./run-tests, from the top of the repository.

# Prints the packages of the given groups of packages.txt.
packages_of() {
    awk -v wanted=" $* " '
        /^\[/ { group = substr($1, 2, length($1) - 2); next }
        /^[^#]/ && index(wanted, " " group " ") { print $1 }' packages.txt
}

is_installed() {
    # A package may have been renamed, with the new one providing the old name.
    grep -qxF "$1" <<<"$installed"
}

# Installs whatever is missing of the given groups.
ensure_packages() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        name_packages_for_other_systems "$@"
        return
    fi

    local installed package missing=() as_root=()
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}, ${Provides}\n' |
        sed -n 's/^installed //p' | tr ',' '\n' | awk 'NF { print $1 }')
    for package in $(packages_of "$@"); do
        is_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Please install these packages as root: ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing these packages: ${missing[*]}"
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install --yes --no-install-recommends "${missing[@]}"
}

# Without apt nothing can be installed or looked up, so the build's own checks name what is missing.
name_packages_for_other_systems() {
    [ ! -x build/kelvora ] || return 0
    echo "This is not Debian or Ubuntu. The build needs your system's equivalents of:" >&2
    packages_of "$@" | xargs | fold -s -w 96 | sed 's/^/  /' >&2
}
