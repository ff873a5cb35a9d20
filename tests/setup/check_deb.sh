#!/usr/bin/env bash
# check_deb.sh PACKAGE.deb: lintian at its default level reports nothing (no error, no
# warning), and the renamer unpacked from the package writes "AppPath" at its first start.
set -euo pipefail
deb=$1
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 1; }
# lintian refuses to run as root without this, and CI runs as root.
report=$(lintian --allow-root --fail-on none "$deb")
if [ -n "$report" ]; then
  echo "lintian: $report"
  exit 1
fi
echo "lintian: clean"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$(dirname "$0")/check_app_path.sh" "$root/usr/libexec/brixtol"
