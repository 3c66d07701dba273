#!/usr/bin/env bash
# The background page's "..." under a Russian locale on a real X server under
# openbox: Qt's file dialog speaks Russian, skips the taskbar and the pager,
# and opens in the folder of the current picture, else in the user's
# pictures folder (a name typed without a folder is found there); the error
# of a picture that cannot be loaded comes in a message box off the taskbar.
source "$(dirname "$0")/x11-session.sh"
program=$1

pictures=$session_dir/pictures
mkdir -p "$HOME/Pictures" "$pictures"
printf 'not a picture' >"$pictures/bad.bmp"
for picture in "$pictures/a.bmp" "$pictures/b.bmp" "$HOME/Pictures/c.bmp"; do
    # Red, but for the bottom-left pixel, whose colour is keyed out.
    convert -size 192x190 xc:red -fill white -draw 'point 0,189' "BMP3:$picture"
done

start_x_session

# The window manager keeps the window off the taskbar and the pager.
off_the_taskbar() {
    local states
    states=$(xprop -id "$1" _NET_WM_STATE)
    [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]]
}

wait_hidden() {
    poll_until 5000 hidden "$1" || fail "$2"
}

# Starts the program with the user's picture chosen from PATH, opens "..."
# on the background page, types NAME into the file dialog and confirms it
# and the settings dialog; prints the path that OK saved.
choose() {
    write_settings '[Position]' Left=300 Top=200 '[Fon]' Radio_1=0 Radio_2=1 "Path=$1"
    local dialog files dleft dtop page
    LANG=ru_RU.UTF-8 launch_clock "$program"
    open_settings_dialog
    # The page " Фон ", then its "...".
    page=$(window_picture "$dialog")
    xdotool mousemove $((dleft + 75)) $((dtop + 12)) click 1
    poll_until 5000 picture_changed "$dialog" "$page" || fail "the page did not change"
    xdotool mousemove $((dleft + 258)) $((dtop + 115)) click 1
    # Qt's "Open", translated.
    files=$(wait_for_window "Открыть")
    poll_until 5000 off_the_taskbar "$files" || fail "the file dialog is on the taskbar: $(xprop -id "$files" _NET_WM_STATE)"
    xdotool windowactivate --sync "$files"
    xdotool key ctrl+a
    xdotool type "$2"
    xdotool key Return
    wait_hidden "$files" "the file dialog stays open"
    # A picture that cannot be loaded shows the error in a message box, also
    # off the taskbar and transient for the dialog.
    if [[ $2 == bad.bmp ]]; then
        wait_for_message_box "a picture that cannot be loaded"
        poll_until 5000 off_the_taskbar "$box" || fail "the message box is on the taskbar: $(xprop -id "$box" _NET_WM_STATE)"
        expect_eq "$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')" "$(printf '0x%x' "$dialog")" \
            "the message box's owner"
        xdotool windowactivate --sync "$box"
        xdotool key Return
        wait_hidden "$box" "the message box stays open"
    fi
    xdotool windowactivate --sync "$dialog"
    xdotool key Return
    wait_hidden "$dialog" "Enter left the settings dialog open"
    stop_clock
    tr -d '\r' <"$ini" | sed -n 's/^Path=//p'
}

expect_eq "$(choose "$pictures/a.bmp" b.bmp)" "$pictures/b.bmp" "the picture chosen beside the current one"
expect_eq "$(choose "" c.bmp)" "$HOME/Pictures/c.bmp" "the picture chosen without a current one"
expect_eq "$(choose "$pictures/a.bmp" bad.bmp)" "$pictures/bad.bmp" "the picture that cannot be loaded"
echo "file dialog: ok"
