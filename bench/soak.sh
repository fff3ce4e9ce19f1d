#!/usr/bin/env bash
# The endurance benchmark: complete runs of the test in one process, through the real windows
# (name prompt, four pages, result window, "결과", "처음으로"), with type windows opened and
# closed along the way. Prints resident memory, heap in use, live QObjects and top-level widgets
# after the warm-up and at the end, and fails when any of them grew (memory by 1 MB or more).
#
#   bench/soak.sh [RUNS]    1000 runs by default; the first fifth warm up
#
# Builds in build/test, the folder ./test uses, with the same settings.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup-debian.sh
velkor_install "${VELKOR_BUILD_PACKAGES[@]}" "${VELKOR_TEST_PACKAGES[@]}"

runs=${1:-1000}
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test --target velkor_soak >/dev/null
build/test/tests/soak/velkor_soak --runs "$runs" --warm-up $((runs / 5))
