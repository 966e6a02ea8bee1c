#!/usr/bin/env bash
# A throw-away PostgreSQL 15 test server on 127.0.0.1.
#   source scripts/pgserver.sh; pg_test_start; ...; pg_test_stop
# pg_test_start exports IB_PG_HOST, IB_PG_PORT, IB_PG_USER, IB_PG_PASSWORD,
# IB_PG_DATABASE and IB_PG_REQUIRED=1 for the tests, IB_PG_LOG: the server's
# log file, which the tests read through the server to check what it logs, and
# PGGSSENCMODE=disable.

PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)

_pg_als_eigenaar() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

pg_test_start() {
  [ -n "$PG_BIN" ] || { echo "PostgreSQL niet gevonden" >&2; return 1; }
  PG_TEST_DIR=$(mktemp -d /tmp/ib2021-pg-XXXXXX)
  chmod 700 "$PG_TEST_DIR"
  local wachtwoord
  wachtwoord=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  printf '%s\n' "$wachtwoord" > "$PG_TEST_DIR/pw"
  if [ "$(id -u)" -eq 0 ]; then chown -R postgres:postgres "$PG_TEST_DIR"; fi
  _pg_als_eigenaar "$PG_BIN/initdb" -D "$PG_TEST_DIR/data" -U ibtest --pwfile="$PG_TEST_DIR/pw" \
    --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$PG_TEST_DIR/initdb.log" 2>&1 \
    || { cat "$PG_TEST_DIR/initdb.log" >&2; return 1; }
  rm -f "$PG_TEST_DIR/pw"
  local poging poort
  for poging in 1 2 3 4 5 6 7 8 9 10; do
    poort=$((20000 + RANDOM % 30000))
    if _pg_als_eigenaar "$PG_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -l "$PG_TEST_DIR/server.log" -w -t 60 \
         -o "-p $poort -k $PG_TEST_DIR -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=off" start >/dev/null; then
      export IB_PG_HOST=127.0.0.1 IB_PG_PORT=$poort IB_PG_USER=ibtest IB_PG_PASSWORD=$wachtwoord
      export IB_PG_DATABASE=postgres IB_PG_REQUIRED=1 IB_PG_LOG=$PG_TEST_DIR/server.log
      # The test server speaks scram over plain TCP only. Without this the client
      # library first probes for Kerberos encryption, whose plugins it loads and
      # unloads with thread-local data that trips the leak checker's scan at exit.
      export PGGSSENCMODE=disable
      echo "PostgreSQL-testserver op 127.0.0.1:$poort"
      return 0
    fi
  done
  cat "$PG_TEST_DIR/server.log" >&2
  return 1
}

pg_test_stop() {
  [ -n "${PG_TEST_DIR:-}" ] || return 0
  _pg_als_eigenaar "$PG_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_TEST_DIR"
  PG_TEST_DIR=""
}
