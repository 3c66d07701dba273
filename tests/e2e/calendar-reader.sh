#!/usr/bin/env bash
# The month calendar as a screen reader has it, on a real X server under
# openbox with a real AT-SPI bus of its own: the arrows, PageDown, PageUp and
# Home each move the reader's focus to the newly marked day, and the reader
# can tell its month and whole date (calendar_reader.py).
#   calendar-reader.sh PROGRAM
if [[ -z ${KRUGO_CALENDAR_READER_BUS:-} ]]; then
    source "$(dirname "$0")/own-bus.sh"
    run_on_own_bus KRUGO_CALENDAR_READER_BUS "$0" "$@"
fi
source "$(dirname "$0")/x11-session.sh"
program=$1

# The accessibility bus's launcher reads the desktop's settings: from memory,
# not from a settings database in the test's home.
export GSETTINGS_BACKEND=memory
ini=$XDG_CONFIG_HOME/krugo/krugo.ini
mkdir -p "$XDG_CONFIG_HOME/krugo"
store_position 300 200
# Qt speaks to the accessibility bus without a screen reader asking it to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_x_session
launch_clock at_time '2026-12-21 10:08:00' env LANG=ru_RU.UTF-8 "$program"
/usr/bin/python3 "$(dirname "$0")/calendar_reader.py" "$left" "$top"
echo "PASS"
