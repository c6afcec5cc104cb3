#!/usr/bin/env bash
# scripts/preparar-servidor.sh on a throwaway Debian cluster of its own: its settings under a
# temporary PG_CLUSTER_CONF_ROOT, its data, log and socket in a temporary folder, a free port
# that is not 5432. The role and database are made on that port; the office enters only over
# TLS; no password reaches a command line, the server's log or a file others read; the nightly
# copy, run as an unprivileged user, keeps whole dumps only and says so in the system log (or,
# without one, beside the copies); a copy restores into a new database without a second nightly
# copy and without touching the server; running again adds nothing.
# Needs root (the script's own rule) and PostgreSQL 15 with postgresql-common: skips (77)
# without them. Everything it starts is stopped and removed at the end.
#   bash tests/scripts/preparar_servidor_test.sh <path of preparar-servidor.sh>
set -euo pipefail
script=$(realpath "$1")
PGBIN=/usr/lib/postgresql/15/bin
[ "$(id -u)" -eq 0 ] || { echo "hace falta root para crear un grupo de PostgreSQL"; exit 77; }
for b in "$PGBIN/initdb" "$PGBIN/psql" pg_createcluster pg_ctlcluster openssl setpriv runuser; do
  command -v "$b" >/dev/null || { echo "falta $b"; exit 77; }
done

tmp=$(mktemp -d /tmp/tv_prep.XXXXXX)
chmod 755 "$tmp"
export PG_CLUSTER_CONF_ROOT=$tmp/etc
grupo=tvprueba
sock=$tmp/sock
datos=$tmp/datos
limpiar() {
  if [ -f "$datos/postmaster.pid" ]; then
    runuser -u postgres -- "$PGBIN/pg_ctl" -D "$datos" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$tmp"
}
trap limpiar EXIT
trap 'exit 130' INT TERM HUP
mkdir -p "$sock" "$PG_CLUSTER_CONF_ROOT" "$tmp/bin"
chown postgres: "$sock"
touch "$tmp/pg.log" && chown postgres: "$tmp/pg.log"

# A port nothing uses, never the default one.
puerto=
for _ in $(seq 1 100); do
  p=$((20000 + RANDOM % 30000))
  if [ ! -e "$sock/.s.PGSQL.$p" ] && ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
    puerto=$p
    break
  fi
done
[ -n "$puerto" ] || { echo "no hay un puerto libre"; exit 1; }
pg_createcluster 15 "$grupo" -p "$puerto" -d "$datos" -s "$sock" -l "$tmp/pg.log" >"$tmp/crear.log" 2>&1 ||
  { cat "$tmp/crear.log"; exit 1; }
conf=$PG_CLUSTER_CONF_ROOT/15/$grupo
# Only what the script adds lets a role in with a password; the server logs every statement.
printf 'local all postgres peer\nlocal all all peer\n' >"$conf/pg_hba.conf"
printf "log_statement = 'all'\nlog_min_error_statement = 'error'\nfsync = off\nsynchronous_commit = off\n" >>"$conf/postgresql.conf"
pg_ctlcluster 15 "$grupo" start
openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -days 2 \
  -keyout "$tmp/tls.key" -out "$tmp/tls.crt" >/dev/null 2>&1
chown postgres: "$tmp/tls.key" "$tmp/tls.crt"
chmod 600 "$tmp/tls.key"

# Every process the script starts as postgres goes through runuser: its command lines are kept.
cat >"$tmp/bin/runuser" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$tmp/ordenes.txt"
exec /usr/sbin/runuser "\$@"
EOF
# The system log, as the copy leaves it: a socket stands for /dev/log, which logger (this one)
# then takes; without one the copy writes beside the copies.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM).bind(sys.argv[1])' "$tmp/log.sock"
socket_registro=$tmp/log.sock
cat >"$tmp/bin/logger" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$tmp/registro.txt"
EOF
chmod 755 "$tmp/bin/runuser" "$tmp/bin/logger"
touch "$tmp/registro.txt" && chmod 666 "$tmp/registro.txt"

fallas=0
falla() { echo "FALLA: $*"; fallas=$((fallas + 1)); }
rol=tallivar_prueba
base=libros
copia=${base}_copia
# Text that psql, a password file and the shell each read in their own way.
clave=$'Cl\'ave \\ de:prueba $1 -v'
admin() { runuser -u postgres -- "$PGBIN/psql" -X -q -tA -v ON_ERROR_STOP=1 -h "$sock" -p "$puerto" "$@"; }
como_rol() { PGPASSWORD=$clave "$PGBIN/psql" -X -q -tA -v ON_ERROR_STOP=1 -d "host=$sock port=$puerto user=$rol dbname=$1" -c "$2"; }
preparar() {
  PATH="$tmp/bin:$PATH" bash "$script" --cluster "15/$grupo" --rol "$rol" --base "$base" \
    --red 127.0.0.1/32 --escuchar 127.0.0.1 --certificado "$tmp/tls.crt" --llave-certificado "$tmp/tls.key" \
    --carpeta-copias "$tmp/copias" --dias 2 --hora 3:05 --usuario-copias nobody \
    --archivo-cron "$tmp/cron.d/tallivar-copia-$base" --orden-copia "$tmp/sbin/copia-$base" \
    --archivo-claves "$tmp/claves/copia.pgpass" "$@"
}

