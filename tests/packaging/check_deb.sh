#!/usr/bin/env bash
# Builds the Debian package from this build tree into a temporary directory
# and checks it as a user's system would see it: control fields with
# dependencies computed from the binaries, the installed file tree, programs
# that run from it with system libraries only, and desktop metadata that
# validates where it is installed.
# Usage: check_deb.sh BUILD_DIR PROJECT_VERSION APP_ID WITH_APP(ON/OFF) [WEB_PAGE_DIR]
set -uo pipefail
build=$1 version=$2 app_id=$3 with_app=$4 web=${5:-}
export LC_ALL=C.UTF-8
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/sifry-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

arch=$(dpkg --print-architecture)
deb=$work/out/sifry_${version}_${arch}.deb
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
if [[ ! -f $deb ]]; then
  cat "$work/cpack.log"
  echo "FAIL: cpack wrote no $(basename "$deb"); it wrote: $(cd "$work/out" && ls ./*.deb 2>/dev/null)"
  exit 1
fi

# --- control fields ----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == sifry ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', the project is $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
has_dependency() { tr ',' '\n' <<<"$depends" | sed -E 's/^ +//; s/[ (].*//' | grep -qx "$1"; }
# libc6 comes only from dpkg-shlibdeps reading the binaries, so its presence
# (with a version) shows that the dependencies were computed.
grep -qE '(^|, )libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "Depends lacks a computed libc6: '$depends'"
# The handouts: cairo from the binaries, their font by hand.
has_dependency libcairo2 || fail "Depends lacks a computed libcairo2: '$depends'"
has_dependency fonts-dejavu-core || fail "Depends lacks the handouts' font: '$depends'"
if [[ $with_app == ON ]]; then
  has_dependency libqt6widgets6 || fail "Depends lacks libqt6widgets6: '$depends'"
  has_dependency qt6-qpa-plugins || fail "Depends lacks the Qt platform plugins: '$depends'"
  has_dependency libqt6svg6 || fail "Depends lacks the Qt SVG plugins for the button icons: '$depends'"
fi

# --- file tree ----------------------------------------------------------------
listing=$(dpkg-deb -c "$deb")
owners=$(awk '{ print $2 }' <<<"$listing" | sort -u)
[[ $owners == root/root ]] || fail "files not owned by root/root: $owners"

root=$work/root
dpkg -x "$deb" "$root"
expected=(
  usr/bin/sifry-cli
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  usr/share/man/man1/sifry-cli.1.gz
  usr/share/man/man1/sifry.1.gz
  usr/share/doc/sifry/copyright
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
[[ $with_app == ON ]] && expected+=(usr/bin/sifry)
# The web page, when scripts/build-web has built it, under the program's data folder.
if [[ -n $web && -f $web/index.html ]]; then
  while read -r page_file; do
    expected+=("usr/share/sifry/web/$page_file")
  done < <(cd "$web" && find . -type f | sed 's|^\./||')
fi
for path in "${expected[@]}"; do
  [[ -f $root/$path ]] || fail "the package lacks /$path"
done
# Nothing else: no headers, static libraries or test programs slip in.
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | sort | while read -r path; do
  printf '%s\n' "${expected[@]}" | grep -qxF "$path" || echo "$path"
done)
[[ -z $unexpected ]] || fail "the package holds files nobody asked for:"$'\n'"$unexpected"

links=$(cd "$root" && find . -type l -printf '%p -> %l\n')
[[ -z $links ]] || fail "the package holds symbolic links, which point outside it once installed:"$'\n'"$links"

for page in "$root"/usr/share/man/man1/*.gz; do
  gzip -t "$page" 2>/dev/null || fail "$(basename "$page") is not a valid gzip file"
done

# --- the programs run from the unpacked tree with system libraries ---------
for program in sifry-cli sifry; do
  binary=$root/usr/bin/$program
  [[ -f $binary ]] || continue
  [[ -x $binary ]] || fail "/usr/bin/$program is not executable"
  missing=$(ldd "$binary" 2>&1 | grep 'not found')
  [[ -z $missing ]] || fail "/usr/bin/$program needs libraries that are not on the system:"$'\n'"$missing"
  if readelf -d "$binary" | grep -qE 'RPATH|RUNPATH'; then
    fail "/usr/bin/$program carries a library search path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
  fi
done
cli=$root/usr/bin/sifry-cli
if [[ -x $cli ]]; then
  "$cli" --help >"$work/help.txt" 2>&1 || fail "the packaged sifry-cli --help failed: $(cat "$work/help.txt")"
  grep -q 'COMMAND' "$work/help.txt" || fail "the packaged sifry-cli --help printed no usage"
  shown=$("$cli" --version)
  [[ $shown == "sifry-cli $version" ]] || fail "the packaged sifry-cli --version prints '$shown'"
  result=$(printf 'Ahoj světe' | "$cli" shift 3)
  [[ $result == DKRMVYHWH ]] || fail "the packaged sifry-cli shift 3 of 'Ahoj světe' gives '$result'"
fi

window=$root/usr/bin/sifry
if [[ -x $window ]]; then
  # The window opens on the offscreen platform and is still up after a few
  # seconds: its libraries and Qt's plugins were found. It runs in an empty
  # directory, where it finds no setup.dat.
  mkdir -p "$work/cwd" "$work/runtime"
  chmod 700 "$work/runtime"
  (cd "$work/cwd" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime \
     timeout 3 "$window" >"$work/window.log" 2>&1)
  status=$?
  ((status == 124)) || fail "the packaged window ended with status $status instead of staying open:"$'\n'"$(cat "$work/window.log")"
fi

# --- desktop metadata where it is installed ----------------------------------
desktop=$root/usr/share/applications/$app_id.desktop
if [[ -f $desktop ]]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate:"$'\n'"$out"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  if [[ $with_app == ON ]]; then
    [[ -x $root/usr/bin/$exec_name ]] || fail "the launcher runs '$exec_name', which the package does not install"
  fi
fi
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if [[ -f $metainfo ]]; then
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate:"$'\n'"$out"
  # The tree as a whole: metadata, launcher and icons that belong together.
  out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree:"$'\n'"$out"
fi

if ((failures)); then
  echo "--- cpack output:"
  cat "$work/cpack.log"
  echo "$failures check(s) failed"
  exit 1
fi
echo "$(basename "$deb") OK: Depends: $depends"
