#!/usr/bin/env bash
# What the window manager is told about the program's windows, read back
# from the X server under openbox: the dialog and the about box skip the
# taskbar and the pager and are transient for the clock at every showing, the
# dialog's frame offers no maximising or minimising, WM_NAME is typed as
# ICCCM says, a request to minimise the dialog takes neither it nor the clock off the
# screen, Alt+F4 sent to the dialog leaves the clock running, Escape and
# Enter cancel and confirm the dialog, and the context-menu key and Shift+F10
# open the clock's menu at the disc's centre.
source "$(dirname "$0")/x11-session.sh"
program=$1

write_settings '[Position]' Left=300 Top=200

start_x_session
# A Russian locale that the C library may well lack: Xlib then types the
# title's UTF-8 bytes as Latin-1, unless the program writes WM_NAME itself.
LANG=ru_RU.UTF-8 start_program "$program"
clock=$(wait_for_window krugo)
read -r left top _ _ < <(window_geometry "$clock")
wait_until_painted $((left + 86)) $((top + 84))

# Polls a command until it succeeds, else fails with the message.
wait_for() {
    local what=$1
    shift
    poll_until 5000 "$@" || fail "$what"
}

alive() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$session_dir/program.log")"
}

# The id of a viewable window of the program whose top-left corner is at X,Y
# (a menu: it has no name of its own).
window_at() {
    local w
    for w in $(xwininfo -root -children | awk -v at="+$1+$2" '$0 ~ /\("krugo" "krugo"\)/ && index($0, at " ") {print $1}'); do
        viewable "$w" && { echo "$w"; return 0; }
    done
    return 1
}

no_window_at() {
    ! window_at "$@" >/dev/null
}

clock_normal() {
    xprop -id "$clock" WM_STATE | grep -q 'window state: Normal'
}

# The states of a window, transient for OWNER (the clock by default).
expect_states() {
    local id=$1 what=$2 owner=${3:-$clock} states
    states=$(xprop -id "$id" _NET_WM_STATE)
    [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]] ||
        fail "$what: not off the taskbar and the pager: $states"
    expect_eq "$(xprop -id "$id" WM_TRANSIENT_FOR | sed -n 's/.*# //p')" "$(printf '0x%x' "$owner")" \
        "$what: transient for its owner"
}

open_menu_item() {
    xdotool mousemove $((left + 60)) $((top + 140)) click 3
    wait_for "no menu at the pointer" window_at $((left + 60)) $((top + 140)) >/dev/null
    xdotool key "$@" Return
}

# The dialog's frame has no icons it can help: openbox neither resizes,
# maximises nor minimises it, and keeps its title bar (with the window-menu
# icon and close, which openbox draws whatever the Motif hints say); a
# request to maximise or minimise leaves it as it is.
expect_fixed_frame() {
    local id=$1 what=$2 actions before
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    [[ $actions == *_NET_WM_ACTION_CLOSE* && $actions == *_NET_WM_ACTION_MOVE* ]] ||
        fail "$what: the frame cannot close or move the dialog: $actions"
    [[ $actions != *_NET_WM_ACTION_MAXIMIZE_HORZ* && $actions != *_NET_WM_ACTION_MAXIMIZE_VERT* &&
        $actions != *_NET_WM_ACTION_RESIZE* && $actions != *_NET_WM_ACTION_MINIMIZE* ]] ||
        fail "$what: the frame maximises, minimises or resizes the dialog: $actions"
    expect_eq "$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.* = //')" "0x3, 0x24, 0xa, 0x0, 0x0" \
        "$what: the Motif hints: a border and a title; move and close"
    local top
    top=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.* = //' | cut -d, -f3)
    ((top > 1)) || fail "$what: openbox's frame has no title bar (top extent $top)"
    before=$(window_geometry "$id")
    wmctrl -i -r "$id" -b add,maximized_vert,maximized_horz
    holds_for 300 sh -c "! xprop -id $id _NET_WM_STATE | grep -q MAXIMIZED" ||
        fail "$what: the dialog was maximised: $(xprop -id "$id" _NET_WM_STATE)"
    expect_eq "$(window_geometry "$id")" "$before" "$what: the dialog's place and size after a request to maximise"
}

open_dialog() {
    open_menu_item Down
    dialog=$(wait_for_window "Настройки")
    local dleft dtop
    read -r dleft dtop _ _ < <(window_geometry "$dialog")
    wait_until_painted $((dleft + 150)) $((dtop + 320))
}

