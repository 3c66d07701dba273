#!/usr/bin/env bash
# Working the clock on a real X server under openbox: a right-click on the
# disc opens the styled menu at the pointer, on the day number or the marker
# nothing; "Поверх всех окон" puts the window above the others and keeps it
# off the taskbar; a drag moves it by the pointer's way and a later motion
# does not; both dialogs open modally above the clock, which ticks on behind
# them; the end of a drag stores the position; "Закрыть" and the window
# manager's close store it and end the program, the next start is there; a
# refused write keeps it running.
source "$(dirname "$0")/x11-session.sh"
program=$1

store_position 300 200

start_x_session

expect_stored() {
    expect_eq "$(tr -d '\r' <"$ini" | grep -E '^(Left|Top)=' | tr '\n' ' ')" "Left=$1 Top=$2 " "stored position"
}

# The menu's look at its top-left corner (X, Y): the black border, the icon
# bar from grey (191) to black, its separator line (197), the background's
# light grey (246 at the top).
menu_is_open_at() {
    local x=$1 y=$2
    [[ $(pixel "$x" "$y") == "0,0,0" && $(pixel $((x + 1)) $((y + 4))) =~ ^(18[0-9]|19[01]),1 &&
        $(pixel $((x + 23)) $((y + 4))) =~ ^[0-9],[0-9], && $(pixel $((x + 25)) $((y + 4))) == "197,197,197" &&
        $(pixel $((x + 90)) $((y + 3))) =~ ^24[0-6],24 ]]
}
wait_for_menu_at() {
    poll_until 5000 menu_is_open_at "$1" "$2" ||
        fail "no menu at $1,$2: $(pixel "$1" "$2") $(pixel $(($1 + 1)) $(($2 + 4))) $(pixel $(($1 + 90)) $(($2 + 3)))"
}
# No menu opened at the pointer: for a while, beside it, the root shows.
root_at() { [[ $(pixel "$1" "$2") == "0,0,0" ]]; }
expect_no_menu_at() {
    holds_for 500 root_at $(($1 + 150)) $(($2 + 20)) ||
        fail "$3: beside the pointer: $(pixel $(($1 + 150)) $(($2 + 20)))"
}
# Opens the menu on the disc and chooses an item by the keyboard: Down first
# selects "Настройки", Up first "Закрыть".
choose() {
    xdotool mousemove $((left + 60)) $((top + 140)) click 3
    wait_for_menu_at $((left + 60)) $((top + 140))
    xdotool key "$@"
}

lacks_state() { ! has_property "$id" _NET_WM_STATE "$1"; }
wait_for_state() {
    local want=$1 atom=$2
    if ((want)); then poll_until 5000 has_property "$id" _NET_WM_STATE "$atom"; else poll_until 5000 lacks_state "$atom"; fi ||
        fail "$atom is not $want: $(xprop -id "$id" _NET_WM_STATE)"
}

# The client windows from the bottom of the stacking order to the top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
# The window is above the clock in the stacking order.
expect_above_clock() {
    local order i me=-1 clock=-1
    read -ra order < <(stacking)
    for i in "${!order[@]}"; do
        (($(printf '%d' "${order[i]}") == $1)) && me=$i
        (($(printf '%d' "${order[i]}") == id)) && clock=$i
    done
    ((me > clock && clock >= 0)) || fail "$2 is not above the clock: ${order[*]}"
}

# The clock's picture on the screen: the seconds ring changes it every second.
clock_crop() { import -window root -crop "172x168+$left+$top" -depth 8 rgb:- 2>/dev/null | md5sum; }
clock_changed() { [[ $(clock_crop) != "$before" ]]; }

launch_clock "$program"
expect_eq "$left $top" "300 200" "start position"

# Over the day number and the marker nothing opens.
xdotool mousemove $((left + 51)) $((top + 35)) click 3
expect_no_menu_at $((left + 51)) $((top + 35)) "day number"
xdotool mousemove $((left + 85)) $((top + 10)) click 3
expect_no_menu_at $((left + 85)) $((top + 10)) "12 o'clock marker"
# Anywhere else on the disc it opens at the pointer, and the clock ticks on
# while it is open; Escape closes it.
xdotool mousemove $((left + 60)) $((top + 140)) click 3
wait_for_menu_at $((left + 60)) $((top + 140))
# The menu covers the ring's dots of about seconds 20 to 28: a new dot there
# does not show, so the picture is watched until a dot outside it comes.
before=$(clock_crop)
poll_until 12000 clock_changed || fail "the clock stood still while the menu was open"
menu_is_open_at $((left + 60)) $((top + 140)) || fail "the menu closed by itself"
xdotool key Escape
menu_closed_at() { ! menu_is_open_at "$@"; }
poll_until 3000 menu_closed_at $((left + 60)) $((top + 140)) || fail "Escape left the menu open"

