#!/usr/bin/env bash
# Makes the workstation setup VarlentaSetup.exe: a self-extracting archive (makeself) of the
# client program, its browser module, the menu entry and icon, and the installer script
# packaging/client/setup.sh, which runs when the setup is started.
# Usage: scripts/make-setup.sh PROGRAM VERSION OUTPUT
#   PROGRAM   the built varlenta-b2b (its browser module is taken from beside it when there)
#   VERSION   the program version the setup carries (the client's version build setting)
#   OUTPUT    the setup to write, e.g. dist/VarlentaSetup.exe
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

[ $# -eq 3 ] || { sed -n '2,9p' "$0" >&2; exit 2; }
program=$1 version=$2 output=$3
[ -x "$program" ] || { echo "make-setup.sh: no program at $program" >&2; exit 1; }
command -v makeself >/dev/null || { echo "make-setup.sh: makeself is missing (scripts/install-deps.sh)" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/program"
install -m 0755 --strip "$program" "$stage/program/varlenta-b2b"
module=$(dirname "$program")/libvarlenta_browser.so
[ -f "$module" ] && install -m 0644 --strip "$module" "$stage/program/libvarlenta_browser.so"
install -m 0755 "$root/packaging/client/setup.sh" "$stage/setup.sh"
install -m 0644 "$root/packaging/client/varlenta-b2b.desktop" "$root/packaging/client/varlenta-b2b.svg" "$stage/"
echo "$version" >"$stage/version"

# Which Debian package brings each library the program needs, so the setup can name the missing
# ones on a workstation without them.
# (ldd names /lib or /usr/lib, dpkg knows one of them: ask for both.)
mapfile -t paths < <(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// {print $3}')
candidates=()
for path in "${paths[@]}"; do
    candidates+=("$path" "${path#/usr}" "/usr${path#/usr}")
done
{ dpkg -S "${candidates[@]}" 2>/dev/null || true; } |
    awk -F': ' '{n = split($2, p, "/"); split($1, q, ":"); print p[n], q[1]}' | sort -u >"$stage/libraries"

mkdir -p "$(dirname "$output")"
makeself --quiet --nox11 --noprogress --nomd5 --sha256 "$stage" "$output" "Varlenta B2B $version" ./setup.sh >/dev/null
echo "$output"
