#!/usr/bin/env bash
# clang-tidy as CMake runs it before compiling each file (CMAKE_CXX_CLANG_TIDY), so a build checks
# exactly the files it recompiles. Only our own files: Qt's generated ones (moc, rcc) are not ours to
# fix. A finding fails the file's compile step, so the next build checks that file again.
# Usage, CMake appending the rest: clang-tidy.sh SOURCE_ROOT CHECKS_HASH CLANG_TIDY [OPTION...] SOURCE -- COMMAND...
# CHECKS_HASH, the hash of .clang-tidy, is there only to make the compile commands change with the checks.
set -euo pipefail
root=$1
shift 2
tidy=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    tidy+=("$1")
    shift
done
case ${tidy[-1]} in
"$root"/app/* | "$root"/core/* | "$root"/resources/* | "$root"/tests/* | "$root"/ui/*) ;;
*) exit 0 ;;
esac
# CMake shows what it printed on standard error only with a finding, where the count of warnings in
# headers not ours is noise.
"${tidy[0]}" --quiet "${tidy[@]:1}" "$@" 2> >(sed -E '/^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$/d' >&2)
