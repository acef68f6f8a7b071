# Starts and stops a private directory (OpenLDAP slapd) for tests and tools:
# a configuration and database in a temporary folder, the stand-in server's
# schema, seed data, free loopback ports, and the server's file space mapped
# as a drive of the Wine prefix. Sourced, not run.

JX_DIRECTORY_SOURCE=${JX_DIRECTORY_SOURCE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../platform/directory" && pwd)}
JX_SLAPD=${JX_SLAPD:-/usr/sbin/slapd}

# A loopback port nobody listens on; slapd's own bind settles a race.
jx_free_port() {
  local port
  while :; do
    port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
  done
  echo "$port"
}

jx_random_token() { head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n'; }

# jx_directory_start FOLDER: sets JX_DIRECTORY_PID, JX_DIRECTORY_ADDRESS,
# JX_SERVER_CONFIG (the stand-in server's settings, a Windows path),
# JX_CONTEXT_ID, JX_CONTEXT_ID_2 and JX_SERVER_DRIVE. A test's own entries,
# in the seed's form, come from the file JX_DIRECTORY_EXTRA_SEED.
jx_directory_start() {
  local dir=$1 secret attempt port
  mkdir -p "$dir/db" "$dir/files/kestrane/apps" "$dir/files/kestrane/ssl" "$dir/files/kestrane/default"
  # What a new application starts from.
  cp "$JX_DIRECTORY_SOURCE/default.ED" "$dir/files/kestrane/default/default.ED" || return 1
  chmod 700 "$dir"
  secret=$(jx_random_token)
  JX_TRANSFER_SECRET=$(jx_random_token | cut -c1-11)
  JX_CONTEXT_ID=$(jx_random_token)
  JX_CONTEXT_ID_2=$(jx_random_token)
  jx_map_server_drive "$dir/files" || return 1
  local tls="" urls
  if [ "${JX_DIRECTORY_TLS:-0}" = 1 ]; then
    # The server's certificate, and another one that no client should trust.
    local name
    for name in server other; do
      openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
        -keyout "$dir/$name.key" -out "$dir/$name.pem" >/dev/null 2>&1 || return 1
    done
    # The server hands its certificate out from its file space.
    cp "$dir/server.pem" "$dir/files/kestrane/ssl/Velmora.cer"
    tls="TLSCertificateFile $dir/server.pem
TLSCertificateKeyFile $dir/server.key"
  fi
  cat >"$dir/slapd.conf" <<CONF
$tls
include /etc/ldap/schema/core.schema
include $JX_DIRECTORY_SOURCE/velmora.schema
pidfile $dir/slapd.pid
modulepath /usr/lib/ldap
moduleload back_mdb
moduleload sssvlv
database mdb
maxsize 67108864
suffix "o=velmora"
rootdn "cn=admin,o=velmora"
rootpw $secret
directory $dir/db
overlay sssvlv
access to * by * none
CONF
  sed -e "s/@CONTEXT@/$JX_CONTEXT_ID/g" -e "s/@CONTEXT2@/$JX_CONTEXT_ID_2/g" -e "s/@DRIVE@/$JX_SERVER_DRIVE/g" \
    "$JX_DIRECTORY_SOURCE/seed.ldif.in" "${JX_DIRECTORY_EXTRA_SEED:-/dev/null}" >"$dir/seed.ldif"
  "${JX_SLAPADD:-/usr/sbin/slapadd}" -q -f "$dir/slapd.conf" -l "$dir/seed.ldif" >"$dir/slapadd.log" 2>&1 || {
    cat "$dir/slapadd.log" >&2
    return 1
  }
  for attempt in 1 2 3 4 5; do
    port=$(jx_free_port)
    urls="ldap://127.0.0.1:$port/"
    if [ -n "$tls" ]; then
      JX_DIRECTORY_SSL_PORT=$(jx_free_port)
      urls="$urls ldaps://127.0.0.1:$JX_DIRECTORY_SSL_PORT/"
    fi
    "$JX_SLAPD" -f "$dir/slapd.conf" -h "$urls" -d 0 </dev/null >"$dir/slapd.log" 2>&1 &
    JX_DIRECTORY_PID=$!
    if jx_directory_wait "$port"; then
      break
    fi
    kill "$JX_DIRECTORY_PID" 2>/dev/null
    wait "$JX_DIRECTORY_PID" 2>/dev/null
    JX_DIRECTORY_PID=
  done
  [ -n "$JX_DIRECTORY_PID" ] || return 1
  JX_DIRECTORY_ADDRESS="127.0.0.1:$port"
  umask 077
  cat >"$dir/server.ini" <<INI
[directory]
admin=cn=admin,o=velmora
secret=$secret
suffix=o=velmora
sizelimit=${JX_DIRECTORY_SIZE_LIMIT:-0}
[files]
root=$JX_SERVER_DRIVE:\\
account=vlfilexfer
secret=$JX_TRANSFER_SECRET
INI
  JX_SERVER_CONFIG="Z:$(printf '%s' "$dir/server.ini" | tr '/' '\\')"
  JX_DIRECTORY_FOLDER=$dir
  if [ -n "$tls" ]; then
    JX_SERVER_CERT="Z:$(printf '%s' "$dir/server.pem" | tr '/' '\\')"
    JX_OTHER_CERT="Z:$(printf '%s' "$dir/other.pem" | tr '/' '\\')"
    export JX_DIRECTORY_SSL_PORT JX_SERVER_CERT JX_OTHER_CERT
  fi
  export JX_DIRECTORY_ADDRESS JX_SERVER_CONFIG JX_CONTEXT_ID JX_CONTEXT_ID_2 JX_SERVER_DRIVE JX_TRANSFER_SECRET
}

# Waits until slapd answers on the port, or until it has exited.
jx_directory_wait() {
  local port=$1 i
  for i in $(seq 1 100); do
    kill -0 "$JX_DIRECTORY_PID" 2>/dev/null || return 1
    if ldapsearch -x -LLL -H "ldap://127.0.0.1:$port/" -s base -b "" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.05
  done
  return 1
}

jx_directory_stop() {
  if [ -n "${JX_DIRECTORY_PID:-}" ]; then
    kill "$JX_DIRECTORY_PID" 2>/dev/null
    wait "$JX_DIRECTORY_PID" 2>/dev/null
  fi
  JX_DIRECTORY_PID=
  jx_unmap_server_drive
}

# Maps FOLDER as a free drive of the prefix (m: to y:); sets JX_SERVER_DRIVE.
jx_map_server_drive() {
  local target=$1 letter devices="${WINEPREFIX:?}/dosdevices"
  mkdir -p "$devices"
  for letter in m n o p q r s t u v w x y; do
    # -T: a letter that is taken fails, instead of a link made inside the folder it names.
    if ln -sT "$target" "$devices/$letter:" 2>/dev/null; then
      JX_SERVER_DRIVE=$letter
      return 0
    fi
  done
  echo "no free drive letter in $devices" >&2
  return 1
}

jx_unmap_server_drive() {
  if [ -n "${JX_SERVER_DRIVE:-}" ] && [ -n "${WINEPREFIX:-}" ]; then
    rm -f "$WINEPREFIX/dosdevices/$JX_SERVER_DRIVE:"
  fi
  JX_SERVER_DRIVE=
}
