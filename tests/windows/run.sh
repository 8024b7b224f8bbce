#!/usr/bin/env bash
# The Windows phase of the test command: the core and widget tests built for Windows run under Wine
# (offscreen, in a Wine prefix of the build folder's own, made afresh), then the packages are made from
# that build and tried end to end under Wine in a real X server (tests/windows/e2e.sh). Needs Qt built
# for Windows (scripts/windows/build-qt, about an hour, or a prebuilt tree in ../shared/windows/); where
# there is none, says so and ends with 0. The last line is the summary for the test command.
# Usage: tests/windows/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! qt=$(scripts/windows/build-qt --print-path); then
    echo "Windows: not tested, no Qt for Windows here; scripts/windows/build-qt builds it (about an hour)"
    exit 0
fi
scripts/windows/install-deps
jobs=$(nproc)
build=build/windows

# The tables taken on Windows lie beside the main clone, which a worktree is not.
shared=$PWD/../shared/testdata
if [ ! -d "$shared" ] && common=$(git rev-parse --path-format=absolute --git-common-dir 2>/dev/null); then
    shared=$(dirname "$common")/../shared/testdata
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DTEGARU_BUILD_TESTS=ON -DTEGARU_WERROR=ON -DTEGARU_BUILD_BENCHMARKS=OFF -DTEGARU_PORTABLE=OFF \
    -DTEGARU_SANITIZE=OFF -DTEGARU_FUZZ=OFF -DTEGARU_SHARED_TESTDATA_DIR="$shared" >/dev/null
cmake --build "$build" -j "$jobs"

# A prefix of this run's own: nothing a former run left in it counts.
rm -rf "$build/wineprefix"
rm -f "$build/junit.xml"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --output-junit junit.xml \
    --test-output-size-passed 10000000
tests=$(sed -n 's/^[[:space:]]*tests="\([0-9]*\)"$/\1/p' "$build/junit.xml")

scripts/package-windows "$build"
shots=$build/screenshots
rm -rf "$shots"
mkdir -p "$shots"
e2e=$(bash tests/windows/e2e.sh build/package-windows "$shots" | tee /dev/stderr | tail -n 1)

echo "Windows: $tests CTest tests under Wine, and the packages end to end under Wine ($e2e); screens in $shots"
