#!/usr/bin/env bash
# A throwaway PostgreSQL server for the database tests, sourced by test.sh.
#
# tavrine_start_test_postgres DIR: makes a cluster in DIR/data (user "kx",
# trust authentication) and starts it listening only on a unix socket in DIR
# (no TCP port), with a database "kx". Exports TAVRINE_TEST_PG=DIR. The
# server may not run as root: under root it runs as "nobody", which owns DIR;
# the socket folder is open to all, so the tests (as root) reach it.
# tavrine_stop_test_postgres: stops it again; safe to call twice.
# Nothing outside DIR is written.

TAVRINE_PG_BIN=${TAVRINE_PG_BIN:-/usr/lib/postgresql/15/bin}
TAVRINE_PG_DIR=""

# Runs a server program from inside the folder: "nobody" may not be able to
# enter the folder the tests were started from (root's home).
tavrine_pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd "$TAVRINE_PG_DIR" && setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@")
  else
    (cd "$TAVRINE_PG_DIR" && "$@")
  fi
}

tavrine_start_test_postgres() {
  local dir=$1
  TAVRINE_PG_DIR=$dir
  mkdir -p "$dir"
  chmod 0777 "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$dir"
  fi
  tavrine_pg_as_owner "$TAVRINE_PG_BIN/initdb" -A trust -U kx -E UTF8 --locale=C.UTF-8 --no-sync \
    -D "$dir/data" >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; return 1; }
  # fsync off: the cluster lives for one test run; durability is not tested here.
  tavrine_pg_as_owner "$TAVRINE_PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-k $dir -c listen_addresses= -c fsync=off -c max_connections=100 -c unix_socket_permissions=0777 -c client_min_messages=warning" \
    start >/dev/null || { cat "$dir/server.log" >&2; return 1; }
  tavrine_pg_as_owner "$TAVRINE_PG_BIN/createdb" -h "$dir" -U kx kx || return 1
  export TAVRINE_TEST_PG=$dir
}

tavrine_stop_test_postgres() {
  if [ -n "$TAVRINE_PG_DIR" ] && [ -f "$TAVRINE_PG_DIR/data/postmaster.pid" ]; then
    tavrine_pg_as_owner "$TAVRINE_PG_BIN/pg_ctl" -D "$TAVRINE_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
}
