# Installs what the build and the tests need, once: a second run finds
# everything present and installs nothing. Sourced by ./run and ./test.
tallyvane_packages=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev qt6-svg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libxcb1-dev libfontconfig-dev libxcb-damage0-dev
    xvfb xauth xdotool x11-utils x11-apps imagemagick poppler-utils openbox qt6ct
    fonts-liberation fonts-dejavu-core
    clang libclang-rt-14-dev clang-format
    appstream desktop-file-utils dpkg-dev lintian shared-mime-info man-db
)

tallyvane_setup() {
    local missing=()
    local package
    for package in "${tallyvane_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

tallyvane_jobs() {
    nproc 2>/dev/null || echo 2
}
