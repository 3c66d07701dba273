#!/usr/bin/env bash
# The clock on a real X server under openbox: 172 x 168 at the stored
# position (also partly off the screen), cut to its disc (the green is gone
# and lets the mouse through, the disc stays), with the stored opacity in
# _NET_WM_WINDOW_OPACITY and no taskbar entry.
source "$(dirname "$0")/x11-session.sh"
program=$1

start_x_session

store_position 300 200 200
start_program "$program"
id=$(wait_for_window krugo)
wait_until_painted 386 284
read -r x y w h < <(window_geometry "$id")
expect_eq "$x $y $w $h" "300 200 172 168" "geometry"
expect_eq "$(pixel 300 200)" "0,0,0" "keyed-out corner shows the root window"
expect_eq "$(pixel 471 367)" "0,0,0" "keyed-out far corner"
centre=$(pixel 386 284)
[[ $centre != "0,0,0" && $centre != "0,128,0" ]] || fail "the disc's centre is gone: $centre"
green=$(import -window root -crop 172x168+300+200 -depth 8 txt:- | grep -c '#008000' || true)
expect_eq "$green" 0 "green pixels left on the screen"
# The mouse reaches the root window through the keyed-out corner, the clock
# over its disc.
root=$(($(xwininfo -root | awk '/Window id:/ {print $4}')))
eval "$(xdotool mousemove 303 203 getmouselocation --shell)"
expect_eq "$WINDOW" "$root" "window under the keyed-out corner"
eval "$(xdotool mousemove 386 284 getmouselocation --shell)"
[[ $WINDOW != "$root" ]] || fail "the disc lets the mouse through"
xprop -id "$id" _NET_WM_WINDOW_OPACITY | grep -q '= 3368601800$' ||
    fail "opacity: $(xprop -id "$id" _NET_WM_WINDOW_OPACITY)"
xprop -id "$id" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' ||
    fail "taskbar state: $(xprop -id "$id" _NET_WM_STATE)"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

# A position partly off the screen is kept as stored.
store_position -40 900 255
start_program "$program"
id=$(wait_for_window krugo)
wait_until_painted 46 984
read -r x y w h < <(window_geometry "$id")
expect_eq "$x $y $w $h" "-40 900 172 168" "off-screen geometry"
[[ ! -e $XDG_CACHE_HOME/krugo ]] || fail "the program wrote into the cache folder"
echo "ok"
