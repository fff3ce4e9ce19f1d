#!/usr/bin/env bash
# Builds the system-information launcher with its Windows backend and runs WinLauncherTest.exe
# under Wine, in a fresh prefix with no display, against Wine's own registry and CreateProcessW.
#
#   tests/wine/run-wine-tests.sh [build-folder]     (default /tmp/velkor1-wine-tests)
#
# Warnings are errors when VELKOR_WERROR=ON, as in the project's own build.
# Exit codes: 0 all checks passed; 1 a check failed or the run broke; 77 a tool is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-/tmp/velkor1-wine-tests}"

missing=()
for tool in x86_64-w64-mingw32-g++ wine wineboot wineserver; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]} > 0)); then
    echo "run-wine-tests: missing ${missing[*]}." >&2
    echo "Install the Debian packages with:" >&2
    echo "  apt-get install --no-install-recommends g++-mingw-w64-x86-64 wine64 wine" >&2
    exit 77
fi

mkdir -p "$build"
build="$(cd "$build" && pwd)"

flags=(-std=c++20 -O2 -static -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast
       -Wnon-virtual-dtor -Woverloaded-virtual -I"$root")
[ "${VELKOR_WERROR:-OFF}" = ON ] && flags+=(-Werror)
echo "run-wine-tests: building in $build"
x86_64-w64-mingw32-g++ "${flags[@]}" -o "$build/WinMarkerTool.exe" "$here/WinMarkerTool.cpp"
x86_64-w64-mingw32-g++ "${flags[@]}" -o "$build/WinLauncherTest.exe" \
    "$here/WinLauncherTest.cpp" "$root/info/sysinfo/SysInfoLauncher.cpp" \
    "$root/info/sysinfo/SysInfoPlatform-win32.cpp" -ladvapi32

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# The prefix's server is ended and the prefix removed however the run ends (about 700 MB).
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
}
cleanup
trap cleanup EXIT

echo "run-wine-tests: creating a fresh Wine prefix"
if ! wineboot -i >"$build/wineboot.log" 2>&1 </dev/null; then
    echo "run-wine-tests: wineboot failed, see $build/wineboot.log" >&2
    exit 1
fi

# msvcrt would end lines with CR LF; the runner writes binary, and tr takes away any CR left.
set +e
wine "$build/WinLauncherTest.exe" </dev/null 2>"$build/wine-stderr.log" | tr -d '\r' \
    | tee "$build/WinLauncherTest.txt"
status=("${PIPESTATUS[@]}")
set -e

summary="$(tail -n 1 "$build/WinLauncherTest.txt")"
if [[ "${status[0]}" -ne 0 || "${status[1]}" -ne 0 || ! "$summary" =~ ^[1-9][0-9]*\ passed,\ 0\ failed$ ]]; then
    echo "run-wine-tests: FAILED (runner exit ${status[0]}; stderr in $build/wine-stderr.log)" >&2
    exit 1
fi
echo "run-wine-tests: all checks passed"
