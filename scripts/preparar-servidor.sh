#!/usr/bin/env bash
# Prepares a Debian PostgreSQL 15 server once for an office's server books: a login role with
# its password, a database it owns, the office network's line in pg_hba.conf, listening on the
# network, and a nightly dump of the database. Safe to run again: nothing is added twice.
# The user-facing text is Spanish, like the rest of the program.
set -euo pipefail

PGBIN=/usr/lib/postgresql/15/bin
rol=tallivar
base=contabilidad
red=
clave=
clave_dada=0
cluster=15/main
hba=
conf=
conexion=
escuchar='*'
linea_local=0
reiniciar=1
copias=/var/backups/tallivar
dias=14
hora=02:30
usuario_copias=postgres
cron=
orden=

ayuda() {
  cat <<'EOF'
Uso: preparar-servidor.sh --red RED [opciones]

Prepara una sola vez un servidor PostgreSQL 15 de Debian para guardar en él las
contabilidades de una oficina: crea el usuario y la base de datos, deja entrar a los
computadores de la red de la oficina, hace que el servidor escuche en la red y programa una
copia de seguridad de la base cada noche. Se corre como root en el servidor. Correrlo otra
vez no repite nada: solo cambia la clave si se da otra.

  --red RED              red de la oficina, p. ej. 192.168.1.0/24 (obligatoria)
  --rol NOMBRE           usuario con el que entran los computadores (tallivar)
  --clave CLAVE          clave de ese usuario (si falta, se pregunta; si el usuario ya
                         existe y no se da, se conserva la que tiene)
  --base NOMBRE          base de datos de la oficina (contabilidad)
  --escuchar DIRECCIONES direcciones en que escucha el servidor (*: todas)
  --local                deja entrar también por el socket local con la clave
  --carpeta-copias RUTA  carpeta de las copias nocturnas (/var/backups/tallivar)
  --dias N               copias que se conservan, una por día (14)
  --hora HH:MM           hora de la copia nocturna (02:30)
  --usuario-copias U     usuario del sistema que hace la copia (postgres)

Para casos especiales y pruebas:
  --cluster VERSION/NOMBRE  grupo de PostgreSQL de Debian (15/main)
  --pg-hba RUTA          archivo pg_hba.conf (el del grupo)
  --postgresql-conf RUTA archivo postgresql.conf (el del grupo)
  --conexion CADENA      conexión de administrador de libpq (si falta: el usuario
                         postgres por el socket local)
  --sin-reiniciar        no reinicia el servidor aunque cambien las direcciones
  --archivo-cron RUTA    archivo de cron de la copia (/etc/cron.d/tallivar-copia-BASE)
  --orden-copia RUTA     orden que hace la copia (/usr/local/sbin/tallivar-copia-BASE)
  --ayuda                muestra esta ayuda

Después, en cada computador: Contabilidad en un servidor (servidor, puerto, base de datos,
usuario y clave).
EOF
}

falla() {
  echo "preparar-servidor: $*" >&2
  exit 1
}

valor() {
  [ $# -ge 2 ] || falla "falta el valor de $1"
  printf '%s' "$2"
}

while [ $# -gt 0 ]; do
  case "$1" in
    --ayuda | -h) ayuda; exit 0 ;;
    --red) red=$(valor "$@"); shift 2 ;;
    --rol) rol=$(valor "$@"); shift 2 ;;
    --clave) clave=$(valor "$@"); clave_dada=1; shift 2 ;;
    --base) base=$(valor "$@"); shift 2 ;;
    --escuchar) escuchar=$(valor "$@"); shift 2 ;;
    --local) linea_local=1; shift ;;
    --carpeta-copias) copias=$(valor "$@"); shift 2 ;;
    --dias) dias=$(valor "$@"); shift 2 ;;
    --hora) hora=$(valor "$@"); shift 2 ;;
    --usuario-copias) usuario_copias=$(valor "$@"); shift 2 ;;
    --cluster) cluster=$(valor "$@"); shift 2 ;;
    --pg-hba) hba=$(valor "$@"); shift 2 ;;
    --postgresql-conf) conf=$(valor "$@"); shift 2 ;;
    --conexion) conexion=$(valor "$@"); shift 2 ;;
    --sin-reiniciar) reiniciar=0; shift ;;
    --archivo-cron) cron=$(valor "$@"); shift 2 ;;
    --orden-copia) orden=$(valor "$@"); shift 2 ;;
    *) falla "opción desconocida: $1 (vea --ayuda)" ;;
  esac