TALLIVAR_CLAVE=$clave preparar >"$tmp/primera.log" 2>&1 || { cat "$tmp/primera.log"; exit 1; }
grep -q "Servidor reiniciado" "$tmp/primera.log" || falla "no reinició el grupo para escuchar en la red"

# Made on the cluster's own port: the role, and its database in UTF8.
[ "$(admin -c "select pg_get_userbyid(datdba) || ' ' || pg_encoding_to_char(encoding) from pg_database where datname='$base'")" = "$rol UTF8" ] ||
  falla "la base no está en el puerto $puerto, o no es del usuario, o no es UTF8"
grep -E "psql|pg_restore" "$tmp/ordenes.txt" | grep -qv -- "-p $puerto" && falla "una conexión del guion no fue al puerto $puerto"
# Over the network: TLS with the password; neither plain text nor another password.
red() { PGPASSWORD=$1 "$PGBIN/psql" -X -tA -d "host=127.0.0.1 port=$puerto user=$rol dbname=$base sslmode=$2" -c "$3"; }
[ "$(red "$clave" require 'select ssl from pg_stat_ssl where pid = pg_backend_pid()')" = t ] ||
  falla "el usuario no entra por la red con TLS"
if red "$clave" disable 'select 1' >/dev/null 2>&1; then falla "se entra por la red sin cifrar"; fi
if red 'otra clave' require 'select 1' >/dev/null 2>&1; then falla "se entra con otra clave"; fi
primera=$(grep -v '^[[:space:]]*\(#\|$\)' "$conf/pg_hba.conf" | head -n 1)
[ "$primera" = "hostssl $base $rol 127.0.0.1/32 scram-sha-256" ] || falla "la línea de la red no va primero: $primera"

# The books' schema with its Spanish collation, for the copies.
como_rol "$base" "create schema libros; create collation libros.es (provider = icu, locale = 'es');
  create table libros.t (n varchar(10)); insert into libros.t values ('ñu'), ('nube'), ('oso')" >/dev/null ||
  falla "el usuario no crea sus libros en la base"

# The nightly copy's files: the cron line, a command with the port and no password, the
# password file of the copies' user alone.
orden=$tmp/sbin/copia-$base
cron=$(grep -v '^\(#\|[A-Z]*=\)' "$tmp/cron.d/tallivar-copia-$base")
[ "$cron" = "5 3 * * * nobody $orden" ] || falla "línea de cron: $cron"
[ "$(stat -c %a "$orden")" = 755 ] || falla "la orden de la copia tiene modo $(stat -c %a "$orden")"
grep -q "port=$puerto" "$orden" || falla "la orden de la copia no lleva el puerto"
[ "$(stat -c '%a %U' "$tmp/claves/copia.pgpass")" = "600 nobody" ] ||
  falla "el archivo de claves es $(stat -c '%a %U' "$tmp/claves/copia.pgpass")"
[ "$(stat -c '%a %U' "$tmp/copias")" = "700 nobody" ] || falla "la carpeta de copias es $(stat -c '%a %U' "$tmp/copias")"
# The password only in that file: not on a command line, in the server's log, nor anywhere else.
for f in "$tmp/ordenes.txt" "$tmp/pg.log" "$tmp/primera.log" "$orden" "$tmp/cron.d/tallivar-copia-$base" \
  "$conf/postgresql.conf" "$conf/pg_hba.conf"; do
  # (in SQL its quote is doubled: look for a part without it too)
  if grep -qF -e "$clave" -e "de:prueba" "$f"; then falla "la clave está en $f"; fi
done

# The copy, as its unprivileged user, three days in a row: the last two whole dumps, its own,
# and nothing of a copy cut off before.
mkdir -p "$tmp/fecha"
copiar() {
  printf '#!/bin/sh\nexec /bin/date -d %s "$@"\n' "$1" >"$tmp/fecha/date"
  chmod 755 "$tmp/fecha/date"
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env PATH="$tmp/bin:$tmp/fecha:/usr/sbin:/usr/bin:/sbin:/bin" TALLIVAR_SOCKET_REGISTRO="$socket_registro" \
    "$orden" 2>>"$tmp/copia.err"
}
touch "$tmp/copias/$base-2026-02-27.dump.parcial"   # a copy cut off one night
for d in 2026-03-01 2026-03-02 2026-03-03; do
  copiar "$d" || falla "la copia del $d falló: $(cat "$tmp/copia.err")"
