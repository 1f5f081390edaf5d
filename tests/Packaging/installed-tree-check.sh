#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a packager or a desktop user would, and checks the
# tree: the desktop entry and metainfo validate, the icon is there at every size, and the installed
# program, started offscreen away from the build tree on a small sample home, keeps running without a
# QML error.
#
#   installed-tree-check.sh CMAKE BUILD_DIR APPLICATION_ID
set -euo pipefail
cmake_command=$1
build_dir=$2
app_id=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-install.XXXXXX")
app_pid=
cleanup() {
    if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

prefix=$scratch/prefix
"$cmake_command" --install "$build_dir" --prefix "$prefix" >/dev/null

program=$prefix/bin/tovrel
desktop_entry=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
icons=$prefix/share/icons/hicolor

[[ -x $program ]] || fail "no executable at bin/tovrel"
[[ -f $icons/scalable/apps/$app_id.svg ]] || fail "no scalable icon"
for side in 16 22 24 32 48 64 128 256 512; do
    png=$icons/${side}x${side}/apps/$app_id.png
    if [[ ! -f $png ]]; then
        fail "no ${side}x${side} icon"
        continue
    fi
    # A PNG's width and height are the two big-endian words after the signature and chunk header.
    read -r -a size <<<"$(od -An -tu1 -j16 -N8 "$png")"
    width=$(((size[2] << 8) | size[3]))
    height=$(((size[6] << 8) | size[7]))
    [[ $width -eq $side && $height -eq $side ]] || fail "the ${side}x${side} icon is ${width}x${height}"
done

# desktop-file-validate only hints that System and Utility are both main categories; anything
# stronger is a fault.
if [[ -f $desktop_entry ]]; then
    if ! report=$(desktop-file-validate "$desktop_entry" 2>&1) || grep -E "(error|warning):" <<<"$report"; then
        fail "desktop-file-validate: $report"
    fi
    grep -qx "Exec=tovrel" "$desktop_entry" || fail "Exec is not the bare program"
    grep -qx "Icon=$app_id" "$desktop_entry" || fail "Icon is not $app_id"
    grep -qx "Categories=System;Utility;" "$desktop_entry" || fail "Categories are not System and Utility"
else
    fail "no desktop entry $app_id.desktop"
fi
if [[ -f $metainfo ]]; then
    appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli validate"
    grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "metainfo does not launch $app_id.desktop"
else
    fail "no metainfo $app_id.metainfo.xml"
fi

# Nothing may lead the installed program back into the build tree.
if readelf -d "$program" | grep -E "R(UN)?PATH" | grep -qF "$build_dir"; then
    fail "the installed program's library path names the build tree"
fi

# A small sample home, and every folder of settings, data and cache inside the scratch folder, so the
# run never touches the real home, settings or Trash.
home=$scratch/home
mkdir -p "$home/Applications" "$home/Downloads" "$home/Documents" "$home/Library/Caches/com.example.sample" \
    "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
printf 'cached\n' >"$home/Library/Caches/com.example.sample/entry.cache"
printf 'notes\n' >"$home/Documents/notes.txt"
head -c 65536 /dev/zero >"$home/Downloads/archive.bin"

log=$scratch/run.log
(cd "$scratch" && exec env -i PATH="$PATH" LANG=C.UTF-8 HOME="$home" XDG_CONFIG_HOME="$scratch/config" \
    XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" \
    QT_QPA_PLATFORM=offscreen "$program" >"$log" 2>&1) &
app_pid=$!
sleep 5
if kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
else
    wait "$app_pid" && status=0 || status=$?
    fail "the installed program ended within 5 s (status $status)"
fi
app_pid=
if grep -E "\.qml(:[0-9]+)?|QQml|qrc:|ReferenceError|TypeError|is not a type|module .* is not installed" "$log"; then
    fail "the installed program printed QML errors"
fi

if [[ $failures -ne 0 ]]; then
    echo "--- program output ---" >&2
    cat "$log" >&2 || true
    exit 1
fi
echo "installed tree and program are fine"
