#!/usr/bin/env bash
# The clock on a desktop of several workspaces under openbox: it is on every
# workspace from its first map, and stays there while always-on-top is
# switched on and off. Its class is krugo, its type normal: showing the
# desktop hides it as it hides other windows. Asked for Wayland it runs on
# X11 and says so in one line. A clock stored off the screen (a screen removed since,
# a file edited by hand) comes up whole on it; the file keeps the stored place
# until the closing stores the real one.
source "$(dirname "$0")/x11-session.sh"
program=$1

start_x_session

start_clock() {
    start_program "$program"
    id=$(wait_for_window krugo)
    read -r left top _ _ < <(window_geometry "$id")
}

# Polls until `xprop -id $id PROPERTY` matches the pattern.
wait_for_property() {
    poll_until 5000 has_property "$id" "$1" "$2" || fail "$1 does not match '$2': $(xprop -id "$id" "$1")"
}
# openbox keeps a window on every workspace by _NET_WM_DESKTOP alone and
# drops the sticky state, which it does not support; others keep both.
every_workspace() {
    if xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_STICKY; then
        wait_for_property _NET_WM_STATE _NET_WM_STATE_STICKY
    fi
    wait_for_property _NET_WM_DESKTOP '= 4294967295$'
}
mapped() { viewable "$id"; }
unmapped() { ! mapped; }
not_above() { ! has_property "$id" _NET_WM_STATE _NET_WM_STATE_ABOVE; }

# Every workspace.
store_position 300 200
start_clock
wait_until_painted $((left + 86)) $((top + 84))
every_workspace
on_second_workspace() {
    wmctrl -s 1
    poll_until 5000 has_property root _NET_CURRENT_DESKTOP '= 1$' || fail "openbox did not switch workspaces"
    holds_for 300 mapped || fail "$1: the clock is not mapped on the second workspace"
    [[ $(pixel $((left + 86)) $((top + 84))) != "0,0,0" ]] || fail "$1: the second workspace does not show the clock"
    wmctrl -s 0
}
on_second_workspace "at start"
# Always on top on, then off again: the menu's third item.
for state in 1 0; do
    open_menu_at $((left + 60)) $((top + 140))
    xdotool key Down Down Return
    if ((state)); then
        wait_for_property _NET_WM_STATE _NET_WM_STATE_ABOVE
    else
        poll_until 5000 not_above || fail "always on top stays on: $(xprop -id "$id" _NET_WM_STATE)"
    fi
    every_workspace
    on_second_workspace "always on top $state"
done
wait_for_property WM_CLASS '= "krugo", "krugo"$'
wait_for_property _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL
wmctrl -k on
poll_until 5000 unmapped || fail "showing the desktop leaves the clock"
wmctrl -k off
poll_until 5000 mapped || fail "the clock is not back after showing the desktop"
stop_clock

for asked in wayland "wayland;xcb"; do
    QT_QPA_PLATFORM=$asked start_clock
    wait_until_painted $((left + 86)) $((top + 84))
    expect_eq "$(grep -c 'runs on X11' "$session_dir/program.log")" 1 "lines about X11 when asked for $asked"
    stop_clock
done

# Off the screen of 1280 x 1024: to the right, where a second screen was, and
# far beyond the bottom-left corner; partly off with most of the disc on the
# screen it stays as stored.
# shellcheck disable=SC2086 # a stored place splits into its two numbers
for stored in "1700 900:1108 856" "-500 5000:0 856" "-40 900:-40 900"; do
    store_position ${stored%%:*}
    start_clock
    wait_until_painted $((left + 86)) $((top + 84))
    read -r x y w h < <(window_geometry "$id")
    expect_eq "$x $y $w $h" "${stored#*:} 172 168" "the clock stored at ${stored%%:*}"
    expect_eq "$(tr -d '\r' <"$ini" | grep -E '^(Left|Top)=' | tr '\n' ' ')" \
        "$(printf 'Left=%s Top=%s ' ${stored%%:*})" "the file while the clock stored at ${stored%%:*} runs"
    # Closing stores where it really is (the menu's last item).
    open_menu_at $((left + 60)) $((top + 140))
    xdotool key Up Return
    wait_for_exit "Закрыть"
    expect_eq "$(tr -d '\r' <"$ini" | grep -E '^(Left|Top)=' | tr '\n' ' ')" \
        "$(printf 'Left=%s Top=%s ' ${stored#*:})" "the file after closing the clock stored at ${stored%%:*}"
done
echo "ok"
