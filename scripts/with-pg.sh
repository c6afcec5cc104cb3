#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL 15 cluster: a temporary folder, a unix socket
# only (no TCP), stopped and removed when the command ends, whatever way it ends. The command
# finds the server through TALLIVAR_TEST_PG (a libpq connection string, as the superuser
# "postgres", who needs no password; other roles log in with scram-sha-256 passwords).
#   bash scripts/with-pg.sh <command> [args...]
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
if [ ! -x "$PGBIN/initdb" ]; then
  echo "with-pg: falta PostgreSQL 15 ($PGBIN/initdb)" >&2
  exit 2
fi

dir=$(mktemp -d /tmp/tv_pg.XXXXXX)
chmod 755 "$dir"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$dir"
  as_owner=(runuser -u postgres --)
fi

stop() {
  "${as_owner[@]}" "$PGBIN/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM HUP

"${as_owner[@]}" "$PGBIN/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
# The superuser the tests connect as needs no password; every other role must give its own, so
# a test can try a wrong one.
cat >"$dir/data/pg_hba.conf" <<EOF
local all postgres trust
local all all scram-sha-256
EOF
cat >>"$dir/data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$dir'
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
"${as_owner[@]}" "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }

export TALLIVAR_TEST_PG="host=$dir port=5432 user=postgres dbname=postgres"
"$@"