done
[ "$(ls "$tmp/copias" | tr '\n' ' ')" = "$base-2026-03-02.dump $base-2026-03-03.dump " ] ||
  falla "copias guardadas: $(ls "$tmp/copias" | tr '\n' ' ')"
dump=$tmp/copias/$base-2026-03-03.dump
[ "$(stat -c '%a %U' "$dump")" = "600 nobody" ] || falla "la copia es $(stat -c '%a %U' "$dump")"
"$PGBIN/pg_restore" -l "$dump" | grep -q "TABLE libros t" || falla "la copia no tiene los libros"
[ "$(grep -c "user.info.*$base-2026-03-0[123].dump" "$tmp/registro.txt")" = 3 ] ||
  falla "el registro no dice las copias hechas: $(cat "$tmp/registro.txt")"

# A copy that fails (a schema the books' user may not read) leaves no file and says so, with
# pg_dump's error rather than the line after it; with no system log, in a file beside the copies.
admin -d "$base" -c "create schema ajeno; create table ajeno.t (x int)"
if copiar 2026-03-04; then falla "la copia que falló dijo que salió bien"; fi
[ "$(ls -A "$tmp/copias" | tr '\n' ' ')" = "$base-2026-03-02.dump $base-2026-03-03.dump " ] ||
  falla "la copia que falló dejó: $(ls -A "$tmp/copias" | tr '\n' ' ')"
grep -q "user.err.*falló.*permission denied" "$tmp/registro.txt" ||
  falla "el registro no dice que la copia falló, con el error de pg_dump: $(cat "$tmp/registro.txt")"
socket_registro=$tmp/no-hay-registro
: >"$tmp/registro.txt"
if copiar 2026-03-04; then falla "la copia que falló dijo que salió bien"; fi
[ ! -s "$tmp/registro.txt" ] || falla "sin registro del sistema se llamó a logger"
registro_copias=$tmp/copias/tallivar-copia.log
grep -q "user.err.*falló.*permission denied" "$registro_copias" 2>/dev/null ||
  falla "sin registro del sistema la falla no quedó junto a las copias: $(cat "$registro_copias" 2>&1)"
if grep -q "Query was" "$registro_copias" 2>/dev/null; then falla "el registro cita la línea que sigue al error"; fi
[ "$(stat -c %U "$registro_copias")" = nobody ] || falla "el registro junto a las copias es de $(stat -c %U "$registro_copias")"
admin -d "$base" -c "set client_min_messages = warning" -c "drop schema ajeno cascade"

# Restored into a new database with the line the script printed, word for word: the books as
# they were, owned by the role; no second copy; the server listening where it did (one
# address), with the same access lines and settings, never restarted.
impresa=$(grep -A 1 "^Para restaurar una copia nocturna" "$tmp/primera.log" | tail -n 1)
[[ "$impresa" == *"--base $copia --restaurar $tmp/copias/$base-AAAA-MM-DD.dump" ]] ||
  falla "la línea para restaurar es: $impresa"
read -r -a impresa <<<"${impresa//$tmp\/copias\/$base-AAAA-MM-DD.dump/$dump}"
cp "$conf/pg_hba.conf" "$tmp/hba.antes"
cp "$conf/postgresql.conf" "$tmp/conf.antes"
arranque=$(admin -c 'select pg_postmaster_start_time()')
(cd "$(dirname "$script")" && PATH="$tmp/bin:$PATH" "${impresa[@]}") >"$tmp/restaurar.log" 2>&1 ||
  { cat "$tmp/restaurar.log"; exit 1; }
[ "$(admin -c 'show listen_addresses')" = 127.0.0.1 ] || falla "tras restaurar escucha en $(admin -c 'show listen_addresses')"
[ "$(admin -c 'select pg_postmaster_start_time()')" = "$arranque" ] || falla "restaurar reinició el servidor"
cmp -s "$tmp/hba.antes" "$conf/pg_hba.conf" || falla "restaurar cambió $conf/pg_hba.conf"
cmp -s "$tmp/conf.antes" "$conf/postgresql.conf" || falla "restaurar cambió $conf/postgresql.conf"
[ "$(admin -d "$copia" -c 'select string_agg(n, $$,$$ order by n collate libros.es) from libros.t')" = "nube,ñu,oso" ] ||
  falla "la base restaurada no tiene los libros en su orden"
[ "$(admin -d "$copia" -c "select tableowner from pg_tables where schemaname = 'libros'")" = "$rol" ] ||
  falla "las tablas restauradas no son del usuario"
