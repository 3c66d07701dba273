#!/usr/bin/env bash
# The settings dialog on a real X server under openbox: opened from the
# clock's menu, its transparency slider makes the clock see-through at once
# (the window's _NET_WM_WINDOW_OPACITY), and Cancel keeps what it did live.
source "$(dirname "$0")/x11-session.sh"
program=$1

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
printf '[Position]\r\nLeft=300\r\nTop=200\r\nAlphaBlend=255\r\n' >"$XDG_CONFIG_HOME/krugo/krugo.ini"

start_x_session
launch_clock "$program"

opacity() {
    xprop -id "$id" _NET_WM_WINDOW_OPACITY | sed -n 's/.* = \([0-9]*\)$/\1/p'
}
# Qt writes the opacity as a fraction of 0xFFFFFFFF, and none for an opaque window.
[[ -z $(opacity) || $(opacity) == 4294967295 ]] || fail "the clock is not opaque at first: $(opacity)"

# A closed dialog keeps none of its pictures; shown again, it looks on the
# server as it did at the showing before, on both pages. The reference is
# the second showing, not the first: at the first the focused slider shows
# Qt's cue of a focus that came by the keyboard (the menu's keys), later
# ones do not.
click_dialog() { # X Y
    xdotool mousemove $((dleft + $1)) $((dtop + $2)) click 1 mousemove 1200 1000
    sleep 0.5
}
dialog_closed() { ! xdotool search --onlyvisible --name '^Настройки$' >/dev/null 2>&1; }
close_dialog() {
    xdotool mousemove $((dleft + 215)) $((dtop + 321)) click 1
    poll_until 5000 dialog_closed || fail "the dialog did not close"
}
for showing in 1 2 3; do
    open_settings_dialog
    click_dialog 30 12
    import -window "$dialog" "$session_dir/general-$showing.png"
    click_dialog 85 12
    import -window "$dialog" "$session_dir/background-$showing.png"
    click_dialog 30 12
    close_dialog
done
for page in general background; do
    differ=$(compare -metric AE "$session_dir/$page-2.png" "$session_dir/$page-3.png" null: 2>&1) ||
        fail "the page $page looks otherwise at the next showing: $differ pixels differ"
done
open_settings_dialog

# The slider's thumb stands at its left end: a click on it gives it the
# focus, End moves it to 230, the clock's alpha to 25.
xdotool mousemove $((dleft + 17)) $((dtop + 58)) click 1
xdotool key End
for _ in $(seq 100); do
    [[ $(opacity) == 421075225 ]] && break
    sleep 0.05
done
expect_eq "$(opacity)" "421075225" "opacity after the slider went to its end"

# "Отмена" closes the dialog and leaves the clock as see-through as it is.
close_dialog
expect_eq "$(opacity)" "421075225" "opacity after Cancel"

echo "settings dialog: ok"
