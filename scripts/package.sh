#!/usr/bin/env bash
# Builds what a dealer installs and hands out, into dist/ (or --output DIR):
#   varlenta-server_<version>_<arch>.deb   the server, varlenta-call and the systemd service
#   varlenta-b2b_<version>_<arch>.deb      the desktop client for all users of a machine
#   VarlentaSetup.exe                      the client's setup for one user, without root
# The client's version is the build setting VARLENTA_PROGRAM_VERSION (4 unless --version N).
# Usage: scripts/package.sh [--version N] [--output DIR] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

version="" output=$root/dist build=""
while [ $# -gt 0 ]; do
    case $1 in
    --version) version=$2; shift 2 ;;
    --output) output=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) sed -n '2,8p' "$0" >&2; exit 2 ;;
    esac
done
# A release of another version gets a build folder of its own, so build/ keeps its setting.
[ -n "$build" ] || build=$root/build${version:+-v$version}
case $output in /*) ;; *) output=$root/$output ;; esac

./scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    ${version:+-DVARLENTA_PROGRAM_VERSION=$version} >/dev/null
cmake --build "$build" --target varlenta-server varlenta-call varlenta-b2b
version=$(sed -n 's/^VARLENTA_PROGRAM_VERSION:STRING=//p' "$build/CMakeCache.txt")

mkdir -p "$output"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
cp "$work"/*.deb "$output/"
scripts/make-setup.sh "$build/src/client/varlenta-b2b" "$version" "$output/VarlentaSetup.exe" >/dev/null

echo "Varlenta B2B $version in $output:"
ls -1 "$output"
