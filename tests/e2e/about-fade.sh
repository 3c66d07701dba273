#!/usr/bin/env bash
# The about box's fade as the X server sees it, at its first and its second
# showing: its _NET_WM_WINDOW_OPACITY falls two steps of 255 at a time, about
# every 100 ms, from the first tick to 5, and the box closes.
source "$(dirname "$0")/x11-session.sh"
program=$1
watch=$2

store_position 300 200

start_x_session
launch_clock "$program"

open_about() {
    open_menu_at $((left + 60)) $((top + 140))
    xdotool key Down Down Down Return
}

# Checks a watcher's log as a user would judge the fade: from the first step
# on, the opacity falls by two of 255 at each change, in order, down to 5,
# then the box closes (alpha blending off: 255 again); the steps come about
# 100 ms apart. Each change is an event, but the watcher reads the value
# after it: one that falls behind reads a later value (twice the same, then a
# jump). So the events are counted back from the close, which the last one
# is: event k is step p0 + k, and what it read is that step or a later one.
# A loaded machine wakes a timer late now and then, so the pace is judged by
# the median step: a fade on some other tick (the clock's second) is slow at
# every step.
# $2: how many ticks the watch may have missed at the start.
check_fade() {
    local log=$1 missed=$2 showing=$3
    awk -v missed="$missed" -v showing="$showing" '
        function fault(what) { printf "%s showing: %s\n", showing, what; bad = 1 }
        # Qt writes the opacity as a fraction of 0xFFFFFFFF: alpha * 16843009.
        $2 ~ /^[0-9]+$/ {
            alpha = $2 / 16843009
            if (alpha == 255 && n == 0) next
            # Steps from the first (253, step 0) to the last (5, step 124),
            # then the close.
            if (alpha == 255) at = 125
            else if (alpha < 5 || alpha % 2 == 0) { fault("opacity " alpha); next }
            else at = (253 - alpha) / 2
            if (n > 0 && at < read[n - 1]) fault(alpha " after " 253 - 2 * read[n - 1])
            read[n] = at; time[n] = $1; n++
        }
        END {
            if (n == 0) { fault("the opacity never changed"); exit 1 }
            p0 = 125 - (n - 1)
            if (read[n - 1] != 125) fault("the box did not close; the last opacity seen is " 253 - 2 * read[n - 1])
            else if (p0 < 0) fault(-p0 " changes of the opacity more than its steps")
            else if (p0 > missed) fault(p0 " steps missing (or missed at the start)")
            else for (k = 0; k < n; k++) if (read[k] < p0 + k) { fault("more changes than steps before " 253 - 2 * read[k]); break }
            # The median time from one step to the next.
            m = 0
            for (k = 1; k < n; k++) gaps[++m] = time[k] - time[k - 1]
            for (i = 2; i <= m; i++) for (j = i; j > 1 && gaps[j - 1] > gaps[j]; j--) {
                t = gaps[j]; gaps[j] = gaps[j - 1]; gaps[j - 1] = t
            }
            median = m ? gaps[int((m + 1) / 2)] : 0
            if (median < 70 || median > 150) fault("the median step takes " median " ms, not 100")
            exit bad
        }' "$log" >&2 || fail "the about box does not fade as it should (log: $(tr '\n' ' ' <"$log" | head -c 400))"
}

# Until the box has closed: the fade takes 12.6 s, a loaded machine longer.
wait_for_unmapped() {
    poll_until 40000 grep -q unmapped "$1" || echo "the about box did not close within 40 s" >&2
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
poll_until 5000 grep -q ready "$second" || fail "the watch did not start"
open_about
wait_for_unmapped "$second"
check_fade "$second" 0 second
echo "about box fade: ok"
