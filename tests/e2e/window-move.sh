#!/usr/bin/env bash
# A frameless, colour-keyed, translucent form under openbox: putting it on
# top through its menu and back keeps its place, shape, opacity and taskbar
# state; a drag moves it by the pointer's way, and a later motion without a
# button leaves it where it is.
#   window-move.sh PROGRAM wm|follow
# "wm" moves through the window manager, "follow" through the program's own
# fallback, which follows the pointer.
source "$(dirname "$0")/x11-session.sh"
program=$1
mode=$2

start_x_session
start_program "$program" 300 200 200 "$mode"
id=$(wait_for_window MovingWindow)
wait_until_painted 350 240

opacity=$(xprop -id "$id" _NET_WM_WINDOW_OPACITY)
expect_eq "$opacity" "_NET_WM_WINDOW_OPACITY(CARDINAL) = 3368601800" "opacity"

# The window is where it was put, cut to its disc, translucent, off the taskbar.
expect_window() {
    local x=$1 y=$2 what=$3
    read -r gx gy gw gh < <(window_geometry "$id")
    expect_eq "$gx $gy $gw $gh" "$x $y 100 80" "$what: geometry"
    expect_eq "$(pixel "$x" "$y")" "0,0,0" "$what: keyed-out corner"
    expect_eq "$(pixel $((x + 50)) $((y + 40)))" "255,255,255" "$what: the disc"
    expect_eq "$(xprop -id "$id" _NET_WM_WINDOW_OPACITY)" "$opacity" "$what: opacity"
    xprop -id "$id" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' ||
        fail "$what: taskbar state: $(xprop -id "$id" _NET_WM_STATE)"
}

# Waits until the window manager has (1) or has not (0) the window above others.
not_above() { ! has_property "$id" _NET_WM_STATE _NET_WM_STATE_ABOVE; }
wait_for_above() {
    if (($1)); then poll_until 5000 has_property "$id" _NET_WM_STATE _NET_WM_STATE_ABOVE; else poll_until 5000 not_above; fi ||
        fail "above state is not $1: $(xprop -id "$id" _NET_WM_STATE)"
}

# The menu opens at the pointer with its light background.
menu_shown() { [[ $(pixel 400 250) != "255,255,255" && $(pixel 400 250) != "0,0,0" ]]; }
# The menu's first item, "Поверх всех окон", chosen by the keyboard.
toggle_on_top() {
    xdotool mousemove 350 240 click 3
    poll_until 5000 menu_shown || fail "no menu at the pointer: $(pixel 400 250)"
    xdotool key Down Return
}

expect_window 300 200 "at start"
toggle_on_top
wait_for_above 1
expect_window 300 200 "on top"
toggle_on_top
wait_for_above 0
expect_window 300 200 "normal again"

# The drag: press on the disc, move 100 right and 60 down in steps, release.
drag 350 240 100 60
read -r x y _ < <(window_geometry "$id")
# The window follows from the first motion after the press, so it may lag by
# that first step.
((x >= 385 && x <= 400 && y >= 250 && y <= 260)) || fail "after the drag the window is at $x,$y"
grep -q "move: $([[ $mode == wm ]] && echo WindowManager || echo FollowingPointer)" "$session_dir/program.log" ||
    fail "the move was not the expected kind: $(cat "$session_dir/program.log")"
expect_window "$x" "$y" "after the drag"

# A plain motion over the disc, no button held: the window stays.
xdotool mousemove $((x + 50)) $((y + 40))
sleep 0.2
xdotool mousemove $((x + 60)) $((y + 50))
at_place() { [[ $(window_geometry "$id") == "$x $y 100 80" ]]; }
holds_for 500 at_place || fail "after a motion without a button the window is at $(window_geometry "$id")"
expect_window "$x" "$y" "after a motion without a button"
echo "ok"
