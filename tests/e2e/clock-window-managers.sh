#!/usr/bin/env bash
# The clock under a window manager, read back from the X server: the place a
# user drags it to is the place stored and the place it comes back to, start
# after start; it stays on every workspace while the settings dialog and the
# about box are open and after they close; a clock parked partly off the
# screen opens where it was stored; a second start while the desktop is shown
# ends the showing and brings the clock back; it carries its icon.
#   clock-window-managers.sh PROGRAM openbox|marco|metacity|mutter|i3|xfwm4|icewm|kwin_x11
source "$(dirname "$0")/x11-session.sh"
program=$1
wm=$2


start_x_session "$wm"

place() {
    local x y
    read -r x y _ _ < <(window_geometry "$id")
    echo "$x $y"
}
at() {
    [[ $(place) == "$1 $2" ]]
}
supported() {
    xprop -root _NET_SUPPORTED | grep -q "$1"
}

# Starts the clock stored at X,Y and waits until it is there and stays: a
# window manager may place it first elsewhere. Sets id, left and top.
start_clock() {
    start_program "$program"
    id=$(wait_for_window krugo)
    poll_until 5000 at "$1" "$2" || fail "$wm: the clock stored at $1,$2 came up at $(place)"
    holds_for 1500 at "$1" "$2" || fail "$wm: the clock stored at $1,$2 moved on to $(place)"
    left=$1 top=$2
}
# Closes the clock by its menu's "Закрыть", opened on a point of the disc
# that lies on the screen in every place the test puts the clock.
close_clock() {
    close_clock_at_scale 1
}
close_clock_at_scale() {
    open_menu_at $(($1 * (left + 130))) $(($1 * (top + 84)))
    xdotool key Up Return
    poll_until 10000 sh -c "! kill -0 $program_pid 2>/dev/null" || fail "$wm: the clock did not close"
    wait "$program_pid" 2>/dev/null || true
}

# The place after a drag is stored, and comes back at every start. The
# window follows from the first motion after the press: it may lag by that
# first step.
store_position 300 200
start_clock 300 200
drag $((left + 86)) $((top + 130)) 250 150
read -r x y < <(place)
((x >= 520 && x <= 550 && y >= 330 && y <= 350)) || fail "$wm: the drag by 250,150 left the clock at $x,$y"
left=$x top=$y
close_clock
expect_eq "$(stored_position)" "$x $y" "$wm: the place stored after the drag"
for start in second third; do
    start_clock "$x" "$y"
    close_clock
    expect_eq "$(stored_position)" "$x $y" "$wm: the place stored after the $start start"
done

# The place is kept in the server's pixels: a clock stored at 594,396 opens
# there at scale 2, and dragged and closed at scale 2 it comes back to the
# same place at scale 1.
store_position 594 396
QT_SCALE_FACTOR=2 start_clock 594 396
drag $((left + 172)) $((top + 260)) 100 60
read -r x y < <(place)
((x >= 680 && x <= 700 && y >= 446 && y <= 460)) || fail "$wm: at scale 2 the drag by 100,60 left the clock at $x,$y"
left=$((x / 2)) top=$((y / 2)) close_clock_at_scale 2
expect_eq "$(stored_position)" "$x $y" "$wm: the place stored at scale 2"
start_clock "$x" "$y"
close_clock
expect_eq "$(stored_position)" "$x $y" "$wm: the place stored at scale 2, then at scale 1"

