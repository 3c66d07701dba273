#!/usr/bin/env bash
# A window manager that moves the clock without telling it, as weston's does
# after a drag: the X server shows the clock at its new place, and the clock
# stores that place and opens its calendar beside it. e2e_silent_frame plays
# that window manager on a server where no other runs.
#   clock-silent-move.sh PROGRAM SILENT_FRAME
source "$(dirname "$0")/x11-session.sh"
program=$1
silent_frame=$2

store_position 300 200

start_x_session none
at() {
    local x y
    read -r x y _ _ < <(window_geometry "$id")
    [[ "$x $y" == "$1 $2" ]]
}
start_program "$program"
id=$(wait_for_window krugo)
poll_until 5000 at 300 200 || fail "the clock is not at its stored place: $(window_geometry "$id")"
holds_for 1500 at 300 200 || fail "the clock left its stored place: $(window_geometry "$id")"
wait_until_painted 386 284

"$silent_frame" "$id" 400 300 >"$session_dir/frame.out" 2>&1 &
session_pids+=($!)
poll_until 5000 grep -q moved "$session_dir/frame.out" || fail "the frame did not move: $(cat "$session_dir/frame.out")"
poll_until 5000 at 700 500 || fail "the server does not show the clock moved: $(window_geometry "$id")"
left=700 top=500

# The calendar's top, the clock's top, while it is shown; nothing else.
calendar_top() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
        [[ $w == "$id" ]] && continue
        read -r _ y cw ch < <(window_geometry "$w")
        ((cw > 150 && ch > 150)) && { echo "$y"; return 0; }
    done
    return 1
}
xdotool mousemove $((left + 86)) $((top + 50)) click 1
poll_until 5000 calendar_top >/dev/null || fail "a click on the month opened no calendar"
expect_eq "$(calendar_top)" "$top" "the calendar's top beside the moved clock"
xdotool click 1
no_calendar() {
    ! calendar_top >/dev/null
}
poll_until 5000 no_calendar || fail "a second click on the month left the calendar open"

open_menu_at $((left + 130)) $((top + 84))
xdotool key Up Return
poll_until 10000 sh -c "! kill -0 $program_pid 2>/dev/null" || fail "the clock did not close"
expect_eq "$(stored_position)" "700 500" "the place stored after the silent move"
echo "ok"
