#!/usr/bin/env bash
# A colour-keyed frameless form on a real X server under openbox: placed where
# asked, cut to the non-key pixels (the green is gone, not the disc), with the
# opacity property, kept out of the taskbar.
source "$(dirname "$0")/x11-session.sh"
program=$1

start_x_session
start_program "$program" 300 200 200
id=$(wait_for_window ShapedWindow)
wait_until_painted 350 240

read -r x y w h < <(window_geometry "$id")
expect_eq "$x $y $w $h" "300 200 100 80" "geometry"
expect_eq "$(pixel 300 200)" "0,0,0" "keyed-out corner shows the root"
expect_eq "$(pixel 350 240)" "255,255,255" "the disc's centre stays"
expect_eq "$(pixel 399 279)" "0,0,0" "keyed-out far corner"

xprop -id "$id" _NET_WM_WINDOW_OPACITY | grep -q '= 3368601800$' ||
    fail "opacity: $(xprop -id "$id" _NET_WM_WINDOW_OPACITY)"
xprop -id "$id" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' ||
    fail "taskbar state: $(xprop -id "$id" _NET_WM_STATE)"
echo "ok"
