#!/usr/bin/env bash
# What a player gets from `cmake --install`: installs the build into a
# temporary DESTDIR under /usr, then starts the installed program from there,
# headless on the main menu, with the content it installed, and checks the
# launcher entry, the metadata, the icons and the manual page.
#   install_check.sh BUILD_DIR SOURCE_DIR VERSION APP_ID "ICON_SIZE..." "AUTHORING_ONLY..."
# (AUTHORING_ONLY: the names in content/ that are not installed.)
set -euo pipefail
build="$1" source="$2" version="$3" app_id="$4" sizes="$5" authoring="$6"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install_check: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }
usr="$work/root/usr"
lumo="$usr/bin/lumo"
[ -x "$lumo" ] || fail "no executable bin/lumo"

# The whole content tree but what only the authoring tools read.
[ -f "$usr/share/lumo/settings.toml" ] || fail "no share/lumo/settings.toml"
excludes=()
for name in $authoring; do
  [ -e "$source/content/$name" ] || fail "content/$name, said to be left out, does not exist"
  [ ! -e "$usr/share/lumo/$name" ] || fail "content/$name was installed"
  excludes+=(-x "$name")
done
diff -r "${excludes[@]}" "$source/content" "$usr/share/lumo" >"$work/diff" ||
  { cat "$work/diff"; fail "installed content differs from content/"; }

# Run from a folder that is neither the source nor the build tree.
cd "$work"
[ "$("$lumo" --version)" = "lumo $version" ] || fail "--version printed '$("$lumo" --version)'"
"$lumo" --help | grep -q -- '--content-dir' || fail "--help lists no --content-dir"

env ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
  "$lumo" --headless --fresh --seed 7 --data-dir "$work/data" --screenshot "$work/menu.png" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed program failed"; }
grep -qxF "lumo: content: $usr/share/lumo" "$work/run.log" || { cat "$work/run.log"; fail "it did not use the content it installed"; }
grep -qxF "lumo: scene Main" "$work/run.log" || { cat "$work/run.log"; fail "it did not start on the main menu"; }
[ "$(identify -format '%wx%h' "$work/menu.png")" = 414x896 ] || fail "no 414x896 screenshot"
# The same menu the build folder's program draws, pixel for pixel.
env ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
  "$build/app/lumo" --headless --fresh --seed 7 --data-dir "$work/data-built" --screenshot "$work/built.png" >/dev/null 2>&1
[ "$(compare -metric AE "$work/menu.png" "$work/built.png" null: 2>&1)" = 0 ] || fail "the installed menu differs from the built one"

# The launcher entry, its icon at every size, the software centre's record.
desktop="$usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "$desktop does not validate"
grep -qx "Exec=lumo" "$desktop" || fail "the entry does not start lumo"
grep -qx "Icon=$app_id" "$desktop" || fail "the entry's icon is not $app_id"
for size in $sizes; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "the metainfo does not validate"; }

# The manual page renders without a warning and shows the version.
page="$usr/share/man/man6/lumo.6.gz"
[ -f "$page" ] || fail "no manual page"
warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "manual page warnings: $warnings"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "lumo $version" || fail "the manual page does not show lumo $version"
echo "install_check: installed and started from $usr"