[ ! -e "$tmp/cron.d/tallivar-copia-$copia" ] || falla "la base restaurada tiene copia nocturna"
# Into a database that exists: refused, and it is left as it was.
admin -d "$copia" -c "insert into libros.t values ('pez')" >/dev/null
if preparar --base "$copia" --restaurar "$dump" >"$tmp/otra.log" 2>&1; then falla "restauró sobre una base que existe"; fi
[ "$(admin -d "$copia" -c 'select count(*) from libros.t')" = 4 ] || falla "la base que existía cambió"

# Again, without a password: nothing twice, the same nightly copy.
cp "$tmp/cron.d/tallivar-copia-$base" "$tmp/cron.antes"
preparar >"$tmp/segunda.log" 2>&1 || { cat "$tmp/segunda.log"; exit 1; }
[ "$(ls "$tmp/cron.d")" = "tallivar-copia-$base" ] && [ "$(ls "$tmp/sbin")" = "copia-$base" ] ||
  falla "copias programadas: $(ls "$tmp/cron.d" "$tmp/sbin" | tr '\n' ' ')"
cmp -s "$tmp/cron.antes" "$tmp/cron.d/tallivar-copia-$base" || falla "la segunda vez cambió la copia programada"
for l in "hostssl $base $rol 127.0.0.1/32 scram-sha-256" "local $base $rol scram-sha-256"; do
  n=$(grep -cxF "$l" "$conf/pg_hba.conf" || true)
  [ "$n" = 1 ] || falla "la línea \"$l\" está $n veces"
done
[ "$(grep -c "^ssl = on" "$conf/postgresql.conf")" = 1 ] || falla "ssl activo más de una vez"
[ "$(grep -c "^listen_addresses" "$conf/postgresql.conf")" = 1 ] || falla "listen_addresses activo más de una vez"
[ "$(admin -c "select setting from pg_file_settings where name = 'tcp_keepalives_idle' and applied")" = 60 ] ||
  falla "el servidor no vigila las conexiones calladas"
[ "$(grep -c "^tcp_keepalives_idle" "$conf/postgresql.conf")" = 1 ] || falla "tcp_keepalives_idle activo más de una vez"
copiar 2026-03-05 || falla "la copia no sigue tras correr otra vez el guion: $(cat "$tmp/copia.err")"
# The copy made by postgres itself enters by the socket as postgres: no password file at all.
otra=${base}_otra
preparar --base "$otra" --usuario-copias postgres --carpeta-copias "$tmp/copias-postgres" --archivo-cron "$tmp/cron.d/tallivar-copia-$otra" \
  --orden-copia "$tmp/sbin/copia-$otra" --archivo-claves "$tmp/claves/copia-$otra.pgpass" >"$tmp/otra.log" 2>&1 ||
  { cat "$tmp/otra.log"; exit 1; }
[ ! -e "$tmp/claves/copia-$otra.pgpass" ] || falla "la copia de postgres tiene archivo de claves"
setpriv --reuid=postgres --regid=postgres --clear-groups env PATH="$tmp/bin:/usr/sbin:/usr/bin:/sbin:/bin" \
  "$tmp/sbin/copia-$otra" 2>>"$tmp/copia.err" || falla "la copia de postgres falló: $(cat "$tmp/copia.err")"
[ -s "$tmp/copias-postgres/$otra-$(date +%F).dump" ] || falla "la copia de postgres no está"
# On a trusted network, a plain line in place of the encrypted one.
preparar --base "$otra" --usuario-copias postgres --carpeta-copias "$tmp/copias-postgres" --sin-tls \
  --archivo-cron "$tmp/cron.d/tallivar-copia-$otra" --orden-copia "$tmp/sbin/copia-$otra" >"$tmp/sin-tls.log" 2>&1 ||
  { cat "$tmp/sin-tls.log"; exit 1; }
[ "$(grep -c " $otra $rol " "$conf/pg_hba.conf")" = 1 ] && grep -qxF "host $otra $rol 127.0.0.1/32 scram-sha-256" "$conf/pg_hba.conf" ||
  falla "sin TLS, las líneas de $otra son: $(grep " $otra " "$conf/pg_hba.conf" | tr '\n' ';')"
[ "$(PGPASSWORD=$clave "$PGBIN/psql" -X -tA -d "host=127.0.0.1 port=$puerto user=$rol dbname=$otra sslmode=disable" -c 'select 1')" = 1 ] ||
  falla "sin TLS no se entra sin cifrar"
# A password on the command line is refused before anything is done.
if preparar --clave "$clave" >"$tmp/clave.log" 2>&1; then falla "aceptó --clave"; fi
grep -q TALLIVAR_CLAVE "$tmp/clave.log" || falla "al rechazar --clave no dice cómo dar la clave"

[ "$fallas" -eq 0 ] || exit 1
echo "bien"
