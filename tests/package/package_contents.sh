#!/usr/bin/env bash
# The Debian packages hold what the dealer installs and pass lintian; the setup installs for one
# user without root, with "/silent" asks nothing, replaces the installed version and leaves the
# settings file alone.
# Usage: package_contents.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
has() {  # listing, path
    grep -qE "[ ]\.$2( ->.*)?\$" <<<"$1" || fail "$2 missing from the package"
}

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >/dev/null)
server=$(ls "$work"/cpack/varlenta-server_*.deb)
client=$(ls "$work"/cpack/varlenta-b2b_*.deb)

listing=$(dpkg-deb -c "$server")
for path in /usr/bin/varlenta-server /usr/bin/varlenta-call /usr/bin/varlenta-admin \
    /usr/libexec/varlenta/varlenta-server-start /lib/systemd/system/varlenta-server.service \
    /etc/varlenta/varlenta-server.conf /usr/share/doc/varlenta-server/copyright \
    /usr/share/doc/varlenta-server/operations.md; do
    has "$listing" "$path"
done
dpkg-deb -x "$server" "$work/server"
dpkg-deb -e "$server" "$work/server-control"
grep -qx /etc/varlenta/varlenta-server.conf "$work/server-control/conffiles" || fail "settings not a conffile"
unit=$work/server/lib/systemd/system/varlenta-server.service
for line in User=varlenta NoNewPrivileges=yes PrivateTmp=yes ProtectSystem=strict \
    ReadWritePaths=/var/lib/varlenta EnvironmentFile=/etc/varlenta/varlenta-server.conf; do
    grep -qx "$line" "$unit" || fail "service lacks $line"
done
depends=$(dpkg-deb -f "$server" Depends)
for package in adduser libqt6sql6-sqlite libqt6core6; do
    [[ $depends == *"$package"* ]] || fail "server does not depend on $package: $depends"
done

# The service's start line from the settings file: the options set, no demo data, nothing empty.
args=$(env -i VARLENTA_LISTEN=127.0.0.1:9999 VARLENTA_DATABASE=sqlite:/x.sqlite VARLENTA_SMTP= \
    VARLENTA_OPTIONS="--workers 2" PATH=/usr/bin:/bin \
    sh -c "sed 's|^exec /usr/bin/varlenta-server|exec printf \"<%s>\"|' $work/server/usr/libexec/varlenta/varlenta-server-start | sh")
[ "$args" = "<--demo-data><0><--listen><127.0.0.1:9999><--database><sqlite:/x.sqlite><--workers><2>" ] ||
    fail "start line: $args"

listing=$(dpkg-deb -c "$client")
for path in /usr/lib/varlenta-b2b/varlenta-b2b /usr/bin/varlenta-b2b \
    /usr/share/applications/varlenta-b2b.desktop /usr/share/icons/hicolor/scalable/apps/varlenta-b2b.svg; do
    has "$listing" "$path"
done
grep -qE '\./usr/bin/varlenta-b2b -> \.\./lib/varlenta-b2b/varlenta-b2b$' <<<"$listing" ||
    fail "/usr/bin/varlenta-b2b does not lead to the program"
[[ $(dpkg-deb -f "$client" Depends) == *libqt6widgets6* ]] || fail "client does not depend on Qt Widgets"

lintian_out=$(lintian --fail-on error --no-tag-display-limit "$server" "$client" 2>&1) ||
    fail "lintian reports errors:"$'\n'"$lintian_out"
grep -q '^E:' <<<"$lintian_out" && fail "lintian: $lintian_out"

# The setup, installed twice into a home of its own.
version=$(sed -n 's/^VARLENTA_PROGRAM_VERSION:STRING=//p' "$build/CMakeCache.txt")
setup=$work/VarlentaSetup.exe
"$source_dir/scripts/make-setup.sh" "$build/src/client/varlenta-b2b" "$version" "$setup" >/dev/null
home=$work/home
mkdir -p "$home/.config/varlent"
printf '[Ayarlar]\nisim=DEMO\n' >"$home/.config/varlent/ayar.ini"
cp "$home/.config/varlent/ayar.ini" "$work/ayar.before"
run_setup() {
    env -i HOME="$home" PATH=/usr/bin:/bin TMPDIR="$work" "$setup" /silent </dev/null
}
run_setup >"$work/setup1.log" 2>&1 || fail "setup: $(cat "$work/setup1.log")"
echo stale >"$home/.local/share/varlenta-b2b/left-over"
run_setup >"$work/setup2.log" 2>&1 || fail "second setup: $(cat "$work/setup2.log")"

program=$home/.local/share/varlenta-b2b
[ -x "$program/varlenta-b2b" ] || fail "program not installed"
[ ! -e "$program/left-over" ] || fail "the installed version was not replaced"
[ "$(cat "$program/version")" = "$version" ] || fail "installed version $(cat "$program/version")"
ls -a "$home/.local/share" | grep -q '^\.varlenta-b2b\.' && fail "setup left its staging folders"
[ "$(readlink "$home/.local/bin/varlenta-b2b")" = "$program/varlenta-b2b" ] || fail "no command link"
[ -f "$home/.local/share/icons/hicolor/scalable/apps/varlenta-b2b.svg" ] || fail "icon missing"
entry=$home/.local/share/applications/varlenta-b2b.desktop
grep -qx 'Name=Varlenta B2B' "$entry" || fail "menu entry name"
grep -qx 'Icon=varlenta-b2b' "$entry" || fail "menu entry icon"
grep -qx "Exec=\"$program/varlenta-b2b\"" "$entry" || fail "menu entry command: $(grep ^Exec "$entry")"
cmp -s "$work/ayar.before" "$home/.config/varlent/ayar.ini" || fail "settings file changed"
# The installed program finds every library it needs.
ldd "$program/varlenta-b2b" | grep -q 'not found' && fail "installed program misses libraries"

[ $failures -eq 0 ] || exit 1
echo "packages and setup: fine"
