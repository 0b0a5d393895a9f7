#!/usr/bin/env bash
# Starts or stops private online engines for local play and CI:
#   online.sh up DIR SERVER_EXE [COPIES]   a PostgreSQL (fresh data folder, fsync off), a Redis
#                                          without persistence and COPIES (2) server copies, all
#                                          on free loopback ports; prints one
#                                          "server http://127.0.0.1:PORT" line per copy
#   online.sh down DIR                     stops everything started in DIR
# Pid files and logs stay in DIR. Never touches the machine's own PostgreSQL or Redis.
set -euo pipefail

die() { echo "online: $*" >&2; exit 1; }

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

wait_port() { # port seconds
  local deadline=$((SECONDS + $2))
  until (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

pg_bin() {
  if [ -n "${PELLAMO_PG_BIN:-}" ]; then echo "$PELLAMO_PG_BIN"; return; fi
  local best=""
  for d in /usr/lib/postgresql/*/bin; do [ -x "$d/postgres" ] && best="$d"; done
  [ -n "$best" ] || die "PostgreSQL's server is not installed (scripts/install-deps.sh installs it)"
  echo "$best"
}

# PostgreSQL refuses to run as root: as root its commands run as the postgres user (setpriv
# execs, so a pid taken from $! is PostgreSQL's own).
as_pg=()
if [ "$(id -u)" -eq 0 ]; then as_pg=(setpriv --reuid=postgres --regid=postgres --init-groups --); fi

alive() { [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null; }

up() {
  local dir=$1 exe=$2 copies=${3:-2}
  [ -x "$exe" ] || die "no server executable at $exe"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  for f in "$dir"/*.pid; do
    [ -e "$f" ] || continue
    alive "$f" && die "already up in $dir (make online-down first)"
    rm -f "$f"
  done
  local bin; bin=$(pg_bin)
  rm -rf "$dir/pg"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
  "${as_pg[@]}" "$bin/initdb" -D "$dir/pg" -A trust -U postgres --no-sync --no-locale -E UTF8 >"$dir/initdb.log" 2>&1 ||
    die "initdb failed (see $dir/initdb.log)"
  local pg_port; pg_port=$(free_port)
  setsid "${as_pg[@]}" "$bin/postgres" -D "$dir/pg" -p "$pg_port" -k "$dir" -c listen_addresses=127.0.0.1 \
    -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 \
    </dev/null >>"$dir/pg.log" 2>&1 &
  echo $! >"$dir/postgres.pid"
  wait_port "$pg_port" 20 || die "PostgreSQL did not start (see $dir/pg.log)"

  local redis_port; redis_port=$(free_port)
  setsid redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no \
    </dev/null >>"$dir/redis.log" 2>&1 &
  echo $! >"$dir/redis.pid"
  wait_port "$redis_port" 10 || die "Redis did not start (see $dir/redis.log)"
  echo "host=127.0.0.1 port=$pg_port user=postgres dbname=postgres" >"$dir/pg.conninfo"
  echo "127.0.0.1:$redis_port" >"$dir/redis.address"

  for ((i = 0; i < copies; i++)); do
    : >"$dir/server-$i.out"
    setsid "$exe" --port 0 --pg "$(cat "$dir/pg.conninfo")" --redis "127.0.0.1:$redis_port" \
      ${PELLAMO_SERVER_ARGS:-} </dev/null >"$dir/server-$i.out" 2>>"$dir/server-$i.log" &
    echo $! >"$dir/server-$i.pid"
  done
  for ((i = 0; i < copies; i++)); do
    local deadline=$((SECONDS + 30)) line=""
    until line=$(grep -m1 '^server http://' "$dir/server-$i.out" 2>/dev/null); do
      alive "$dir/server-$i.pid" || die "server copy $i stopped (see $dir/server-$i.log)"
      [ $SECONDS -lt $deadline ] || die "server copy $i did not start (see $dir/server-$i.log)"
      sleep 0.05
    done
    echo "$line"
  done
}

stop_pid() { # pidfile signal
  local f=$1 pid
  [ -f "$f" ] || return 0
  pid=$(cat "$f")
  if kill -0 "$pid" 2>/dev/null; then
    kill "-$2" "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$f"
}

down() {
  local dir=$1
  [ -d "$dir" ] || exit 0
  for f in "$dir"/server-*.pid; do [ -e "$f" ] && stop_pid "$f" TERM; done
  stop_pid "$dir/redis.pid" TERM
  stop_pid "$dir/postgres.pid" INT # fast shutdown
  rm -rf "$dir/pg"
}

case "${1:-}" in
  up) [ $# -ge 3 ] || die "usage: online.sh up DIR SERVER_EXE [COPIES]"; up "$2" "$3" "${4:-2}" ;;
  down) [ $# -ge 2 ] || die "usage: online.sh down DIR"; down "$2" ;;
  *) die "usage: online.sh up DIR SERVER_EXE [COPIES] | online.sh down DIR" ;;
esac
