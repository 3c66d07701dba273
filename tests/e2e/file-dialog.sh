#!/usr/bin/env bash
# The background page's "..." under a Russian locale on a real X server under
# openbox: Qt's file dialog speaks Russian, skips the taskbar and the pager,
# and opens in the folder of the current picture, else in the user's
# pictures folder (a name typed without a folder is found there); the error
# of a picture that cannot be loaded comes in a message box off the taskbar.
source "$(dirname "$0")/x11-session.sh"
program=$1

export XDG_CONFIG_HOME=$session_dir/config
export HOME=$session_dir/home
ini=$XDG_CONFIG_HOME/krugo/krugo.ini
pictures=$session_dir/pictures
mkdir -p "$XDG_CONFIG_HOME/krugo" "$HOME/Pictures" "$pictures"
printf 'not a picture' >"$pictures/bad.bmp"
for picture in "$pictures/a.bmp" "$pictures/b.bmp" "$HOME/Pictures/c.bmp"; do
    # Red, but for the bottom-left pixel, whose colour is keyed out.
    convert -size 192x190 xc:red -fill white -draw 'point 0,189' "BMP3:$picture"
done

start_x_session

wait_hidden() {
    for _ in $(seq 100); do
        viewable "$1" || return 0
        sleep 0.05
    done
    fail "$2"
}

# Starts the program with the user's picture chosen from PATH, opens "..."
# on the background page, types NAME into the file dialog and confirms it
# and the settings dialog; prints the path that OK saved.
choose() {
    printf '[Position]\r\nLeft=300\r\nTop=200\r\n[Fon]\r\nRadio_1=0\r\nRadio_2=1\r\nPath=%s\r\n' "$1" >"$ini"
    LANG=ru_RU.UTF-8 start_program "$program"
    local clock dialog files left top dleft dtop states
    clock=$(wait_for_window krugo)
    read -r left top _ _ < <(window_geometry "$clock")
    wait_until_painted $((left + 86)) $((top + 84))
    open_settings_dialog
    # The page " Фон ", then its "...".
    xdotool mousemove $((dleft + 75)) $((dtop + 12)) click 1
    sleep 0.3
    xdotool mousemove $((dleft + 258)) $((dtop + 115)) click 1
    # Qt's "Open", translated.
    files=$(wait_for_window "Открыть")
    states=$(xprop -id "$files" _NET_WM_STATE)
    [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]] ||
        fail "the file dialog is on the taskbar: $states"
    xdotool windowactivate --sync "$files"
    xdotool key ctrl+a
    xdotool type "$2"
    xdotool key Return
    wait_hidden "$files" "the file dialog stays open"
    # A picture that cannot be loaded shows the error in a message box, also
    # off the taskbar and transient for the dialog.
    if [[ $2 == bad.bmp ]]; then
        # The message box has the program's name for its title, as the clock has.
        local box=""
        for _ in $(seq 200); do
            box=$(xdotool search --onlyvisible --name '^krugo$' 2>/dev/null | grep -vx "$clock" | head -n1) && [[ -n $box ]] && break
            sleep 0.05
        done
        [[ -n $box ]] || fail "no message box for the picture that cannot be loaded"
        states=$(xprop -id "$box" _NET_WM_STATE)
        [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]] ||
            fail "the message box is on the taskbar: $states"
        expect_eq "$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')" "$(printf '0x%x' "$dialog")" \
            "the message box's owner"
        xdotool windowactivate --sync "$box"
        xdotool key Return
        wait_hidden "$box" "the message box stays open"
    fi
    xdotool windowactivate --sync "$dialog"
    xdotool key Return
    wait_hidden "$dialog" "Enter left the settings dialog open"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    tr -d '\r' <"$ini" | sed -n 's/^Path=//p'
}

expect_eq "$(choose "$pictures/a.bmp" b.bmp)" "$pictures/b.bmp" "the picture chosen beside the current one"
expect_eq "$(choose "" c.bmp)" "$HOME/Pictures/c.bmp" "the picture chosen without a current one"
expect_eq "$(choose "$pictures/a.bmp" bad.bmp)" "$pictures/bad.bmp" "the picture that cannot be loaded"
echo "file dialog: ok"
