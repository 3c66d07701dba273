#!/usr/bin/env bash
# The clock on a desktop of several workspaces under openbox: it is on every
# workspace from its first map, and stays there while always-on-top is
# switched on and off.
source "$(dirname "$0")/x11-session.sh"
program=$1

export XDG_CONFIG_HOME=$session_dir/config
ini=$XDG_CONFIG_HOME/krugo/krugo.ini
mkdir -p "$XDG_CONFIG_HOME/krugo"
store_position() {
    printf '[Position]\r\nLeft=%s\r\nTop=%s\r\nAlphaBlend=255\r\n' "$1" "$2" >"$ini"
}

start_x_session

start_clock() {
    start_program "$program"
    id=$(wait_for_window F1)
    read -r left top _ _ < <(window_geometry "$id")
}
stop_clock() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}

# Polls until `xprop -id $id PROPERTY` matches the pattern.
wait_for_property() {
    for _ in $(seq 100); do
        xprop -id "$id" "$1" | grep -qE "$2" && return 0
        sleep 0.05
    done
    fail "$1 does not match '$2': $(xprop -id "$id" "$1")"
}
# openbox keeps a window on every workspace by _NET_WM_DESKTOP alone and
# drops the sticky state, which it does not support; others keep both.
every_workspace() {
    if xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_STICKY; then
        wait_for_property _NET_WM_STATE _NET_WM_STATE_STICKY
    fi
    wait_for_property _NET_WM_DESKTOP '= 4294967295$'
}
mapped() { xwininfo -id "$id" | grep -q 'Map State: IsViewable'; }

# Every workspace.
store_position 300 200
start_clock
wait_until_painted $((left + 86)) $((top + 84))
every_workspace
on_second_workspace() {
    wmctrl -s 1
    for _ in $(seq 100); do
        [[ $(xprop -root _NET_CURRENT_DESKTOP) == *"= 1" ]] && break
        sleep 0.05
    done
    [[ $(xprop -root _NET_CURRENT_DESKTOP) == *"= 1" ]] || fail "openbox did not switch workspaces"
    sleep 0.3
    mapped || fail "$1: the clock is not mapped on the second workspace"
    [[ $(pixel $((left + 86)) $((top + 84))) != "0,0,0" ]] || fail "$1: the second workspace does not show the clock"
    wmctrl -s 0
}
on_second_workspace "at start"
# Always on top on, then off again: the menu's third item.
for state in 1 0; do
    xdotool mousemove $((left + 60)) $((top + 140)) click 3
    sleep 0.5
    xdotool key Down Down Return
    if ((state)); then
        wait_for_property _NET_WM_STATE _NET_WM_STATE_ABOVE
    else
        for _ in $(seq 100); do
            xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || break
            sleep 0.05
        done
    fi
    every_workspace
    on_second_workspace "always on top $state"
done
stop_clock
echo "ok"
