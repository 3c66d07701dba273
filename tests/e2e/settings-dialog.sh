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

open_menu_at $((left + 60)) $((top + 140))
xdotool key Down Return
dialog=$(wait_for_window "Настройки")
read -r dleft dtop _ _ < <(window_geometry "$dialog")
wait_until_painted $((dleft + 150)) $((dtop + 320))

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
xdotool mousemove $((dleft + 215)) $((dtop + 321)) click 1
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Настройки$' >/dev/null 2>&1 || break
    sleep 0.05
done
xdotool search --onlyvisible --name '^Настройки$' >/dev/null 2>&1 && fail "the dialog is still open"
expect_eq "$(opacity)" "421075225" "opacity after Cancel"
echo "settings dialog: ok"
