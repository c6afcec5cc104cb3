#!/usr/bin/env bash
# Prepares a Debian PostgreSQL 15 cluster once for an office's server books: a login role with
# its password, a database it owns, the office network's line in pg_hba.conf (TLS unless told
# otherwise), listening on the network, and a nightly dump of the database; or, with
# --restaurar, a new database made from one of those dumps. Safe to run again: nothing is added
# twice. Every connection goes to the cluster's own port and socket. No password ever goes on a
# command line or into a file others can read. The user-facing text is Spanish.
set -euo pipefail
umask 022

PGBIN=/usr/lib/postgresql/15/bin
rol=tallivar
base=contabilidad
red=
cluster=15/main
puerto=
hba=
conf=
escuchar='*'
linea_local=0
reiniciar=1
copias=/var/backups/tallivar
dias=14
hora=02:30
usuario_copias=postgres
cron=
orden=
claves=
tls=1
certificado=
llave=
restaurar=
clave_de_entrada=0

ayuda() {
  cat <<'EOF'
Uso: preparar-servidor.sh --red RED [opciones]

Prepara una sola vez un servidor PostgreSQL 15 de Debian para guardar en él las
contabilidades de una oficina: crea el usuario y la base de datos, deja entrar a los
computadores de la red de la oficina por conexiones cifradas (TLS), hace que el servidor
escuche en la red y programa una copia de seguridad de la base cada noche. Se corre como
root en el servidor. Correrlo otra vez no repite nada: solo cambia la clave si se da otra.

La clave del usuario nunca va en la línea de órdenes (la verían los demás usuarios del
servidor): el guion la pregunta, o la toma de la variable de entorno TALLIVAR_CLAVE, o de
la entrada estándar con --clave-de-entrada. Si el usuario ya existe y no se da, conserva
la que tiene.

  --red RED              red de la oficina, p. ej. 192.168.1.0/24 (obligatoria)
  --rol NOMBRE           usuario con el que entran los computadores (tallivar)
  --clave-de-entrada     lee la clave de ese usuario de la entrada estándar (una línea)
  --base NOMBRE          base de datos de la oficina (contabilidad)
  --puerto N             puerto del servidor (el del grupo, en su postgresql.conf; si no
                         dice, 5432); lo usan el guion, la copia nocturna y la restauración
  --escuchar DIRECCIONES direcciones en que escucha el servidor (*: todas)
  --local                deja entrar también por el socket local con la clave
  --sin-tls              en una red de confianza: deja entrar sin cifrar (líneas "host"
                         en vez de "hostssl"); los computadores deben tener además
                         PGSSLMODE=prefer en su entorno
  --certificado RUTA     certificado TLS del servidor (si el servidor aún no tiene TLS:
                         /etc/ssl/certs/ssl-cert-snakeoil.pem, que se crea si falta)
  --llave-certificado RUTA  su llave privada (/etc/ssl/private/ssl-cert-snakeoil.key)
  --carpeta-copias RUTA  carpeta de las copias nocturnas (/var/backups/tallivar)
  --dias N               copias que se conservan, una por día (14)
  --hora HH:MM           hora de la copia nocturna (02:30)
  --usuario-copias U     usuario del sistema que hace la copia (postgres). Otro usuario
                         entra como el usuario de las contabilidades, con la clave en un
                         archivo de claves que solo él puede leer (--archivo-claves)
  --restaurar ARCHIVO    crea la base (--base, que no debe existir) con una copia
                         nocturna, sin programarle otra copia nocturna ni tocar la
                         configuración del servidor

Para casos especiales y pruebas:
  --cluster VERSION/NOMBRE  grupo de PostgreSQL de Debian (15/main; sus archivos en
                         /etc/postgresql o en PG_CLUSTER_CONF_ROOT)
  --pg-hba RUTA          archivo pg_hba.conf (el del grupo)
  --postgresql-conf RUTA archivo postgresql.conf (el del grupo)
  --sin-reiniciar        no reinicia el servidor aunque cambien las direcciones
  --archivo-cron RUTA    archivo de cron de la copia (/etc/cron.d/tallivar-copia-BASE)
  --orden-copia RUTA     orden que hace la copia (/usr/local/sbin/tallivar-copia-BASE)
  --archivo-claves RUTA  archivo de claves de la copia (/etc/tallivar/copia-BASE.pgpass)
  --ayuda                muestra esta ayuda

La copia nocturna deja en el registro del sistema (etiqueta tallivar-copia) si se hizo o
por qué falló; en un servidor sin registro del sistema (sin /dev/log), lo deja en el
archivo tallivar-copia.log de la carpeta de las copias. Una copia que falla no deja archivo.
--restaurar solo crea la base nueva con la copia: no cambia las direcciones en que
escucha el servidor, sus líneas de acceso ni lo reinicia.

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
    --clave | --clave=*)
      falla "la clave no se da en la línea de órdenes (la verían los demás usuarios del servidor):" \
        "désela en la variable TALLIVAR_CLAVE, por la entrada con --clave-de-entrada, o escríbala cuando el guion la pida" ;;
    --clave-de-entrada) clave_de_entrada=1; shift ;;
    --base) base=$(valor "$@"); shift 2 ;;
    --puerto) puerto=$(valor "$@"); shift 2 ;;
    --escuchar) escuchar=$(valor "$@"); shift 2 ;;
    --local) linea_local=1; shift ;;
    --sin-tls) tls=0; shift ;;
    --certificado) certificado=$(valor "$@"); shift 2 ;;
    --llave-certificado) llave=$(valor "$@"); shift 2 ;;
    --carpeta-copias) copias=$(valor "$@"); shift 2 ;;
    --dias) dias=$(valor "$@"); shift 2 ;;
    --hora) hora=$(valor "$@"); shift 2 ;;
    --usuario-copias) usuario_copias=$(valor "$@"); shift 2 ;;
    --restaurar) restaurar=$(valor "$@"); shift 2 ;;
    --cluster) cluster=$(valor "$@"); shift 2 ;;
    --pg-hba) hba=$(valor "$@"); shift 2 ;;
    --postgresql-conf) conf=$(valor "$@"); shift 2 ;;
    --sin-reiniciar) reiniciar=0; shift ;;
    --archivo-cron) cron=$(valor "$@"); shift 2 ;;
    --orden-copia) orden=$(valor "$@"); shift 2 ;;
    --archivo-claves) claves=$(valor "$@"); shift 2 ;;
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
confdir=${PG_CLUSTER_CONF_ROOT:-/etc/postgresql}/$version/$grupo
[ -n "$hba" ] || hba=$confdir/pg_hba.conf
[ -n "$conf" ] || conf=$confdir/postgresql.conf
[ -n "$cron" ] || cron=/etc/cron.d/tallivar-copia-${base//_/-}
[ -n "$orden" ] || orden=/usr/local/sbin/tallivar-copia-$base
[ -n "$claves" ] || claves=/etc/tallivar/copia-$base.pgpass
[ "$(id -u)" -eq 0 ] || falla "córralo como root"
[ -x "$PGBIN/psql" ] || falla "falta PostgreSQL 15 ($PGBIN/psql): instálelo con apt-get install postgresql-15"
[ -f "$hba" ] || falla "no existe $hba"
[ -f "$conf" ] || falla "no existe $conf"
id -u "$usuario_copias" >/dev/null 2>&1 || falla "no existe el usuario del sistema $usuario_copias (--usuario-copias)"
if [ -n "$restaurar" ]; then
  [ -f "$restaurar" ] && [ -r "$restaurar" ] || falla "no se puede leer la copia $restaurar"
  "$PGBIN/pg_restore" -l <"$restaurar" >/dev/null 2>&1 ||
    falla "$restaurar no es una copia entera de una base (pg_restore no la lee)"
fi

# The last active value of a setting in postgresql.conf, without its quotes.
valor_conf() {
  sed -n "s/^[ \t]*$1[ \t]*=[ \t]*\('[^']*'\|[^ \t#]*\).*/\1/p" "$conf" | tail -n 1 | sed "s/^'\(.*\)'\$/\1/"
}
# Comments out the setting's active lines and appends ours (the last line wins).
poner_conf() {
  local tmp
  tmp=$(mktemp)
  sed "s/^\([ \t]*$1[ \t]*=\)/#\1/" "$conf" >"$tmp"
  printf "%s = %s\t\t# Tallivar: %s\n" "$1" "$2" "$3" >>"$tmp"
  cat "$tmp" >"$conf"   # in place: the file keeps its owner and mode
  rm -f "$tmp"
}

# The cluster's own port and socket: every connection below goes there, never to another cluster.
if [ -z "$puerto" ]; then
  puerto=$(valor_conf port)
  [ -n "$puerto" ] || puerto=5432
fi
[[ "$puerto" =~ ^[1-9][0-9]{0,4}$ ]] && [ "$puerto" -le 65535 ] || falla "el puerto \"$puerto\" no es un número de puerto"
socket=$(valor_conf unix_socket_directories)
socket=${socket%%,*}
socket=${socket## }
[ -n "$socket" ] || socket=/var/run/postgresql
[[ "$socket" =~ ^/[^\'\\]*$ ]] || falla "unix_socket_directories de $conf no es una carpeta que se entienda: $socket"

# The administrator: postgres over the cluster's socket. Statements come on standard input.
psql_admin() {
  (cd / && runuser -u postgres -- "$PGBIN/psql" -X -q -h "$socket" -p "$puerto" -v ON_ERROR_STOP=1 "$@")
}
psql_admin -tA -c 'select 1' >/dev/null ||
  falla "no se pudo entrar como administrador al servidor del puerto $puerto (socket en $socket); ¿está encendido el grupo $cluster?"
# The server on that port must be the one whose files are changed here.
for f in "config_file:$conf" "hba_file:$hba"; do
  usa=$(psql_admin -tA -c "show ${f%%:*}")
  [ "$(realpath -m "$usa")" = "$(realpath -m "${f#*:}")" ] ||
    falla "el servidor del puerto $puerto usa $usa, no ${f#*:}: dé el --cluster o el --puerto de ese grupo"
done

# The password: from the environment, standard input or the terminal, never from a command line.
clave=
clave_dada=0
if [ -n "${TALLIVAR_CLAVE+x}" ]; then
  clave=$TALLIVAR_CLAVE
  clave_dada=1
  unset TALLIVAR_CLAVE
elif [ "$clave_de_entrada" -eq 1 ]; then
  silencio=()
  [ ! -t 0 ] || silencio=(-s -p "Clave para el usuario $rol: ")
  IFS= read -r "${silencio[@]}" clave || [ -n "$clave" ] || falla "no llegó la clave por la entrada estándar"
  [ ! -t 0 ] || echo
  clave_dada=1
fi
existe_rol=$(psql_admin -tA -v rol="$rol" <<'EOF'
select count(*) from pg_roles where rolname = :'rol';
EOF
)
if [ "$clave_dada" -eq 0 ] && [ "$existe_rol" = 0 ]; then
  [ -t 0 ] || falla "falta la clave del usuario $rol: désela en TALLIVAR_CLAVE o con --clave-de-entrada"
  read -r -s -p "Clave para el usuario $rol: " clave; echo
  read -r -s -p "Repita la clave: " otra; echo
  [ "$clave" = "$otra" ] || falla "las claves no coinciden"
  clave_dada=1
fi
if [ "$clave_dada" -eq 1 ]; then
  [ ${#clave} -ge 8 ] || falla "la clave debe tener al menos 8 caracteres"
  [[ "$clave" != *[[:cntrl:]]* ]] || falla "la clave no puede tener caracteres de control"
fi

# A copy made by another system user enters as the books' role with the password in its own
# password file: it must be known now, or already be in that file.
copia_con_clave=0
if [ -z "$restaurar" ] && [ "$usuario_copias" != postgres ]; then
  copia_con_clave=1
  linea_local=1
  pgpass_escapado() { local s=${1//\\/\\\\}; printf '%s' "${s//:/\\:}"; }
  clave_copia="*:$puerto:$base:$rol:"
  if [ "$clave_dada" -eq 0 ] && ! grep -qF "$clave_copia" "$claves" 2>/dev/null; then
    falla "la copia nocturna la hace $usuario_copias entrando como $rol: hace falta la clave de $rol" \
      "(TALLIVAR_CLAVE o --clave-de-entrada)"
  fi
fi

# A psql variable set on standard input, so the text is seen by no other process.
psql_literal() {
  local s=${1//\\/\\\\}
  printf "'%s'" "${s//\'/\'\'}"
}
# Statements with the password: never written to the server's log either.
con_clave() {
  printf '\\set clave %s\n' "$(psql_literal "$clave")"
  echo "set log_statement = 'none'; set log_min_error_statement = 'panic'; set log_min_duration_statement = -1;"
  echo "set password_encryption = 'scram-sha-256';"
  cat
}

# 1. The role; the server keeps only its SCRAM verifier.
if [ "$existe_rol" = 0 ]; then
  con_clave <<'EOF' | psql_admin -v rol="$rol"
create role :"rol" login password :'clave';
EOF
  echo "Usuario $rol creado."
elif [ "$clave_dada" -eq 1 ]; then
  con_clave <<'EOF' | psql_admin -v rol="$rol"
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
if [ -n "$restaurar" ]; then
  [ "$existe_base" = 0 ] ||
    falla "la base $base ya existe: una copia se restaura en una base nueva (--base OTRO_NOMBRE); la que hay no se toca"
  psql_admin -v base="$base" -v rol="$rol" <<'EOF'
create database :"base" owner :"rol" encoding 'UTF8' locale 'C.UTF-8' template template0;
EOF
  # Whole or nothing: a copy that does not go in leaves no half database behind.
  if ! (cd / && runuser -u postgres -- "$PGBIN/pg_restore" -h "$socket" -p "$puerto" -d "$base" \
    --no-owner --role "$rol" --exit-on-error --single-transaction) <"$restaurar"; then
    psql_admin -v base="$base" <<'EOF' || true
drop database if exists :"base";
EOF
    falla "la copia $restaurar no se pudo restaurar; no quedó la base $base"
  fi
  echo "Base de datos $base creada con la copia $restaurar."
  # The restore only restores: the server's addresses, access lines and running state stay as
  # the office has them. A copy of a restored database is not scheduled either: it is made to
  # compare or to replace the office's one, and a second nightly copy would only double the work.
  echo
  echo "Listo. La base $base no tiene copia nocturna propia: si va a quedar como la de la oficina,"
  echo "corra otra vez el guion sin --restaurar para programársela."
  echo "En cada computador, Contabilidad en un servidor: puerto $puerto; base de datos: $base; usuario: $rol."
  exit 0
elif [ "$existe_base" = 0 ]; then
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

# 3. Who may enter: the office network, encrypted unless told otherwise (and, if asked or
#    needed by the copy, the local socket), with the password. The lines go before the first
#    rule, so no broader rule above them decides first; our line of the other kind goes.
if [ "$tls" -eq 1 ]; then tipo=hostssl otro=host; else tipo=host otro=hostssl; fi
lineas=("$tipo $base $rol $red scram-sha-256")
[ "$linea_local" -eq 0 ] || lineas+=("local $base $rol scram-sha-256")
normal() { awk '{ $1 = $1; print }'; }
sobra=$(printf '%s\n' "$otro $base $rol $red scram-sha-256" | normal)
nuevas=()
for l in "${lineas[@]}"; do
  if ! sed 's/#.*//' "$hba" | normal | grep -qxF "$(printf '%s\n' "$l" | normal)"; then
    nuevas+=("$l")
  fi
done
quitada=0
if sed 's/#.*//' "$hba" | normal | grep -qxF "$sobra"; then quitada=1; fi
if [ ${#nuevas[@]} -gt 0 ] || [ "$quitada" -eq 1 ]; then
  tmp=$(mktemp)
  awk -v add="$(printf '%s\n' "${nuevas[@]}")" -v sobra="$sobra" '
    { n = $0; sub(/#.*/, "", n); gsub(/[ \t]+/, " ", n); sub(/^ /, "", n); sub(/ $/, "", n) }
    n == sobra { next }
    !done && add != "" && $0 !~ /^[ \t]*(#|$)/ { print "# Contabilidades de Tallivar"; print add; done = 1 }
    { print }
    END { if (!done && add != "") { print "# Contabilidades de Tallivar"; print add } }' "$hba" >"$tmp"
  cat "$tmp" >"$hba"   # in place: the file keeps its owner and mode
  rm -f "$tmp"
  if [ ${#nuevas[@]} -gt 0 ]; then
    echo "Acceso agregado en $hba:"
    printf '  %s\n' "${nuevas[@]}"
  fi
  [ "$quitada" -eq 0 ] || echo "Acceso quitado de $hba: $sobra"
else
  echo "Acceso: las líneas ya estaban en $hba."
fi

# 4. TLS: the server's certificate. One the cluster already uses stays unless another is given;
#    otherwise Debian's own (made when missing).
if [ "$tls" -eq 1 ]; then
  if [ "$(valor_conf ssl)" = on ] && [ -n "$(valor_conf ssl_cert_file)" ] && [ -z "$certificado$llave" ]; then
    echo "TLS: el servidor ya cifra con $(valor_conf ssl_cert_file)."
  else
    if [ -z "$certificado$llave" ] && [ ! -f /etc/ssl/certs/ssl-cert-snakeoil.pem ]; then
      command -v make-ssl-cert >/dev/null ||
        falla "falta el certificado de Debian: instale ssl-cert (apt-get install ssl-cert) o dé --certificado"
      make-ssl-cert generate-default-snakeoil
    fi
    [ -n "$certificado" ] || certificado=/etc/ssl/certs/ssl-cert-snakeoil.pem
    [ -n "$llave" ] || llave=/etc/ssl/private/ssl-cert-snakeoil.key
    for f in "$certificado" "$llave"; do
      [[ "$f" =~ ^/[^\'\\]*$ ]] || falla "dé la ruta completa del certificado y su llave: $f"
      runuser -u postgres -- test -r "$f" || falla "el usuario postgres no puede leer $f"
    done
    poner_conf ssl_cert_file "'$certificado'" "certificado de las conexiones cifradas"
    poner_conf ssl_key_file "'$llave'" "su llave"
    poner_conf ssl on "las conexiones de la oficina van cifradas"
    echo "TLS: el servidor cifra con $certificado."
  fi
fi

# 5. Listening on the network, and noticing within minutes a computer gone without a word (a
#    cable, a laptop asleep): its session, and the locks it holds, end then, not hours later.
for par in tcp_keepalives_idle:60 tcp_keepalives_interval:10 tcp_keepalives_count:6 tcp_user_timeout:120000; do
  if [ "$(valor_conf "${par%%:*}")" != "${par#*:}" ]; then
    poner_conf "${par%%:*}" "${par#*:}" "sesiones de computadores que desaparecieron de la red"
  fi
done
if [ "$(valor_conf listen_addresses)" != "$escuchar" ]; then
  poner_conf listen_addresses "'$escuchar'" "los computadores de la oficina"
  echo "El servidor escuchará en: $escuchar"
fi
psql_admin -tA -c 'select pg_reload_conf()' >/dev/null
echo "Configuración recargada."
if [ "$tls" -eq 1 ] && [ "$(psql_admin -tA -c 'show ssl')" != on ]; then
  falla "el servidor no activó TLS: otro archivo de configuración (postgresql.auto.conf o conf.d) fija ssl; corríjalo allí"
fi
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

opciones_restaurar="--red $red --puerto $puerto"
[ "$cluster" = 15/main ] || opciones_restaurar="--cluster $cluster $opciones_restaurar"
[ "$rol" = tallivar ] || opciones_restaurar="$opciones_restaurar --rol $rol"

# 6. The nightly copy: a dump of the database with the date in its name, keeping the last N.
grupo_copias=$(id -gn "$usuario_copias")
mkdir -p "$copias"
chown "$usuario_copias:$grupo_copias" "$copias"
chmod 700 "$copias"
conexion_copia="host='$socket' port=$puerto dbname=$base"
if [ "$copia_con_clave" -eq 1 ]; then
  conexion_copia="$conexion_copia user=$rol"
  if [ "$clave_dada" -eq 1 ]; then
    mkdir -p "$(dirname "$claves")"
    tmp=$(mktemp "$(dirname "$claves")/.claves.XXXXXX")   # 0600 from mktemp
    { grep -vF "$clave_copia" "$claves" 2>/dev/null || true
      printf '%s%s\n' "$clave_copia" "$(pgpass_escapado "$clave")"; } >"$tmp"
    chown "$usuario_copias:$grupo_copias" "$tmp"
    chmod 600 "$tmp"
    mv -f "$tmp" "$claves"
  fi
  echo "La clave de la copia está en $claves (solo $usuario_copias la lee)."
fi
mkdir -p "$(dirname "$orden")"
{
  echo '#!/bin/bash'
  echo "# Copia nocturna de la base $base de las contabilidades (hecha por preparar-servidor.sh)."
  echo "# Se restaura en una base nueva: preparar-servidor.sh $opciones_restaurar --base BASE_NUEVA --restaurar ARCHIVO"
  echo '# Deja en el registro del sistema (tallivar-copia) si se hizo o por qué falló; donde el sistema'
  echo '# no tiene registro (/dev/log), en tallivar-copia.log junto a las copias.'
  echo 'set -uo pipefail'
  printf 'carpeta=%q\n' "$copias"
  printf 'base=%q\n' "$base"
  printf 'dias=%q\n' "$dias"
  printf 'conexion=%q\n' "$conexion_copia"
  printf 'pg_dump=%q\n' "$PGBIN/pg_dump"
  printf 'pg_restore=%q\n' "$PGBIN/pg_restore"
  [ "$copia_con_clave" -eq 0 ] || printf 'export PGPASSFILE=%q\n' "$claves"
  cat <<'EOF'
umask 077
destino="$carpeta/$base-$(date +%F).dump"
parcial="$destino.parcial"
# A copy that fails half way leaves no file, and never takes the place of a whole one; what a
# copy cut off on an earlier night left goes too.
trap 'rm -f -- "$parcial"' EXIT
rm -f -- "$carpeta/$base"-????-??-??.dump.parcial
# Without a system log to take it, logger drops the message and says nothing: the record then
# goes to a file beside the copies.
socket_registro=${TALLIVAR_SOCKET_REGISTRO:-/dev/log}
aviso() {
  if [ -S "$socket_registro" ] && logger -t tallivar-copia -p "user.$1" -- "$2" 2>/dev/null; then
    :
  else
    printf '%s tallivar-copia user.%s: %s\n' "$(date '+%F %T')" "$1" "$2" >>"$carpeta/tallivar-copia.log" 2>/dev/null ||
      echo "$2" >&2
  fi
  [ "$1" != err ] || echo "$2" >&2
}
salida=$("$pg_dump" -Fc -f "$parcial" -d "$conexion" 2>&1)
estado=$?
if [ "$estado" -ne 0 ]; then
  # pg_dump's error line, not the hint that follows it
  linea=$(printf '%s\n' "$salida" | grep -m 1 'error:' || printf '%s\n' "$salida" | head -n 1)
  aviso err "La copia nocturna de la base $base falló (pg_dump, estado $estado) y no se guardó: $linea"
  exit 1
fi
if [ ! -s "$parcial" ] || ! "$pg_restore" -l "$parcial" >/dev/null 2>&1; then
  aviso err "La copia nocturna de la base $base falló: el archivo quedó vacío o incompleto y no se guardó"
  exit 1
fi
if ! mv -f -- "$parcial" "$destino"; then
  aviso err "La copia nocturna de la base $base falló: no se pudo dejar en $destino"
  exit 1
fi
ls -1 "$carpeta/$base"-????-??-??.dump | sort | head -n -"$dias" | while IFS= read -r vieja; do
  rm -f -- "$vieja"
done
aviso info "Copia nocturna de la base $base guardada en $destino ($(stat -c %s "$destino") bytes)"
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

echo
echo "Listo. En cada computador, Contabilidad en un servidor:"
echo "  servidor: el nombre o la dirección de esta máquina; puerto: $puerto;"
echo "  base de datos: $base; usuario: $rol; y su clave."
[ "$tls" -eq 1 ] || echo "  Sin cifrar: cada computador necesita PGSSLMODE=prefer en su entorno."
echo "Para restaurar una copia nocturna en una base nueva:"
echo "  bash preparar-servidor.sh $opciones_restaurar --base ${base}_copia --restaurar $copias/$base-AAAA-MM-DD.dump"
