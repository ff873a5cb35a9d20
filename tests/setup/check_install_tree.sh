#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR as a distribution does (cmake --install, prefix
# /usr) and checks what lands there: the programs, the help file beside the renamer, brxtole
# and the file managers' actions naming it, the desktop entries (desktop-file-validate), the
# AppStream metainfo (appstreamcli validate), the MIME packages (update-mime-database), the
# icons, the manual pages, the shell completions, and that the installed renamer writes
# "AppPath" at its first start.
# Exit 77 (skipped) when a checking tool is missing; scripts/deps installs them all.
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli update-mime-database xmllint; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
usr=$dest/usr
share=$usr/share
fail() { echo "FAILED: $*" >&2; exit 1; }

[ -x "$usr/bin/brixtol-cli" ] || fail "no bin/brixtol-cli"
[ "$(readlink "$usr/bin/brixtol")" = ../libexec/brixtol/brixtol ] || fail "bin/brixtol is no link to libexec"
[ -x "$usr/libexec/brixtol/brixtol" ] || fail "no libexec/brixtol/brixtol"
[ -f "$usr/libexec/brixtol/Brixtol.html" ] || fail "no help file beside the renamer"
for f in applications/com.tarmelon.Brixtol.desktop applications/com.tarmelon.Brixtol.ListFile.desktop \
         applications/com.tarmelon.Brixtol.SettingsFile.desktop metainfo/com.tarmelon.Brixtol.metainfo.xml \
         mime/packages/com.tarmelon.Brixtol-list.xml mime/packages/com.tarmelon.Brixtol-settings.xml \
         icons/hicolor/scalable/apps/com.tarmelon.Brixtol.svg \
         icons/hicolor/scalable/mimetypes/application-x-brixtol-list.svg \
         icons/hicolor/scalable/mimetypes/application-x-brixtol-settings.svg \
         man/man1/brixtol.1.gz man/man1/brixtol-cli.1.gz doc/brixtol/Readme.txt doc/brixtol/copyright \
         doc/brixtol/changelog.gz bash-completion/completions/brixtol-cli zsh/vendor-completions/_brixtol-cli \
         fish/vendor_completions.d/brixtol-cli.fish; do
  [ -f "$share/$f" ] || fail "no share/$f"
done
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/com.tarmelon.Brixtol mimetypes/application-x-brixtol-list mimetypes/application-x-brixtol-settings; do
    png=$share/icons/hicolor/${size}x${size}/$icon.png
    [ -f "$png" ] || fail "no $png"
    # The PNG's width and height are the big-endian words at bytes 16 and 20.
    [ "$(od -An -tu4 --endian=big -j16 -N8 "$png" | tr -s ' ')" = " $size $size" ] || fail "$png is not ${size}x$size"
  done
done
entry=$share/applications/com.tarmelon.Brixtol.desktop
grep -qx 'Exec=brixtol' "$entry" || fail "menu entry does not start brixtol"
grep -qx 'Name=Brixtol' "$entry" || fail "the menu entry's name is not Brixtol"
grep -qx 'StartupWMClass=Brixtol' "$entry" || fail "the menu entry names no window class"
grep -q 'sub-class-of type="text/plain"' "$share/mime/packages/com.tarmelon.Brixtol-list.xml" || fail ".bxl is no text file"
[ -x "$usr/libexec/brixtol/brxtole" ] || fail "no libexec/brixtol/brxtole"
# The file managers' actions name brxtole where it was installed, without DESTDIR.
for f in kio/servicemenus/brixtol-files.desktop kio/servicemenus/brixtol-folder.desktop \
         kio/servicemenus/brixtol-folder-recursive.desktop nemo/actions/brixtol-files.nemo_action \
         nemo/actions/brixtol-files-preset.nemo_action \
         nemo/actions/brixtol-folder.nemo_action nemo/actions/brixtol-folder-recursive.nemo_action; do
  grep -q '^Exec="/usr/libexec/brixtol/brxtole"' "$share/$f" || fail "share/$f does not call brxtole"
done
for f in "Brixtol..." "Brixtol recursive..." "Rename with preset..."; do
  [ -x "$share/brixtol/nautilus-scripts/$f" ] || fail "no executable share/brixtol/nautilus-scripts/$f"
  grep -qx "brxtole='/usr/libexec/brixtol/brxtole'" "$share/brixtol/nautilus-scripts/$f" || fail "script $f does not call brxtole"
done
[ "$(grep -c '&quot;/usr/libexec/brixtol/brxtole&quot;' "$share/brixtol/thunar-uca.xml")" = 4 ] || fail "Thunar actions do not call brxtole"
! grep -rl '@BRXTOLE@' "$share" || fail "a placeholder was left"

desktop-file-validate "$share"/applications/*.desktop
appstreamcli validate --no-net --explain "$share/metainfo/com.tarmelon.Brixtol.metainfo.xml"
xmllint --noout "$share"/brixtol/thunar-uca.xml "$share"/mime/packages/*.xml "$share"/icons/hicolor/scalable/*/*.svg
mime=$dest/mime-check
mkdir -p "$mime/packages"
cp "$share"/mime/packages/*.xml "$mime/packages/"
update-mime-database "$mime" 2>&1 | { grep -v -e "is not in the search path" -e "^$" -e "XDG_" -e "environment variables" \
    -e "be able to find it" -e "directories currently searched" -e "^- " || true; } | { ! grep . ; } || fail "update-mime-database complained"
grep -q '^application/x-brixtol-list:\*\.bxl$' "$mime/globs" || fail "*.bxl is not a list file"
grep -q '^application/x-brixtol-settings:\*\.bxs$' "$mime/globs" || fail "*.bxs is not a settings file"
if command -v groff >/dev/null; then
  for page in "$share"/man/man1/*.1.gz; do
    [ -z "$(zcat "$page" | groff -man -ww -z 2>&1)" ] || fail "groff warns about $page"
  done
fi
# The installed renamer, started once, tells the file managers' entries where it lies.
"$(dirname "$0")/check_app_path.sh" "$usr/libexec/brixtol" || fail "the installed renamer wrote no AppPath"
echo "install tree OK"
