#!/usr/bin/env bash
# check_app_path.sh FOLDER: starts FOLDER/brixtol (offscreen, with a settings store of its own
# whose "AppPath" names a folder that is gone), waits until it has written "AppPath" = FOLDER/,
# and ends it. Exit 1 when it does not within ten seconds.
set -euo pipefail
folder=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/registry" "$work/run"
chmod 700 "$work/run"
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tarmelon\\Brixtol]\n"AppPath"="/nonexistent/"\n' \
  >"$work/registry/HKEY_CURRENT_USER.reg"
export BRIXTOL_REGISTRY_DIR=$work/registry XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen \
       HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state ASAN_OPTIONS=detect_leaks=0
"$folder/brixtol" >"$work/out" 2>&1 &
pid=$!
written=""
for _ in $(seq 100); do
  if grep -qF "\"AppPath\"=\"$folder/\"" "$work/registry/HKEY_CURRENT_USER.reg" 2>/dev/null; then written=yes; break; fi
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
[ -n "$written" ] || { echo "brixtol in $folder did not write AppPath:"; cat "$work/registry/HKEY_CURRENT_USER.reg" "$work/out"; exit 1; }
echo "AppPath = $folder/"