choose Down Down Return
wait_for_state 1 _NET_WM_STATE_ABOVE
wait_for_state 1 _NET_WM_STATE_SKIP_TASKBAR
read -r x y w h < <(window_geometry "$id")
expect_eq "$x $y $w $h" "300 200 172 168" "on top: geometry"
expect_eq "$(pixel 300 200)" "0,0,0" "on top: keyed-out corner"

# The drag: press on the disc, move 200 left and 100 up in steps, release.
drag $((left + 86)) $((top + 130)) -200 -100
read -r x y _ < <(window_geometry "$id")
# The window follows from the first motion after the press: it may lag by it.
((x >= 100 && x <= 120 && y >= 100 && y <= 110)) || fail "after the drag the window is at $x,$y"
left=$x top=$y
stored_place() { (expect_stored "$left" "$top") 2>/dev/null; }
poll_until 3000 stored_place || expect_stored "$left" "$top"
# A plain motion over the disc, no button held, leaves it there.
at_place() { read -r x y _ < <(window_geometry "$id"); [[ "$x $y" == "$left $top" ]]; }
xdotool mousemove $((left + 70)) $((top + 120))
sleep 0.2
xdotool mousemove $((left + 90)) $((top + 130))
holds_for 500 at_place || fail "after a motion without a button the window is at $x,$y"
wait_for_state 1 _NET_WM_STATE_ABOVE

# Both dialogs: modal, transient for the clock, above it although it stays on
# top; the clock ticks on behind them; the window manager's close ends them.
for dialog in "Настройки:Down Return" "F3:Down Down Down Return"; do
    name=${dialog%%:*}
    # shellcheck disable=SC2086
    choose ${dialog#*:}
    dialog_id=$(wait_for_window "$name")
    above_clock() { (expect_above_clock "$@") 2>/dev/null; }
    poll_until 3000 above_clock "$dialog_id" "$name" || expect_above_clock "$dialog_id" "$name"
    xprop -id "$dialog_id" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$id")" ||
        fail "$name is not transient for the clock: $(xprop -id "$dialog_id" WM_TRANSIENT_FOR)"
    xprop -id "$dialog_id" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
        fail "$name is not modal: $(xprop -id "$dialog_id" _NET_WM_STATE)"
    before=$(clock_crop)
    poll_until 3000 clock_changed || fail "the clock stood still behind $name"
    wmctrl -i -c "$dialog_id"
    poll_until 5000 hidden "$dialog_id" || fail "$name stayed open"
    kill -0 "$program_pid" || fail "closing $name ended the program"
done

# "Закрыть" stores the position and ends the program: moved by the window
# manager, which stores nothing.
x=$((left + 30)) y=$((top + 20))
move_window "$x" "$y"
left=$x top=$y
choose Up Return
wait_for_exit "Закрыть"
expect_stored "$left" "$top"

# The next start is there, with normal stacking.
launch_clock "$program"
expect_eq "$left $top" "$x $y" "the next start's position"
wait_for_state 0 _NET_WM_STATE_ABOVE

# A refused write (the lock beside the file is a folder, which stops root
# too) is shown, and the clock stays open and running with the file as it was.
lock=$XDG_CONFIG_HOME/krugo/.krugo.ini.lock
rm -f "$lock"
mkdir "$lock"
x=$((left + 60)) y=$((top + 20))
move_window "$x" "$y"
moved_x=$x moved_y=$y
wmctrl -i -c "$id"
wait_for_message_box "a refused write"
program_running() { kill -0 "$program_pid" 2>/dev/null; }
holds_for 300 program_running || fail "a refused write ended the program"
expect_stored "$left" "$top"
close_message_box
xdotool search --onlyvisible --name '^krugo$' | grep -qx "$id" || fail "the clock is gone after a refused write"

# The window manager's close, once the file may be written, ends it as the
# menu does.
rmdir "$lock"
wmctrl -i -c "$id"
wait_for_exit "the window manager's close"
expect_stored "$moved_x" "$moved_y"
launch_clock "$program"
expect_eq "$left $top" "$moved_x $moved_y" "the start after the window manager's close"
echo "ok"
