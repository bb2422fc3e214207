#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's sources (or over the files
# matching the regular expressions given), using the compilation database of build/. Any finding
# fails. A full run parses every file once: about 10 s of processor time per file.
# Usage: scripts/tidy.sh [path-regex...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ ! -f build/compile_commands.json ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Generated sources (moc, rcc) and the files tests include from the build must exist.
cmake --build build >/dev/null

[ $# -eq 0 ] && set -- "^$root/(src|tests|bench|fuzz)/.*\.cpp$"
log=build/clang-tidy.log
status=0
run-clang-tidy -p build -quiet -j "$(nproc)" "$@" >"$log" 2>&1 || status=$?
# The findings only, without clang-tidy's command lines and counts.
grep -v -E '^([0-9]+ warnings? generated\.|Suppressed [0-9]+ warnings|Use -header-filter|clang-tidy(-[0-9]+)? )' "$log" |
    grep -v -E '^(\(|Running clang-tidy|Enabled checks:|$)' || true
[ $status -eq 0 ] && echo "clang-tidy: no findings"
exit $status
