#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6opengl6-dev
  qt6-svg-dev qt6-image-formats-plugins qt6-webengine-dev qt6-translations-l10n qt6-httpserver-dev qt6-websockets-dev
  libxlsxwriter-dev libsodium-dev libgl-dev libgtest-dev libbenchmark-dev
  postgresql postgresql-contrib fonts-dejavu-core poppler-utils python3 python3-openpyxl sqlite3 libsqlite3-dev
  lintian makeself xvfb xauth xdotool haproxy libcurl4-openssl-dev python3-aiosmtpd libssl-dev openssl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
