#!/usr/bin/env bash
# The clock as a screen reader has it, on a real X server under openbox with
# a real AT-SPI bus of its own: the clock window's name is its time and the
# spoken date, renewed on the minute; the settings dialog and the about box
# are dialogs; every control of the dialog is named, has the role of what it
# is and is reached by Tab in reading order, and the keyboard alone paints a
# dot, picks a built-in picture and opens the file chooser (screen_reader.py).
#   screen-reader.sh PROGRAM LOCALES
if [[ -z ${KRUGO_SCREEN_READER_BUS:-} ]]; then
    source "$(dirname "$0")/own-bus.sh"
    run_on_own_bus KRUGO_SCREEN_READER_BUS "$0" "$@"
fi
source "$(dirname "$0")/x11-session.sh"
program=$1
client=(/usr/bin/python3 "$(dirname "$0")/screen_reader.py")

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
# Alpha 200: the slider at 55, which the screen shows as 22 %.
printf '[Position]\r\nLeft=300\r\nTop=200\r\nAlphaBlend=200\r\n' >"$XDG_CONFIG_HOME/krugo/krugo.ini"
export LOCPATH=$2 LANG=ru_RU.UTF-8
# Qt speaks to the accessibility bus without a screen reader asking it to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_x_session
start_program at_time '2027-01-04 10:20:50' "$program"
id=$(wait_for_window krugo)
read -r left top _ _ < <(window_geometry "$id")
wait_until_painted $((left + 86)) $((top + 84))

"${client[@]}" clock '10:20, понедельник, 4 января 2027'
"${client[@]}" clock '10:21, понедельник, 4 января 2027'

open_settings_dialog Настройки
"${client[@]}" dialog
xdotool key Escape
poll_until 5000 eval '! xdotool search --onlyvisible --name "^Настройки\$" >/dev/null 2>&1' ||
    fail "Escape did not close the dialog"

open_menu_at $((left + 60)) $((top + 140))
xdotool key Down Down Down Return
"${client[@]}" about 'Круглые прозрачные часы с календарём для рабочего стола. Это окно закроется само. Автор: участники проекта krugo Связь: см. README проекта'
echo "screen reader: clock, dialog and about box as told"
