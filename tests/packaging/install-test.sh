#!/usr/bin/env bash
# Makes the Debian package, unpacks it into a temporary root (as dpkg would, without the
# maintainer scripts) and runs the installed game and server from there.
set -euo pipefail
cpack=$1 build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/mageborn-install.XXXXXX")
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && "$cpack" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb -x "$deb" "$work/root"
root=$work/root

for f in usr/bin/mageborn usr/bin/mageborn-server usr/bin/mageborn-admin usr/share/mageborn/sheets usr/share/mageborn/maps \
         usr/share/mageborn/images usr/share/mageborn/server.toml usr/lib/systemd/system/mageborn-server.service \
         usr/share/doc/mageborn/operators.md; do
  [ -e "$root/$f" ] || fail "the package has no $f"
done
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "the package does not depend on SDL"
dpkg-deb -I "$deb" postinst | grep -q "useradd --system" || fail "postinst makes no server user"
grep -q "^User=mageborn" "$root/usr/lib/systemd/system/mageborn-server.service" || fail "the unit does not run as mageborn"
grep -q "^Restart=on-failure" "$root/usr/lib/systemd/system/mageborn-server.service" || fail "the unit does not restart"
for p in mageborn mageborn-server mageborn-admin; do
  "$root/usr/bin/$p" --help >/dev/null || fail "$p --help"
done
# Flags read outside the main parser still show in the game's help.
help=$("$root/usr/bin/mageborn" --help)
for flag in --server --data-dir --check-data --auto-hunt --game-minutes --report --frame --trace --script; do
  grep -q -- "^ *$flag " <<<"$help" || fail "mageborn --help does not list $flag"
done

# The installed game finds its data beside its bin/ folder, not in the build tree.
check=$("$root/usr/bin/mageborn" --check-data) || fail "installed mageborn --check-data: $check"
grep -qF "$root/usr/share/mageborn" <<<"$check" || fail "--check-data did not read the installed data: $check"
HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config \
  "$root/usr/bin/mageborn" --headless --frames 30 >"$work/game.log" 2>&1 || { cat "$work/game.log" >&2; fail "installed game run"; }
[ "$(stat -c %a "$work/home/data/mageborn")" = 700 ] || fail "the data folder is not 0700"
[ "$(stat -c %a "$work/home/data/mageborn/mageborn.db")" = 600 ] || fail "the database is not 0600"

# The installed server on its shipped settings, its files moved into the temporary root; the
# folder of its SQLite file is not made yet.
(umask 077; head -c 32 /dev/urandom | base64 >"$work/admin-token")
"$root/usr/bin/mageborn-server" --config "$root/usr/share/mageborn/server.toml" --listen 127.0.0.1 --port 0 --db "sqlite://$work/var/lib/mageborn/game.db" \
  --admin-token-file "$work/admin-token" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
port=""
for _ in $(seq 1 200); do
  port=$(awk '/^listening /{print $3}' "$work/server.out")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.err" >&2; fail "the server stopped"; }
  sleep 0.05
done
[ -n "$port" ] || fail "the server did not listen"
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
answer=$(cat <&3)
exec 3<&-
head -n 1 <<<"$answer" | grep -q " 200 " || fail "/health answered: $answer"
[ -f "$work/var/lib/mageborn/game.db" ] || fail "no database file in the folder the server made"
echo "installed package: game and server run"
