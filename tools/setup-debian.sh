# Installs Debian packages that are not installed yet. Sourced by ./run and ./test.
#   velkor_install PACKAGE...
# Runs apt-get directly as root and through sudo otherwise; updates the package lists first, and
# only when something is missing, so a second run installs nothing and needs no network.

velkor_install() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "velkor: need root or sudo to install: ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "velkor: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# What building and running the program needs. The Baekmuk faces stand in for the Korean system
# fonts "돋움" and "굴림" and serve as the Hangul user-interface font; Qt's Korean translations
# give the toolkit's own menus and buttons Korean words. The program's start-up checks and its
# window-manager watch call libxcb and fontconfig, which Qt loads, and need their headers.
VELKOR_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev
                       libfontconfig-dev fonts-baekmuk qt6-translations-l10n)

# What the test suite needs on top: unit and widget tests (qt6ct and the GTK theme: the windows
# under platform themes that set their own font and palette; DejaVu and the colour emoji: the
# faces that draw the Hebrew, Georgian and emoji names typed into the name prompt), the
# end-to-end runs of the program in a real X server, and the packaging checks.
VELKOR_TEST_PACKAGES=(libgtest-dev clang-format xvfb xauth qt6ct qt6-gtk-platformtheme
    fonts-dejavu-core fonts-noto-color-emoji)
VELKOR_E2E_PACKAGES=(python3-pyatspi at-spi2-core dbus-daemon openbox python3-xlib python3-pil xclip valgrind)
VELKOR_PACKAGING_PACKAGES=(lintian appstream desktop-file-utils dpkg-dev file xdotool x11-utils)

# Redrawing the pictures (tools/draw_pictures.py, tools/make_photo.py); not needed to build or
# test. The Nanum fonts (fonts-nanum) and the photograph's source (python3-scipy) are only
# unpacked from their .deb files, as the tools' headers say, not installed.
VELKOR_PICTURE_PACKAGES=(python3-pil python3-numpy fonts-dejavu-core fonts-baekmuk)

# The Windows launcher's own test: built with mingw-w64 and run under Wine.
VELKOR_WINE_PACKAGES=(g++-mingw-w64-x86-64 wine64 wine)
