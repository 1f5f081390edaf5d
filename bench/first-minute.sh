#!/usr/bin/env bash
# The first minute of the application on two homes in one run (say a small one and the 302k one of
# `make-tree.sh --home`):
#   1. `tovrel-bench state` (the full scan headless) against each of its parts alone (apps, stale,
#      duplicates, systemdata, agents), in rounds: each round runs the six one after the other, so the
#      state and its parts meet the same load. Per round: the state's time over its slowest part's, and its
#      processor time (user + system) over the sum of its parts'. Medians over the rounds.
#   2. When build/bench/tovrel-window-bench exists: the window under Xvfb from process start to its first
#      frame, to the full scan's result, and the section switches once idle (see bench/README.md).
#
#   bench/first-minute.sh SMALL_HOME LARGE_HOME [ROUNDS]     (ROUNDS default 5)
# Warm the page cache first (one round does). Figures go to standard output, one line each.
set -euo pipefail
small="${1:?small home}"
large="${2:?large home}"
rounds="${3:-5}"
build="${BUILD:-$(dirname "$0")/../build}"
bench="$build/bench/tovrel-bench"
window="$build/bench/tovrel-window-bench"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Wall and processor seconds of one run, on one line: "wall cpu".
timed() {
    local home="$1"
    shift
    HOME="$home" XDG_CONFIG_HOME="$scratch/config" /usr/bin/time -f "%e %U %S" -o "$scratch/time" \
        "$@" > /dev/null 2> "$scratch/err"
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$scratch/time"
}

median() { sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2) }'; }

parts="apps stale duplicates systemdata agents"
for home in "$small" "$large"; do
    files=$(find "$home" -type f | wc -l)
    : > "$scratch/rounds"
    for round in $(seq "$rounds"); do
        read -r wall cpu < <(timed "$home" "$bench" state)
        line="$wall $cpu"
        for part in $parts; do
            read -r pwall pcpu < <(timed "$home" "$bench" "$part")
            line="$line $pwall $pcpu"
        done
        echo "$line" >> "$scratch/rounds"
    done
    column() { awk -v c="$1" '{ print $c }' "$scratch/rounds" | median; }
    echo "home $home ($files files), $rounds rounds, load $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "  state        wall $(column 1) s  cpu $(column 2) s"
    c=3
    for part in $parts; do
        printf '  %-12s wall %s s  cpu %s s\n' "$part" "$(column $c)" "$(column $((c + 1)))"
        c=$((c + 2))
    done
    awk '{ slowest = 0; sum = 0; for (c = 3; c <= NF; c += 2) { if ($c > slowest) slowest = $c; sum += $(c + 1) }
           print $1 / slowest, $2 / sum }' "$scratch/rounds" > "$scratch/ratios"
    echo "  state / slowest part (wall): median $(awk '{ print $1 }' "$scratch/ratios" | median)"
    echo "  state / sum of parts (cpu):  median $(awk '{ print $2 }' "$scratch/ratios" | median)"
done

if [ -x "$window" ]; then
    for home in "$small" "$large"; do
        : > "$scratch/window"
        for round in $(seq "$rounds"); do
            HOME="$home" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb \
                xvfb-run -a -s "-screen 0 1600x1200x24" "$window" >> "$scratch/window" 2> "$scratch/err"
        done
        echo "window on $home, $rounds runs, load $(cut -d' ' -f1-3 /proc/loadavg)"
        for figure in first-frame result switch-idle switch-scanning; do
            values=$(awk -v f="$figure" '$1 == f { print $2 }' "$scratch/window")
            [ -n "$values" ] && echo "  $figure median $(echo "$values" | median) ms (of $(echo "$values" | wc -l))"
        done
    done
fi
