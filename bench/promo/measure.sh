#!/usr/bin/env bash
# Idle cost of the living main window: the client's CPU share over 30 s on Xvfb with every banner,
# the lower banner's marquee and the news line running (target under 3 % of one core).
# Usage: bench/promo/measure.sh [seconds]   (builds in $BUILD_DIR, default build, with the benchmarks on)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DVARLENTA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target promo_idle_cpu varlenta-server >/dev/null
for size in "1366 768" "1920 1080"; do
  set -- $size
  xvfb-run -a -s "-screen 0 ${1}x${2}x24" env QT_QPA_PLATFORM=xcb \
    "$build/bench/promo_idle_cpu" --seconds "$seconds" --width "$1" --height "$2"
done
