#!/usr/bin/env bash
# The month calendar on a real X server under openbox: a click on the month
# or on the weekday opens it beside the clock, wholly on the screen (also
# for a clock at the screen's right and bottom edges), above the clock that
# stays on top, transient for it and off the taskbar and the pager; Escape,
# a click elsewhere and a second click on the date close it; a drag of the
# frame from the month moves the clock and opens nothing.
source "$(dirname "$0")/x11-session.sh"
program=$1

start_x_session

# The program's visible window of the clock's size.
clock_window() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
        read -r _ _ cw ch < <(window_geometry "$w")
        [[ "$cw $ch" == "172 168" ]] && { echo "$w"; return 0; }
    done
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended early: $(log_tail "$session_dir/program.log")"
    return 1
}

start_clock_at() {
    store_position "$1" "$2"
    start_program env LANG=ru_RU.UTF-8 "$program"
    clock=$(poll_until 30000 clock_window) || fail "no clock window appeared"
    id=$clock
    read -r left top _ _ < <(window_geometry "$clock")
    wait_until_painted $((left + 86)) $((top + 84))
}

# The first calendar of a process makes its widgets and matches its fonts:
# on a loaded machine that takes seconds.
shown_calendar() { calendar_window; }
no_calendar() { ! calendar_window >/dev/null; }

wait_for_calendar() {
    poll_until 20000 shown_calendar || fail "no calendar after $1; the clock is at $(window_geometry "$clock")"
}

wait_until_closed() {
    poll_until 5000 no_calendar || fail "the calendar stayed open after $1"
}

# Stays closed for a while.
expect_closed() {
    holds_for 600 no_calendar || fail "the calendar opened after $1"
}

# The calendar lies beside the clock, on the side with room, level with it as
# far as the screen allows, wholly on the 1280x1024 screen, and painted.
expect_beside() {
    local cal=$1 side=$2 x y w h
    read -r x y w h < <(window_geometry "$cal")
    case $side in
    right) expect_eq "$x" $((left + 172)) "calendar's left edge" ;;
    left) expect_eq $((x + w)) "$left" "calendar's right edge" ;;
    esac
    ((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 1024)) || fail "the calendar is not on the screen: $x $y $w $h"
    if ((top + h <= 1024)); then expect_eq "$y" "$top" "calendar's top"; fi
    # The server shows it: a dark opaque ground, not the black root, with
    # light text on it.
    local ground text
    ground=$(pixel $((x + w / 2)) $((y + h - 4)))
    [[ $ground != "0,0,0" ]] || fail "the calendar is not painted"
    text=$(import -window root -crop "${w}x${h}+$x+$y" -depth 8 -format '%k' info: 2>/dev/null)
    ((text > 20)) || fail "the calendar shows only $text colours"
}

start_clock_at 300 200

# The month: it opens on the right, transient for the clock and off the
# taskbar and the pager.
click_at $((left + 86)) $((top + 50))
cal=$(wait_for_calendar "a click on the month")
expect_beside "$cal" right
xprop -id "$cal" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$clock")" ||
    fail "the calendar is not transient for the clock: $(xprop -id "$cal" WM_TRANSIENT_FOR)"
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    xprop -id "$cal" _NET_WM_STATE | grep -q $state || fail "the calendar lacks $state"
done
xdotool key Escape
wait_until_closed Escape

# The weekday, then a second click on it closes the calendar and does not
# open it again.
click_at $((left + 86)) $((top + 127))
cal=$(wait_for_calendar "a click on the weekday")
expect_beside "$cal" right
# The keys reach it: PageDown shows another month, Home today's again.
read -r cx cy cw ch < <(window_geometry "$cal")
calendar_crop() { import -window root -crop "${cw}x${ch}+$cx+$cy" -depth 8 rgb:- 2>/dev/null | md5sum; }
shows() { [[ $(calendar_crop) == "$1" ]]; }
shows_not() { ! shows "$1"; }
shown=$(calendar_crop)
xdotool key Page_Down
poll_until 5000 shows_not "$shown" || fail "PageDown changed nothing"
xdotool key Home
poll_until 5000 shows "$shown" || fail "Home did not go back to today"
xdotool click 1
wait_until_closed "a second click on the weekday"
expect_closed "the second click on the weekday"

# A click elsewhere closes it.
click_at $((left + 86)) $((top + 50))
wait_for_calendar "another click on the month" >/dev/null
click_at 900 900
wait_until_closed "a click elsewhere"

# A drag from the month moves the clock and opens nothing.
drag $((left + 86)) $((top + 50)) -150 80
read -r x y _ < <(window_geometry "$clock")
((x <= left - 130 && y >= top + 60)) || fail "the drag from the month left the clock at $x,$y"
expect_closed "a drag from the month"
left=$x top=$y

# On top: the clock stays on top and the calendar opens above it.
open_menu_at $((left + 60)) $((top + 140))
xdotool key Down Down Return
poll_until 5000 has_property "$clock" _NET_WM_STATE _NET_WM_STATE_ABOVE || fail "the clock is not on top"
click_at $((left + 86)) $((top + 127))
cal=$(wait_for_calendar "a click on the weekday of a clock on top")
# The root's children from the top down: the calendar comes before the
# clock's frame.
frame=$(xwininfo -id "$clock" -tree | awk '/Parent window id/ {print $4}')
order=$(xwininfo -root -children | awk '/^ +0x/ {print $1}')
cal_at=$(grep -n -m1 "^$(printf '0x%x' "$cal")$" <<<"$order" | cut -d: -f1)
frame_at=$(grep -n -m1 "^$frame$" <<<"$order" | cut -d: -f1)
[[ -n $cal_at && -n $frame_at && $cal_at -lt $frame_at ]] || fail "the calendar is not above the clock: $cal_at $frame_at"
xdotool key Escape
wait_until_closed "Escape over a clock on top"
stop_clock

# A clock at the screen's right and bottom edges: the calendar opens on its
# left, raised onto the screen.
start_clock_at 1108 856
click_at $((left + 86)) $((top + 50))
cal=$(wait_for_calendar "a click on the month at the edges")
expect_beside "$cal" left
read -r _ y _ h < <(window_geometry "$cal")
expect_eq $((y + h)) 1024 "calendar's bottom at the screen's bottom"
xdotool key Escape
wait_until_closed "Escape at the edges"
# At the right edge alone it keeps level with the clock.
stop_clock
start_clock_at 1108 300
click_at $((left + 86)) $((top + 127))
cal=$(wait_for_calendar "a click on the weekday at the right edge")
expect_beside "$cal" left
echo "PASS"