# The first showing: states, frame, titles.
open_dialog
expect_states "$dialog" "the dialog at its first showing"
expect_fixed_frame "$dialog" "the dialog at its first showing"
expect_eq "$(xprop -id "$dialog" _NET_WM_NAME)" '_NET_WM_NAME(UTF8_STRING) = "Настройки"' "the dialog's _NET_WM_NAME"
# "Настройки" in compound text: the Cyrillic right half of ISO 8859-5, then its bytes.
expect_eq "$(xprop -id "$dialog" -notype -f WM_NAME 8x WM_NAME)" \
    "WM_NAME = 0x1b, 0x2d, 0x4c, 0xbd, 0xd0, 0xe1, 0xe2, 0xe0, 0xde, 0xd9, 0xda, 0xd8" "the dialog's WM_NAME bytes"
[[ $(xprop -id "$dialog" WM_NAME) == 'WM_NAME(COMPOUND_TEXT) = '* ]] || fail "WM_NAME is not compound text"
expect_eq "$(xprop -id "$clock" WM_NAME)" 'WM_NAME(STRING) = "krugo"' "the clock's WM_NAME, which Latin-1 holds"

# Escape cancels: the dialog goes, nothing is written.
before=$(md5sum <"$ini")
xdotool key Escape
wait_for "Escape left the dialog open" hidden "$dialog"
expect_eq "$(md5sum <"$ini")" "$before" "the settings file after Escape"

# The second showing has the states and the frame again. A request to
# minimise the dialog (which would take the clock with it) leaves both shown.
open_dialog
expect_states "$dialog" "the dialog at its second showing"
expect_fixed_frame "$dialog" "the dialog at its second showing"
xdotool windowminimize "$dialog"
holds_for 500 sh -c "xprop -id $dialog WM_STATE | grep -q 'window state: Normal'" ||
    fail "a request to minimise hid the dialog"
wait_for "the clock stays iconic" clock_normal

# Enter confirms: the dialog goes and OK wrote the settings.
xdotool windowactivate --sync "$dialog"
xdotool key Return
wait_for "Enter left the dialog open" hidden "$dialog"
grep -q '^\[Fon\]' "$ini" || fail "Enter did not save the settings: $(cat "$ini")"

# Alt+F4 sent to the dialog's window closes it; the clock keeps running and
# its next right-click opens the menu.
open_dialog
xdotool key --window "$dialog" alt+F4
wait_for "Alt+F4 left the dialog open" hidden "$dialog"
# Longer than the keyboard's repeat delay: a held Alt+F4 would repeat by now.
holds_for 1000 alive
xdotool mousemove $((left + 60)) $((top + 140)) click 3
wait_for "no menu after Alt+F4" window_at $((left + 60)) $((top + 140)) >/dev/null
alive
xdotool key Escape

# The colour picker's drop-down and Qt's colour dialog, which it opens, are
# transient for the settings dialog, which is transient for the clock.
open_dialog
read -r dleft dtop _ _ < <(window_geometry "$dialog")
xdotool mousemove $((dleft + 64)) $((dtop + 130)) click 1
dropdown_window() {
    local w
    for w in $(xwininfo -root -children | awk '/\("krugo" "krugo"\)/ {print $1}'); do
        viewable "$w" && { echo "$w"; return 0; }
    done
    return 1
}
wait_for "the colour picker did not drop down" dropdown_window >/dev/null
expect_states "$(dropdown_window)" "the colour picker's drop-down" "$dialog"
# From the grid's last row Down reaches "Другие цвета...".
xdotool key Down Return
colours=$(wait_for_window "Выбор цвета")
expect_states "$colours" "the colour dialog" "$dialog"
xdotool key Escape
wait_for "Escape left the colour dialog open" hidden "$colours"
viewable "$dialog" || fail "Escape in the colour dialog closed the settings dialog too"
# Escape in the drop-down closes only the drop-down.
xdotool windowactivate --sync "$dialog"
xdotool mousemove $((dleft + 64)) $((dtop + 130)) click 1
wait_for "the colour picker did not drop down again" dropdown_window >/dev/null
xdotool key Escape
wait_for "Escape left the drop-down open" sh -c "! xwininfo -id $(dropdown_window) | grep -q IsViewable"
viewable "$dialog" || fail "Escape in the drop-down closed the settings dialog too"
xdotool key Escape
wait_for "Escape left the dialog open" hidden "$dialog"

# The about box, at its first and second showing.
for showing in first second; do
    open_menu_item Down Down Down
    about=$(wait_for_window F3)
    expect_states "$about" "the about box at its $showing showing"
    wmctrl -i -c "$about"
    wait_for "the about box did not close" hidden "$about"
done

# The keyboard's menu keys open the clock's menu at the disc's centre.
for keys in Menu shift+F10; do
    xdotool windowactivate --sync "$clock"
    xdotool key "$keys"
    wait_for "$keys opened no menu at the centre" window_at $((left + 86)) $((top + 84)) >/dev/null
    xdotool key Escape
    wait_for "the menu stays open" no_window_at $((left + 86)) $((top + 84))
done
alive
echo "window states: ok"
