#!/usr/bin/env bash
# The about box's fade as the X server sees it, at its first and its second
# showing: its _NET_WM_WINDOW_OPACITY takes a new value every 100 ms (within
# 20 ms), two steps of 255 at a time, from the first tick to its closing at 5.
source "$(dirname "$0")/x11-session.sh"
program=$1
watch=$2

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
printf '[Position]\r\nLeft=300\r\nTop=200\r\nAlphaBlend=255\r\n' >"$XDG_CONFIG_HOME/krugo/krugo.ini"

start_x_session
launch_clock "$program"

open_about() {
    open_menu_at $((left + 60)) $((top + 140))
    xdotool key Down Down Down Return
}

# Checks a watcher's log: the steps between its values and their times.
# $2: how many ticks the watch may have missed at the start.
check_fade() {
    local log=$1 missed=$2 showing=$3
    awk -v missed="$missed" -v showing="$showing" '
        # Qt writes the opacity as a fraction of 0xFFFFFFFF: alpha * 16843009.
        $2 ~ /^[0-9]+$/ {
            alpha = $2 / 16843009
            if (alpha == 255) next
            if (n == 0 && (alpha > 253 || alpha < 253 - 2 * missed)) {
                printf "%s showing: the first step seen is %s\n", showing, alpha; bad = 1
            }
            if (n > 0) {
                if (alpha != last - 2) { printf "%s showing: %s after %s\n", showing, alpha, last; bad = 1 }
                # A loaded machine wakes a timer late now and then; a fade
                # held up by the clock tick of another window is late at every step.
                gap = $1 - time
                if (gap < 80 || gap > 120) { late++; printf "%s showing: %d ms from %s to %s\n", showing, gap, last, alpha }
                if (gap < 50 || gap > 250) bad = 1
            }
            last = alpha; time = $1; n++
        }
        END {
            if (n == 0) { printf "%s showing: the opacity never changed\n", showing; exit 1 }
            if (late > n / 20) { printf "%s showing: %d of %d steps off 100 ms by more than 20 ms\n", showing, late, n; bad = 1 }
            if (last != 5) { printf "%s showing: the last opacity is %s, not 5\n", showing, last; bad = 1 }
            exit bad
        }' "$log" >&2 || fail "the about box does not fade evenly (log: $(tr '\n' ' ' <"$log" | head -c 400))"
}

wait_for_unmapped() {
    for _ in $(seq 400); do
        grep -q unmapped "$1" && return 0
        sleep 0.05
    done
    fail "the about box did not close"
}

# First showing: the window is there only once it is shown; the watch starts
# as soon as it appears and may miss the first few ticks.
open_about
about=$(wait_for_window F3)
first=$session_dir/first.log
"$watch" "$about" _NET_WM_WINDOW_OPACITY >"$first" &
session_pids+=($!)
wait_for_unmapped "$first"
check_fade "$first" 5 first

# Second showing: watched from before it opens, every step is seen.
second=$session_dir/second.log
"$watch" "$about" _NET_WM_WINDOW_OPACITY >"$second" &
session_pids+=($!)
for _ in $(seq 100); do
    grep -q ready "$second" && break
    sleep 0.05
done
open_about
wait_for_unmapped "$second"
check_fade "$second" 0 second
echo "about box fade: ok"
