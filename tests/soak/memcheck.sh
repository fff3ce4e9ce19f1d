#!/usr/bin/env bash
# valgrind memcheck over complete scripted runs of the test. Fails on any invalid read or write,
# any use of uninitialised memory and any definite leak; possible leaks are listed, not judged.
#
#   tests/soak/memcheck.sh                  builds build/test, then both runs below
#   tests/soak/memcheck.sh --soak PATH      one run in process: velkor_soak at PATH drives the
#                                           real windows, the boxes answered by script
#   tests/soak/memcheck.sh --program PATH   the program at PATH in its own X server, walked through
#                                           the whole road by the end-to-end driver
#
# Suppressions (valgrind.supp beside this script) cover only reports proven to come from system
# libraries; each is explained there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

memcheck=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,possible
    --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40
    --suppressions="$here/valgrind.supp")

in_process() {
    echo "== memcheck: one complete run in process ($1)"
    QT_QPA_PLATFORM=offscreen "${memcheck[@]}" "$1" --runs 1 --warm-up 0 --no-limits
}

# The driver checks every step and that the program ends with status 0; under valgrind a
# report makes that status 99 instead.
program() {
    echo "== memcheck: the program walked through the whole road ($1)"
    local out
    out=$(mktemp -d)
    local status=0
    PYTHONDONTWRITEBYTECODE=1 VELKOR_PROGRAM="$1" VELKOR_E2E_OUT="$out" VELKOR_E2E_TIME_SCALE=20 \
        VELKOR_E2E_WRAPPER="${memcheck[*]} --log-file=$out/memcheck-%p.log" \
        /usr/bin/python3 "$root/tests/e2e/test_road.py" RoadTest.test_whole_road_then_a_second_run \
        || status=$?
    cat "$out"/memcheck-*.log
    rm -rf "$out"
    return $status
}

if [ $# -eq 0 ]; then
    cmake -S "$root" -B "$root/build/test" -G Ninja >/dev/null
    cmake --build "$root/build/test" --target velkor_soak velkor1
    in_process "$root/build/test/tests/soak/velkor_soak"
    program "$root/build/test/shell/velkor1"
    exit 0
fi
while [ $# -gt 0 ]; do
    case "$1" in
    --soak) in_process "$2" ;;
    --program) program "$2" ;;
    *)
        echo "usage: $0 [--soak PATH] [--program PATH]" >&2
        exit 2
        ;;
    esac
    shift 2
done
