#!/usr/bin/env bash
# What an idle window costs. Starts Tovrel under Xvfb (software OpenGL, as in a virtual machine or a remote
# desktop) on a small sample home, focuses the window and rests the pointer over it, then prints for Home,
# Junk, Files, Speed and the open activity sheet the processor use of the process over 10 s (from
# /proc/PID/stat, in % of one core) and the frames it drew meanwhile, with full motion and with reduce
# motion. Each screen is measured after the pointer has rested on it for 17 s (the glass object rests
# after 15). Frames are counted from the lines TOVREL_FRAME_LOG makes the program write.
#
#   bench/idle.sh [BUILD_DIR]     (default: build; needs xvfb-run and xdotool, see scripts/install-deps.sh)
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
    build="$(cd "${1:-build}" && pwd)"
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside "$build"
fi
build="$2"
app="$build/tovrel"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$here/make-tree.sh" "$work/home" 3000 >/dev/null
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb TOVREL_FRAME_LOG=1
ticksPerSecond="$(getconf CLK_TCK)"
rest=17
span=10

# User and system ticks of the process (fields 14 and 15; the name before them holds no spaces).
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
frames() { grep -c '^frame$' "$log" || true; }

measure() {
    local label="$1" t0 f0 t1 f1
    sleep "$rest"
    t0="$(ticks)"
    f0="$(frames)"
    sleep "$span"
    t1="$(ticks)"
    f1="$(frames)"
    awk -v l="$label" -v m="$motion" -v t=$((t1 - t0)) -v hz="$ticksPerSecond" -v s="$span" -v f=$((f1 - f0)) \
        'BEGIN { printf "%-16s %-14s %6.1f %% of a core  %5d frames\n", l, m, 100 * t / hz / s, f }'
}

# Moves the pointer to a point of the window (its own coordinates) and leaves it there.
rest_pointer() { xdotool mousemove --window "$window" "$1" "$2"; }

for reduce in 0 1; do
    motion=$([ "$reduce" = 1 ] && echo "reduce motion" || echo "full motion")
    log="$work/frames-$reduce.log"
    TOVREL_REDUCE_MOTION=$reduce "$app" 2>"$log" &
    pid=$!
    window="$(xdotool search --sync --name '^Tovrel$' | head -n 1)"
    xdotool windowfocus --sync "$window"
    # The first full scan, while which the object animates as it should, ends first (on a busy machine it
    # takes a while even on the small home).
    sleep 40

    xdotool key ctrl+2
    rest_pointer 610 310
    measure Junk
    xdotool key ctrl+4
    rest_pointer 600 300
    measure Files
    xdotool key ctrl+5
    rest_pointer 610 310
    measure Speed
    # "All activity and findings", below the topic tiles of the Speed page.
    xdotool mousemove --window "$window" 695 574 click 1
    rest_pointer 600 300
    measure "activity sheet"
    xdotool key Escape
    xdotool key ctrl+1
    rest_pointer 600 300
    measure Home

    kill "$pid"
    wait "$pid" || true
done
