#!/usr/bin/env bash
# Builds everything and runs every test. Installs missing Debian packages and starts a temporary
# PostgreSQL so the store suite also runs against it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test

preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"

pgdir=$(mktemp -d /tmp/mageborn-pg.XXXXXX)
chmod 755 "$pgdir"
trap 'bash tools/pg-temp.sh stop "$pgdir"' EXIT
if url=$(bash tools/pg-temp.sh start "$pgdir" "${MAGEBORN_PG_PORT:-54329}"); then
  export MAGEBORN_TEST_POSTGRES_URL="$url"
else
  echo "warning: PostgreSQL could not be started; its store tests are skipped" >&2
fi

ctest --preset "$preset" -j "$(nproc)" "$@"
