#!/usr/bin/env bash
# Checks the desktop integration files in the source tree: the launcher and
# the AppStream metadata validate, the version they and the manual pages
# carry is the project's, the manual pages format without warnings, and every
# checked-in icon has the size its folder promises.
# Usage: check_metadata.sh PACKAGING_SOURCE_DIR APP_ID PROJECT_VERSION
set -uo pipefail
dir=$1 app_id=$2 version=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

desktop=$dir/$app_id.desktop
metainfo=$dir/$app_id.metainfo.xml

if ! out=$(desktop-file-validate "$desktop" 2>&1); then
  fail "desktop-file-validate $desktop:"$'\n'"$out"
elif grep -qE ': (error|warning):' <<<"$out"; then
  fail "desktop-file-validate warns about $desktop:"$'\n'"$out"
fi

if ! out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
  fail "appstreamcli validate $metainfo:"$'\n'"$out"
fi

# The newest release listed must be this version.
newest=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n1 | sed 's/.*version="\([^"]*\)"/\1/')
[[ $newest == "$version" ]] || fail "newest release in the metadata is '$newest', the project is $version"

grep -qx "Icon=$app_id" "$desktop" || fail "the launcher does not name the icon $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $app_id.desktop"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metadata id is not $app_id"

for page in "$dir"/*.1; do
  grep -q "^\.TH .* \"sifry $version\"" "$page" || fail "$(basename "$page") does not carry version $version"
  # -k: the pages are UTF-8; -ww: every warning; -z: format only.
  out=$(LC_ALL=C.UTF-8 groff -k -man -ww -z -Tutf8 "$page" 2>&1)
  [[ -z $out ]] || fail "groff warns about $(basename "$page"):"$'\n'"$out"
done

for size in 16 22 24 32 48 64 128 256; do
  png=$dir/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [[ ! -f $png ]]; then
    fail "missing icon $png"
  elif ! file -b "$png" | grep -q "^PNG image data, $size x $size,"; then
    fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
  fi
done
grep -q '<svg' "$dir/icons/$app_id.svg" || fail "the scalable icon is not SVG"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "desktop metadata OK"
