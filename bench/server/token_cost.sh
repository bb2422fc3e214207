#!/usr/bin/env bash
# What checking a session token costs: EchoString with one connection per call and 16 callers
# (varlenta-call --repeat), each request carrying the token of a logged-in user, against the same
# calls without a token, rounds alternating on one server. Prints the 50th percentiles (median of
# the rounds) and their ratio as one line of JSON.
#
# usage: bench/server/token_cost.sh [--build DIR] [--rounds N] [--calls N] [--callers N]
#   --build   the build folder holding varlenta-server and varlenta-call (default build-perf, a
#             Release build of the two targets is made there when they are missing)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-perf
rounds=5
calls=4000
callers=16
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --calls) calls=$2; shift 2 ;;
        --callers) callers=$2; shift 2 ;;
        -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
        *) echo "token_cost.sh: unknown option $1" >&2; exit 64 ;;
    esac
done

server_bin=$build/src/server/varlenta-server
call_bin=$build/src/tools/varlenta-call
if [ ! -x "$server_bin" ] || [ ! -x "$call_bin" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target varlenta-server varlenta-call >/dev/null
fi

work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$server_bin" --listen 127.0.0.1:0 --database "sqlite:$work/varlenta.sqlite" --demo-data 2000 \
    >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 600); do
    grep -qs '^listening on ' "$work/server.out" && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.err" >&2; exit 1; }
    sleep 0.1
done
port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/server.out")

p50() {  # ARGS...: the p50 in ms of one varlenta-call --repeat run
    "$call_bin" --host 127.0.0.1 --port "$port" --repeat "$calls" --concurrency "$callers" "$@" \
        | python3 -c 'import json, sys; print(json.load(sys.stdin)["p50_ms"])'
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

export VARLENTA_PASSWORD=MUSTERI3  # the demo customer MUSTERI
p50 EchoString '"hello"' >/dev/null  # warm up
plain=() token=()
for _ in $(seq "$rounds"); do
    plain+=("$(p50 EchoString '"hello"')")
    token+=("$(p50 --user MUSTERI EchoString '"hello"')")
done
plain_p50=$(median "${plain[@]}")
token_p50=$(median "${token[@]}")
python3 -c "import json; print(json.dumps({'callers': $callers, 'calls': $calls, 'rounds': $rounds,
    'p50_ms_without_token': $plain_p50, 'p50_ms_with_token': $token_p50,
    'ratio': round($token_p50 / $plain_p50, 3)}))"
