#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# --server: also PostgreSQL 15, for the tests that run the books on a throwaway server.
set -euo pipefail
server=0
[ "${1:-}" = "--server" ] && server=1
PKGS=(cmake g++ ninja-build pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
      libsqlite3-dev sqlite3 libwxgtk3.2-dev libcairo2-dev libpango1.0-dev libxlsxwriter-dev libsodium-dev libpq-dev
      fonts-dejavu-core xvfb xauth openbox x11-utils xdotool imagemagick poppler-utils xdg-utils wx3.2-i18n)
[ $server -eq 1 ] && PKGS+=(postgresql-15)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Instalando paquetes: ${missing[*]}"
if [ $server -eq 1 ]; then
  # The package would otherwise make and start a cluster of its own that nothing uses.
  $SUDO mkdir -p /etc/postgresql-common/createcluster.d
  echo "create_main_cluster = false" | $SUDO tee /etc/postgresql-common/createcluster.d/tallivar.conf >/dev/null
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
