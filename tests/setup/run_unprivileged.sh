#!/usr/bin/env bash
# Runs a test program as the unprivileged user "nobody", as a user whom file permissions bind
# runs setup; the programs themselves run as root in CI, and their tests try "nobody" where
# another user matters. Exit 77 (skipped) unless this is root with setpriv and a "nobody"
# that can reach the program.
set -euo pipefail
[ "$(id -u)" = 0 ] || { echo "not root"; exit 77; }
command -v setpriv >/dev/null || { echo "setpriv is not installed"; exit 77; }
id nobody >/dev/null 2>&1 || { echo "no user nobody"; exit 77; }
group=$(id -g nobody)
setpriv --reuid=nobody --regid="$group" --clear-groups test -x "$1" || { echo "nobody cannot run $1"; exit 77; }
cd /tmp
exec setpriv --reuid=nobody --regid="$group" --clear-groups env HOME=/nonexistent TMPDIR=/tmp "$@"
