#!/usr/bin/env bash
# The Debian package from start to finish: CPack builds it from this build tree; it holds the
# program, menu entry, icons and AppStream data in their standard places and declares its
# dependencies; lintian finds no error in it; apt installs it into this machine; and the
# program, started by the Exec line of the installed menu entry, shows its name prompt in a
# private X server, with the application icon. The package is removed again afterwards, unless
# it was installed before the test.
#
#   package-test.sh BUILD_DIR APP_ID
#
# Needs root (it installs into the machine); exits 77, a skip for ctest, without it.
set -euo pipefail
build=$(cd "$1" && pwd)
id=$2
sizes=(16 22 24 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing the package needs root"
    exit 77
fi

work=$(mktemp -d)
xvfb_pids=()
program_pid=
remove_package=no
cleanup() {
    [ -z "$program_pid" ] || { kill "$program_pid" && wait "$program_pid"; } 2>/dev/null || true
    for pid in "${xvfb_pids[@]}"; do
        { kill "$pid" && wait "$pid"; } 2>/dev/null || true
    done
    if [ "$remove_package" = yes ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=120 velkor1 \
            >/dev/null 2>&1 || echo "warning: could not remove velkor1 again" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package"
cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$work"/out/velkor1_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one velkor1_*.deb, found: ${debs[*]}"
deb=${debs[0]}

echo "== contents and dependencies"
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$work/contents"
expected=(/usr/bin/velkor1 "/usr/share/applications/$id.desktop"
    "/usr/share/metainfo/$id.metainfo.xml" /usr/share/man/man1/velkor1.1.gz
    /usr/share/doc/velkor1/copyright /usr/share/doc/velkor1/changelog.gz)
for size in "${sizes[@]}"; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-baekmuk qt6-translations-l10n; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done

echo "== lintian"
lintian --fail-on error --no-tag-display-limit "$deb" 2>&1 | grep -v 'running with root privileges' \
    || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"

echo "== menu entry, AppStream data and icons"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" \
    || fail "the menu entry is not valid"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" \
    || fail "the AppStream data are not valid"
for size in "${sizes[@]}"; do
    kind=$(file -b "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [[ $kind == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] \
        || fail "icon ${size}x${size} is $kind"
done

echo "== installing with apt"
if dpkg-query -W -f='${Status}' velkor1 2>/dev/null | grep -q 'install ok installed'; then
    echo "(velkor1 was installed before the test; it is replaced and left installed)"
else
    remove_package=yes
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "apt could not install the package"; }
entry=/usr/share/applications/$id.desktop
[ -f "$entry" ] || fail "$entry is not installed"

echo "== starting the program from its menu entry"
# The command of the Exec line, without field codes, found on the PATH as a launcher does.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -1)
read -ra command <<<"${exec_line//%[fFuUik]/}"
program=$(PATH=/usr/local/bin:/usr/bin:/bin command -v "${command[0]}") \
    || fail "the Exec command ${command[0]} is not on the PATH"
[ "$program" = /usr/bin/velkor1 ] || fail "the Exec line starts $program, not /usr/bin/velkor1"

# A private X server; others may come and go on this machine, so its display is checked. Nothing
# started in the background keeps the test's output open, lest the test runner wait for it.
for attempt in 1 2 3 4 5; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        </dev/null >/dev/null 2>"$work/xvfb.log" &
    xvfb_pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    display=:$(cat "$work/display")
    [ -s "$work/display" ] && xdpyinfo -display "$display" >/dev/null 2>&1 && break
    [ "$attempt" -eq 5 ] && { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
done

# As a desktop starts it: a plain environment, nothing of the build or the test runner.
mkdir -m 700 "$work/home" "$work/runtime"
env -i DISPLAY="$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 "$program" "${command[@]:1}" \
    </dev/null >"$work/program.log" 2>&1 &
program_pid=$!
window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^이름입력') \
    || { cat "$work/program.log" >&2; fail "the name prompt was not mapped within 60 s"; }
window=$(head -1 <<<"$window")
echo "the name prompt is on screen: window $window"
# The window's properties, read with a deadline: a busy machine may still be settling them.
property() {
    local value
    for _ in $(seq 50); do
        if value=$(DISPLAY=$display "$@" 2>/dev/null) && [ -n "$value" ]; then
            printf '%s' "$value"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
owner=$(property xdotool getwindowpid "$window") || fail "the prompt has no process id"
[ "$owner" = "$program_pid" ] || fail "the prompt belongs to process $owner, not $program_pid"
icon=$(property xprop -id "$window" _NET_WM_ICON | head -c 200) || true
[[ $icon == "_NET_WM_ICON(CARDINAL) = "* ]] || fail "the prompt has no window icon: ${icon:0:80}"
wm_class=$(property xprop -id "$window" WM_CLASS) || fail "the prompt has no WM_CLASS"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ $wm_class == *"\"$startup_class\""* ]] \
    || fail "WM_CLASS is $wm_class, the menu entry expects $startup_class"
kill "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended by itself"; }
wait "$program_pid" 2>/dev/null || true
program_pid=

echo "PASS: the package builds, passes lintian, installs and starts from its menu entry"