done

# Names go unquoted into pg_hba.conf, the cron file's name and file names: keep them plain.
nombre_valido() { [[ "$1" =~ ^[a-z_][a-z0-9_]{0,62}$ ]]; }
nombre_valido "$rol" || falla "el usuario \"$rol\" debe ser de minúsculas, dígitos y _, y no empezar por un dígito"
nombre_valido "$base" || falla "la base \"$base\" debe ser de minúsculas, dígitos y _, y no empezar por un dígito"
[ "$rol" != postgres ] || falla "el usuario de las contabilidades no puede ser postgres"
[ -n "$red" ] || falla "falta la red de la oficina (--red, p. ej. 192.168.1.0/24)"
[[ "$red" =~ ^[0-9]{1,3}(\.[0-9]{1,3}){3}/[0-9]{1,2}$ || "$red" =~ ^[0-9A-Fa-f:]+/[0-9]{1,3}$ ]] ||
  falla "la red \"$red\" no tiene la forma dirección/bits (p. ej. 192.168.1.0/24)"
[[ "$dias" =~ ^[1-9][0-9]*$ ]] || falla "--dias debe ser un número mayor que cero"
[[ "$hora" =~ ^([01]?[0-9]|2[0-3]):([0-5][0-9])$ ]] || falla "--hora debe tener la forma HH:MM"
hh=$((10#${BASH_REMATCH[1]}))
mm=$((10#${BASH_REMATCH[2]}))
[[ "$escuchar" =~ ^[A-Za-z0-9.:*,\ _-]+$ ]] || falla "--escuchar no es una lista de direcciones"
[[ "$cluster" =~ ^([0-9]+)/([A-Za-z0-9_-]+)$ ]] || falla "--cluster debe tener la forma 15/main"
version=${BASH_REMATCH[1]}
grupo=${BASH_REMATCH[2]}
[ -n "$hba" ] || hba=/etc/postgresql/$version/$grupo/pg_hba.conf
[ -n "$conf" ] || conf=/etc/postgresql/$version/$grupo/postgresql.conf
[ -n "$cron" ] || cron=/etc/cron.d/tallivar-copia-${base//_/-}
[ -n "$orden" ] || orden=/usr/local/sbin/tallivar-copia-$base
[ -x "$PGBIN/psql" ] || falla "falta PostgreSQL 15 ($PGBIN/psql): instálelo con apt-get install postgresql-15"
[ -f "$hba" ] || falla "no existe $hba"
[ -f "$conf" ] || falla "no existe $conf"
if [ -z "$conexion" ] && [ "$(id -u)" -ne 0 ]; then
  falla "córralo como root (o dé --conexion)"
fi

# The administrator's connection: the given conninfo, or postgres over the local socket.
psql_admin() {
  if [ -n "$conexion" ]; then
    "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -d "$conexion" "$@"
  else
    (cd / && runuser -u postgres -- "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 "$@")
  fi
}
"$PGBIN/psql" --version >/dev/null
psql_admin -tA -c 'select 1' >/dev/null || falla "no se pudo entrar al servidor como administrador"

existe_rol=$(psql_admin -tA -v rol="$rol" <<'EOF'
select count(*) from pg_roles where rolname = :'rol';
EOF
)
if [ "$clave_dada" -eq 0 ] && [ "$existe_rol" = 0 ]; then
  [ -t 0 ] || falla "falta la clave del usuario $rol (--clave)"
  read -r -s -p "Clave para el usuario $rol: " clave; echo
  read -r -s -p "Repita la clave: " otra; echo
  [ "$clave" = "$otra" ] || falla "las claves no coinciden"
  clave_dada=1
fi
if [ "$clave_dada" -eq 1 ] && [ ${#clave} -lt 8 ]; then
  falla "la clave debe tener al menos 8 caracteres"
fi

# 1. The role. Its password goes as a psql variable, quoted by psql; the server keeps only
#    its SCRAM verifier.
if [ "$existe_rol" = 0 ]; then
  psql_admin -v rol="$rol" -v clave="$clave" <<'EOF'
set password_encryption = 'scram-sha-256';
create role :"rol" login password :'clave';
EOF
  echo "Usuario $rol creado."
elif [ "$clave_dada" -eq 1 ]; then
  psql_admin -v rol="$rol" -v clave="$clave" <<'EOF'
set password_encryption = 'scram-sha-256';
alter role :"rol" login password :'clave';
EOF
  echo "Usuario $rol: clave cambiada."
else
  echo "Usuario $rol: ya existía, conserva su clave."
fi

# 2. The database, owned by the role, in UTF8 (the books create an ICU collation "es").
existe_base=$(psql_admin -tA -v base="$base" <<'EOF'
select count(*) from pg_database where datname = :'base';
EOF
)
if [ "$existe_base" = 0 ]; then
  psql_admin -v base="$base" -v rol="$rol" <<'EOF'
create database :"base" owner :"rol" encoding 'UTF8' locale 'C.UTF-8' template template0;
EOF
  echo "Base de datos $base creada."
else
  codif=$(psql_admin -tA -v base="$base" <<'EOF'
select pg_encoding_to_char(encoding) from pg_database where datname = :'base';
EOF
)
  [ "$codif" = UTF8 ] || falla "la base $base ya existe con la codificación $codif; las contabilidades necesitan UTF8"
  psql_admin -v base="$base" -v rol="$rol" <<'EOF'
grant connect, create on database :"base" to :"rol";
EOF
  echo "Base de datos $base: ya existía; $rol puede crear en ella sus contabilidades."
fi

# 3. Who may enter: the office network (and, if asked, the local socket), with the password.
#    The lines go before the first rule, so no broader rule above them decides first.
lineas=("host $base $rol $red scram-sha-256")
[ "$linea_local" -eq 0 ] || lineas+=("local $base $rol scram-sha-256")
normal() { awk '{ $1 = $1; print }'; }
nuevas=()
for l in "${lineas[@]}"; do
  if ! sed 's/#.*//' "$hba" | normal | grep -qxF "$(printf '%s\n' "$l" | normal)"; then
    nuevas+=("$l")
  fi
done
if [ ${#nuevas[@]} -gt 0 ]; then
  tmp=$(mktemp)
  awk -v add="$(printf '%s\n' "${nuevas[@]}")" '
    !done && $0 !~ /^[ \t]*(#|$)/ { print "# Contabilidades de Tallivar"; print add; done = 1 }
    { print }
    END { if (!done) { print "# Contabilidades de Tallivar"; print add } }' "$hba" >"$tmp"
  cat "$tmp" >"$hba"   # in place: the file keeps its owner and mode
  rm -f "$tmp"
  echo "Acceso agregado en $hba:"
  printf '  %s\n' "${nuevas[@]}"
else
  echo "Acceso: las líneas ya estaban en $hba."
fi

# 4. Listening on the network. The last active listen_addresses line wins; it is commented
#    out and ours appended when it says something else.
actual=$(sed -n "s/^[ \t]*listen_addresses[ \t]*=[ \t]*'\([^']*\)'.*/\1/p" "$conf" | tail -n 1)
if [ "$actual" != "$escuchar" ] || ! grep -q "^[ \t]*listen_addresses" "$conf"; then
  tmp=$(mktemp)
  sed "s/^\([ \t]*listen_addresses[ \t]*=\)/#\1/" "$conf" >"$tmp"
  printf "listen_addresses = '%s'\t\t# Tallivar: los computadores de la oficina\n" "$escuchar" >>"$tmp"
  cat "$tmp" >"$conf"
  rm -f "$tmp"
  echo "El servidor escuchará en: $escuchar"
fi
psql_admin -tA -c 'select pg_reload_conf()' >/dev/null
echo "Configuración recargada."
escucha=$(psql_admin -tA -c 'show listen_addresses')
if [ "$escucha" != "$escuchar" ]; then
  if [ "$reiniciar" -eq 1 ]; then
    pg_ctlcluster "$version" "$grupo" restart
    escucha=$(psql_admin -tA -c 'show listen_addresses')
    if [ "$escucha" = "$escuchar" ]; then
      echo "Servidor reiniciado: escucha en la red."
    else
      # postgresql.auto.conf (ALTER SYSTEM) or a file in conf.d says otherwise, and wins.
      echo "Atención: tras reiniciar, el servidor escucha en \"$escucha\": otro archivo de configuración" \
        "(postgresql.auto.conf o conf.d) fija listen_addresses; corríjalo allí." >&2
    fi
  else
    echo "Falta reiniciar el servidor para que escuche en la red: pg_ctlcluster $version $grupo restart"
  fi
fi

# 5. The nightly copy: a dump of the database with the date in its name, keeping the last N.
mkdir -p "$copias"
if id -u "$usuario_copias" >/dev/null 2>&1 && [ "$(id -u)" -eq 0 ]; then
  chown "$usuario_copias": "$copias"
fi
chmod 700 "$copias"
destino_conexion="dbname=$base"
[ -z "$conexion" ] || destino_conexion="$conexion dbname=$base"
mkdir -p "$(dirname "$orden")"
{
  echo '#!/bin/bash'
  echo "# Copia nocturna de la base $base de las contabilidades (hecha por preparar-servidor.sh)."
  echo '# Se restaura en una base nueva: pg_restore -d BASE_NUEVA ARCHIVO (vea la ayuda del programa).'
  echo 'set -euo pipefail'
  printf 'carpeta=%q\n' "$copias"
  printf 'base=%q\n' "$base"
  printf 'dias=%q\n' "$dias"
  printf 'conexion=%q\n' "$destino_conexion"
  printf 'pg_dump=%q\n' "$PGBIN/pg_dump"
  cat <<'EOF'
umask 077
destino="$carpeta/$base-$(date +%F).dump"
# A copy that fails half way never takes the place of a whole one.
"$pg_dump" -Fc -f "$destino.parcial" -d "$conexion"
mv -f "$destino.parcial" "$destino"
ls -1 "$carpeta/$base"-????-??-??.dump | sort | head -n -"$dias" | while IFS= read -r vieja; do
  rm -f -- "$vieja"
done
EOF
} >"$orden"
chmod 755 "$orden"
mkdir -p "$(dirname "$cron")"
{
  echo "# Copia nocturna de la base $base de las contabilidades (hecha por preparar-servidor.sh)."
  echo 'SHELL=/bin/sh'
  echo 'PATH=/usr/sbin:/usr/bin:/sbin:/bin'
  echo "$mm $hh * * * $usuario_copias $orden"
} >"$cron"
chmod 644 "$cron"
printf 'Copia nocturna a las %02d:%02d en %s (se conservan %s), programada en %s.\n' \
  "$hh" "$mm" "$copias" "$dias" "$cron"

puerto=$(psql_admin -tA -c 'show port')
echo
echo "Listo. En cada computador, Contabilidad en un servidor:"
echo "  servidor: el nombre o la dirección de esta máquina; puerto: $puerto;"
echo "  base de datos: $base; usuario: $rol; y su clave."
