#!/usr/bin/env bash
# The update of a workstation, end to end: version 4 of the client is installed from its setup;
# the dealer publishes a version-5 setup on the server's web address and raises the required
# version; the installed client logs in, downloads the setup, runs it with "/silent" and ends;
# started again it is version 5 and logs in. Everything in a throw-away folder, the client on a
# virtual display (Xvfb) typing its remembered login with xdotool.
# Usage: update_loop.sh SOURCE_DIR SERVER CURRENT_PROGRAM CURRENT_VERSION NEXT_PROGRAM NEXT_VERSION
set -euo pipefail
source_dir=$1 server=$2 current=$3 current_version=$4 next=$5 next_version=$6
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
step() { echo "== $*"; }
die() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do echo "--- $log" >&2; tail -n 30 "$log" >&2; done
    exit 1
}
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_for() {  # seconds, command...
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $until ] || return 1
        sleep 0.3
    done
}

home=$work/home
mkdir -p "$home/.config/varlent" "$work/exe"
export HOME=$home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME

step "server on an empty database, the demo added by the admin command"
database=sqlite:$work/varlenta.sqlite
"$server" admin --database "$database" demo --items 200 >"$work/admin.log" 2>&1 || die "admin demo"
port=$(free_port) web_port=$(free_port)
download=http://127.0.0.1:$web_port/exe/VarlentaSetup.exe
if "$server" --help | grep -q -- --web-listen; then
    "$server" --listen "127.0.0.1:$port" --database "$database" --demo-data 0 \
        --web-listen "127.0.0.1:$web_port" --download-folder "$work/exe" >"$work/server.log" 2>&1 &
    pids+=($!)
else
    # Without the server's web address the client half still runs against a plain web server.
    echo "note: varlenta-server has no --web-listen; the setup is published by python3 -m http.server"
    "$server" --listen "127.0.0.1:$port" --database "$database" --demo-data 0 >"$work/server.log" 2>&1 &
    pids+=($!)
    mkdir -p "$work/site"
    ln -s "$work/exe" "$work/site/exe"
    (cd "$work/site" && exec python3 -m http.server --bind 127.0.0.1 "$web_port") >"$work/web.log" 2>&1 &
    pids+=($!)
fi
wait_for 30 grep -q '^listening on ' "$work/server.log" || die "server did not start"

step "version 4 installed from its setup"
"$source_dir/scripts/make-setup.sh" "$current" "$current_version" "$work/current/VarlentaSetup.exe" >/dev/null
"$work/current/VarlentaSetup.exe" /silent >"$work/setup.log" 2>&1 || die "setup of the current version"
installed=$home/.local/share/varlenta-b2b
from_version=$(cat "$installed/version")
[ "$from_version" = "$current_version" ] || die "installed version $from_version"

step "version 5 published, the required version raised"
"$source_dir/scripts/make-setup.sh" "$next" "$next_version" "$work/exe/VarlentaSetup.exe" >/dev/null
"$server" admin --database "$database" version "$next_version" >>"$work/admin.log" 2>&1 || die "admin version"
served() { python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1]).read()' "$download" 2>/dev/null; }
wait_for 15 served || die "the setup is not served at $download"

step "the installed client updates itself"
# -noreset: the server would reset when its last client (the check below) disconnects, and a client
# connecting during the reset is refused ("could not connect to display"; seen under load).
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 test -s "$work/display" || die "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
wait_for 10 xdotool getmouselocation >/dev/null 2>&1 || die "no virtual display"
printf '[kullanici]\nisim=MUSTERI\nsifre=MUSTERI3\nhatırla=1\n' >"$home/.config/varlent/ayar.ini"
export VARLENTA_SERVER=127.0.0.1:$port VARLENTA_DOWNLOAD_URL=$download VARLENTA_COMPUTER_ID=DEMO-3
export QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1

login() {  # log file; types Enter twice into the login dialog: user name, then password
    "$installed/varlenta-b2b" >"$work/$1" 2>&1 &
    client=$!
    pids+=($client)
    local window
    wait_for 30 xdotool search --onlyvisible --name '^Giriş$' >/dev/null || die "no login dialog"
    window=$(xdotool search --onlyvisible --name '^Giriş$' | head -n 1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
    xdotool key Return
    sleep 0.3
    xdotool key Return
}
login client4.log
# The download and the setup's start end the program by themselves.
wait_for 60 sh -c "! kill -0 $client 2>/dev/null" || die "the version-$from_version client did not end"
wait "$client" || die "the version-$from_version client ended with an error"
wait_for 60 grep -qx "$next_version" "$installed/version" || die "the setup did not install version $next_version"
[ -f "$home/.local/share/VarlentaSetup.exe" ] || die "the download was not saved in the data folder"

step "started again: version $next_version logs in"
login client5.log
wait_for 30 xdotool search --onlyvisible --name '^Varlenta B2B Programı$' >/dev/null ||
    die "version $next_version did not log in"
kill "$client"
echo "update from version $from_version to $next_version: fine"
