#!/usr/bin/env bash
# scripts/preparar-servidor.sh against the throwaway test cluster (TALLIVAR_TEST_PG): the role
# enters with its password, the database is there, a second run adds no line twice, and the
# nightly copy's command writes a dump that pg_restore reads. Skips (77) without a server.
#   bash tests/scripts/preparar_servidor_test.sh <path of preparar-servidor.sh>
set -euo pipefail
script=$1
if [ -z "${TALLIVAR_TEST_PG:-}" ]; then
  echo "sin TALLIVAR_TEST_PG: no hay servidor de pruebas"
  exit 77
fi
PGBIN=/usr/lib/postgresql/15/bin
# with-pg.sh keeps the cluster's data beside its socket.
sock=$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$TALLIVAR_TEST_PG")
datos=$sock/data
[ -f "$datos/pg_hba.conf" ] || { echo "no está $datos/pg_hba.conf"; exit 1; }

tmp=$(mktemp -d /tmp/tv_prep.XXXXXX)
sufijo=$$_$RANDOM
rol=tv_rol_$sufijo
base=tv_base_$sufijo
clave='Clave de prueba 1'
cp "$datos/pg_hba.conf" "$tmp/pg_hba.original"
cp "$datos/postgresql.conf" "$tmp/postgresql.conf"
admin() { "$PGBIN/psql" -X -q -tA -v ON_ERROR_STOP=1 -d "$TALLIVAR_TEST_PG" "$@"; }
limpiar() {
  cat "$tmp/pg_hba.original" >"$datos/pg_hba.conf"
  admin -c 'select pg_reload_conf()' >/dev/null || true
  admin -c "drop database if exists $base" >/dev/null 2>&1 || true
  admin -c "drop role if exists $rol" >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap limpiar EXIT
fallas=0
falla() { echo "FALLA: $*"; fallas=$((fallas + 1)); }

preparar() {
  bash "$script" --rol "$rol" --base "$base" --red 192.168.50.0/24 --local \
    --conexion "$TALLIVAR_TEST_PG" --pg-hba "$datos/pg_hba.conf" \
    --postgresql-conf "$tmp/postgresql.conf" --sin-reiniciar \
    --carpeta-copias "$tmp/copias" --dias 2 --hora 3:05 \
    --archivo-cron "$tmp/cron.d/tallivar-copia" --orden-copia "$tmp/sbin/copia" "$@"
}

preparar --clave "$clave" >"$tmp/primera.log" 2>&1 || { cat "$tmp/primera.log"; exit 1; }
# Again: same result, no line twice; without --clave the password stays.
preparar >"$tmp/segunda.log" 2>&1 || { cat "$tmp/segunda.log"; exit 1; }

# The role enters with its password over the socket (the --local line, ahead of "trust"),
# and not with another one.
como_rol() { PGPASSWORD=$1 "$PGBIN/psql" -X -tA -d "host=$sock port=5432 user=$rol dbname=$base" -c "$2"; }
[ "$(como_rol "$clave" 'select current_user')" = "$rol" ] || falla "el usuario no entra con su clave"
if como_rol 'otra clave' 'select 1' >/dev/null 2>&1; then falla "el usuario entra con otra clave"; fi
# It owns the database, in UTF8, and can create the books' schema with its Spanish collation.
[ "$(admin -c "select pg_get_userbyid(datdba) || ' ' || pg_encoding_to_char(encoding) from pg_database where datname='$base'")" = "$rol UTF8" ] ||
  falla "la base no es del usuario o no es UTF8"
como_rol "$clave" "create schema libros; create collation libros.es (provider = icu, locale = 'es');
  create table libros.t (n varchar(10)); insert into libros.t values ('ñu'), ('nube'), ('oso')" >/dev/null ||
  falla "el usuario no crea sus libros en la base"
[ "$(como_rol "$clave" 'select string_agg(n, $$,$$ order by n collate libros.es) from libros.t')" = "nube,ñu,oso" ] ||
  falla "el orden español no está"

# Each access line once, ahead of the other rules.
for l in "host $base $rol 192.168.50.0/24 scram-sha-256" "local $base $rol scram-sha-256"; do
  n=$(grep -cxF "$l" "$datos/pg_hba.conf" || true)
  [ "$n" = 1 ] || falla "la línea \"$l\" está $n veces"
done
primera=$(grep -v '^[[:space:]]*\(#\|$\)' "$datos/pg_hba.conf" | head -n 1)
[ "$primera" = "host $base $rol 192.168.50.0/24 scram-sha-256" ] || falla "las líneas no van primero: $primera"
# listen_addresses: one active line, the network's.
[ "$(grep -c "^listen_addresses" "$tmp/postgresql.conf")" = 1 ] || falla "listen_addresses activo más de una vez"
grep -q "^listen_addresses = '\*'" "$tmp/postgresql.conf" || falla "listen_addresses no escucha en la red"
grep -q "pg_ctlcluster 15 main restart" "$tmp/primera.log" || falla "no dice que falta reiniciar"

# The cron line: minute 5 of 03 h, as the copies' user, the copy command.
cron=$(grep -v '^\(#\|[A-Z]*=\)' "$tmp/cron.d/tallivar-copia")
read -r min hora dm mes ds usuario orden <<<"$cron"
[ "$min $hora $dm $mes $ds $usuario" = "5 3 * * * postgres" ] || falla "línea de cron: $cron"
[ "$orden" = "$tmp/sbin/copia" ] || falla "la orden de cron no es la copia: $orden"
# The command, run three days in a row (a shifted date), keeps the last two copies.
mkdir -p "$tmp/fecha"
for d in 2026-03-01 2026-03-02 2026-03-03; do
  printf '#!/bin/sh\nexec /bin/date -d %s "$@"\n' "$d" >"$tmp/fecha/date"
  chmod +x "$tmp/fecha/date"
  PATH="$tmp/fecha:$PATH" "$orden" || falla "la copia del $d falló"
done
ls "$tmp/copias" >"$tmp/copias.txt"
[ "$(cat "$tmp/copias.txt")" = "$(printf '%s\n' "$base-2026-03-02.dump" "$base-2026-03-03.dump")" ] ||
  falla "copias guardadas: $(tr '\n' ' ' <"$tmp/copias.txt")"
"$PGBIN/pg_restore" -l "$tmp/copias/$base-2026-03-03.dump" | grep -q "TABLE libros t" ||
  falla "la copia no tiene los libros"

[ "$fallas" -eq 0 ] || exit 1
echo "bien"
