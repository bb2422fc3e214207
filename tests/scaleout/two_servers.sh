#!/usr/bin/env bash
# Two varlenta-server processes on one PostgreSQL database behind a TCP load balancer (haproxy):
# representatives send orders through the balancer while customers search, and every order is
# audited afterwards (found once, with its basket's lines, totals adding up, kept lines still in
# the basket). Then a catalogue change written into the database shows in the next search on
# both servers. Needs VARLENTA_TEST_PG_URL and haproxy; skips (77) without them.
# Usage: two_servers.sh SERVER_BIN CALL_BIN RUSH_BIN
set -euo pipefail
server_bin=${1:?varlenta-server}; call_bin=${2:?varlenta-call}; rush_bin=${3:?order_rush}

[ -n "${VARLENTA_TEST_PG_URL:-}" ] || { echo "no VARLENTA_TEST_PG_URL: skipped"; exit 77; }
haproxy_bin=$(command -v haproxy || true)
[ -n "$haproxy_bin" ] || haproxy_bin=/usr/sbin/haproxy
[ -x "$haproxy_bin" ] || { echo "no haproxy: skipped"; exit 77; }

work=$(mktemp -d)
started=()
database="scaleout_$$_$RANDOM"
cleanup() {
    local pid
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    psql -q "$VARLENTA_TEST_PG_URL" -c "DROP DATABASE IF EXISTS $database" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; for f in "$work"/*.err "$work"/haproxy.log; do [ -s "$f" ] && { echo "--- $f" >&2; tail -20 "$f" >&2; }; done; exit 1; }

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

psql -q "$VARLENTA_TEST_PG_URL" -c "CREATE DATABASE $database" >/dev/null
url="${VARLENTA_TEST_PG_URL%/*}/$database"

# start_server NAME [OPTIONS...]: sets the NAME_port variable once the server listens
start_server() {
    local name=$1
    shift
    "$server_bin" --listen 127.0.0.1:0 --database "$url" "$@" \
        >"$work/$name.out" 2>"$work/$name.err" &
    local pid=$!
    started+=("$pid")
    for _ in $(seq 600); do
        grep -qs '^listening on ' "$work/$name.out" && break
        kill -0 "$pid" 2>/dev/null || fail "$name ended before listening"
        sleep 0.2
    done
    grep -qs '^listening on ' "$work/$name.out" || fail "$name did not listen"
    printf -v "${name}_port" '%s' "$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/$name.out")"
}

# The first server writes the demo into the empty database; the second only joins it.
items=2000
start_server first --demo-data "$items"
start_server second

admin() { "$server_bin" admin --database "$url" "$@" >/dev/null; }
reps=()
for i in 1 2 3 4; do
    admin user-add "RUSHREP$i" "RUSHREP$i" 1 --rep 1
    admin bind "RUSH-REP-$i" "RUSHREP$i"
    reps+=("RUSH-REP-$i")
done

balancer_port=$(free_port)
cat >"$work/haproxy.cfg" <<CFG
global
    maxconn 2000
    stats socket $work/haproxy.sock
defaults
    mode tcp
    timeout connect 5s
    timeout client 120s
    timeout server 120s
frontend varlenta
    bind 127.0.0.1:$balancer_port
    default_backend servers
backend servers
    balance roundrobin
    server first 127.0.0.1:$first_port check
    server second 127.0.0.1:$second_port check
CFG
"$haproxy_bin" -db -f "$work/haproxy.cfg" >"$work/haproxy.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $balancer_port), 1)" 2>/dev/null && break
    sleep 0.1
done

# Representatives share out the first eight accounts; customers of two further accounts search.
mapfile -t accounts < <(psql -qAt "$url" -c "SELECT carino FROM accounts ORDER BY carino LIMIT 10")
[ "${#accounts[@]}" -eq 10 ] || fail "the demo holds fewer than 10 accounts"
[ "${accounts[7]}" -eq $((accounts[0] + 7)) ] || fail "the demo's first accounts are not numbered in a row"
customers=$(printf 'PC-%04d,PC-%04d' "${accounts[8]}" "${accounts[9]}")

echo "servers on $first_port and $second_port behind haproxy on $balancer_port"
set +e
rush_out=$("$rush_bin" --host 127.0.0.1 --port "$balancer_port" \
    --representatives "$(IFS=,; echo "${reps[*]}")" --customers "$customers" \
    --first-account "${accounts[0]}" --accounts-each 2 --orders-each 8 --stock-items "$items")
rush_status=$?
set -e
echo "$rush_out"
[ "$rush_status" -eq 0 ] || fail "the order rush through the balancer failed its audit"
grep -q '^RESULT ok=1 ' <<<"$rush_out" || fail "no clean RESULT line"

# The balancer spread the connections over both servers.
sessions=$(python3 - "$work/haproxy.sock" <<'PY'
import csv, socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
s.sendall(b"show stat\n")
data = b""
while chunk := s.recv(65536):
    data += chunk
rows = csv.DictReader(data.decode().lstrip("# ").splitlines())
print(" ".join(f"{r['svname']}={r['stot']}" for r in rows if r["pxname"] == "servers" and r["svname"] in ("first", "second")))
PY
)
echo "connections per server: $sessions"
for name in first second; do
    grep -qE "(^| )$name=[1-9]" <<<"$sessions" || fail "$name got no connection through the balancer"
done

# Both servers still answer after the rush.
for name in first second; do
    port_var="${name}_port"
    "$call_bin" --host 127.0.0.1 --port "${!port_var}" EchoString '"x"' >/dev/null \
        || fail "$name does not answer after the rush"
done

# A catalogue change made in the shared database shows in the next search on either server.
search() {  # port text: the answer's JSON
    VARLENTA_PASSWORD=MUSTERI3 "$call_bin" --host 127.0.0.1 --port "$1" --computer-id DEMO-3 \
        StokAraGetirVarlenta "\"$2\"" @login
}
marker="ZZSCALEOUT$RANDOM"
search "$first_port" "$marker" | grep -q "$marker" && fail "marker found before the change"
search "$second_port" "$marker" | grep -q "$marker" && fail "marker found before the change"
# (the dealer's own system writes the item's name and its folded search text together)
psql -q "$url" -c "UPDATE stock SET adi = adi || ' $marker', search_text = search_text || '|$marker' WHERE stokno = 7" >/dev/null
for name in first second; do
    port_var="${name}_port"
    search "${!port_var}" "$marker" | grep -q "$marker" \
        || fail "$name does not find the changed item"
done
echo "catalogue change seen by both servers"