# Every workspace, while each dialog is open and after it closed.
every_workspace() {
    xprop -id "$id" _NET_WM_DESKTOP | grep -q '= 4294967295$' || return 1
    ! supported _NET_WM_STATE_STICKY || xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_STICKY
}
expect_every_workspace() {
    holds_for 1000 every_workspace ||
        fail "$wm: $1: the clock is not on every workspace: $(xprop -id "$id" _NET_WM_DESKTOP _NET_WM_STATE)"
    # Where there is another workspace, it shows the clock.
    local count
    count=$(xprop -root _NET_NUMBER_OF_DESKTOPS | sed -n 's/.* = //p')
    ((${count:-1} > 1)) || return 0
    wmctrl -s 1
    poll_until 5000 sh -c "xprop -root _NET_CURRENT_DESKTOP | grep -q '= 1$'" || fail "$wm: no switch of workspaces"
    poll_until 5000 viewable "$id" || fail "$wm: $1: the second workspace does not show the clock"
    wmctrl -s 0
    poll_until 5000 sh -c "xprop -root _NET_CURRENT_DESKTOP | grep -q '= 0$'" || fail "$wm: no switch back"
}
store_position 300 200
start_clock 300 200
wait_until_painted $((left + 86)) $((top + 84))
expect_every_workspace "at start"
# Window lists and Alt+Tab show the program's own icon, at the sizes they
# draw (openbox puts a 48-pixel one of its own on a window that has none).
for size in 16 32 48; do
    has_property "$id" _NET_WM_ICON "Icon \\($size x $size\\)" || fail "$wm: the clock carries no $size-pixel icon"
done
for shown in "settings dialog:Down:Настройки" "about box:Down Down Down:F3"; do
    IFS=: read -r what keys title <<<"$shown"
    open_menu_at $((left + 60)) $((top + 140))
    # shellcheck disable=SC2086 # the keys are words of their own
    xdotool key $keys Return
    dialog=$(wait_for_window "$title")
    # marco takes the clock to the current workspace when the dialog maps;
    # the clock asks for every workspace again at once.
    poll_until 5000 every_workspace ||
        fail "$wm: the clock is not back on every workspace with the $what open: $(xprop -id "$id" _NET_WM_DESKTOP)"
    holds_for 1500 every_workspace ||
        fail "$wm: the clock left the other workspaces again with the $what open: $(xprop -id "$id" _NET_WM_DESKTOP)"
    xprop -id "$dialog" _NET_WM_DESKTOP | grep -q '= 4294967295$' ||
        fail "$wm: the $what is not on every workspace: $(xprop -id "$dialog" _NET_WM_DESKTOP)"
    wmctrl -i -c "$dialog"
    poll_until 5000 sh -c "! xwininfo -id $dialog | grep -q IsViewable" || fail "$wm: the $what did not close"
    expect_every_workspace "after the $what"
done

# A second start while the desktop is shown brings the clock back.
if supported _NET_SHOWING_DESKTOP; then
    wmctrl -k on
    poll_until 5000 sh -c "xprop -root _NET_SHOWING_DESKTOP | grep -q '= 1$'" || fail "$wm: the desktop is not shown"
    status=0
    timeout 20 "$program" >"$session_dir/second.out" 2>&1 || status=$?
    expect_eq "$status" 0 "$wm: the second start's exit status ($(cat "$session_dir/second.out"))"
    poll_until 5000 viewable "$id" || fail "$wm: the second start left the clock hidden"
    xprop -root _NET_SHOWING_DESKTOP | grep -q '= 0$' || fail "$wm: the desktop is still shown"
    at 300 200 || fail "$wm: the second start moved the clock to $(place)"
fi
close_clock

# Parked partly off the screen: it opens where it was stored, and the
# closing stores the place it was shown at. marco (metacity, mutter and
# kwin_x11 as well) keeps every new window wholly on the screen against any
# request but the user's own move: there the clock opens moved onto the
# screen's edge.
for parked in "-108 856:0 856" "-90 70:0 70"; do
    asked=${parked%%:*} shown=$asked
    [[ $wm != marco && $wm != metacity && $wm != mutter && $wm != kwin_x11 ]] || shown=${parked#*:}
    # shellcheck disable=SC2086 # two numbers
    store_position $asked
    # shellcheck disable=SC2086
    start_clock $shown
    close_clock
    expect_eq "$(stored_position)" "$shown" "$wm: the place stored for the clock parked at $asked"
done
echo "$wm: ok"
