#!/usr/bin/env bash
# The clock's place survives every end of the program: SIGTERM, SIGHUP and
# SIGINT close it as the menu's "Закрыть" does, a refused write included and
# with the settings dialog open, and the X server's end loses nothing, as a
# drag stores the place once the button is released. Each time the settings
# file holds the new place and every other byte as it was.
source "$(dirname "$0")/x11-session.sh"
program=$1

# The settings file with its place at LEFT, TOP and keys of other sections
# around it ("Яркость" in Windows-1251).
settings() {
    printf '[Font]\r\nGod_color=255\r\n[Position]\r\nLeft=%s\r\nTop=%s\r\nAlphaBlend=200\r\n[Fon]\r\n\xdf\xf0\xea\xee\xf1\xf2\xfc=-7\r\n' "$1" "$2"
}

# The file holds the place LEFT, TOP and the rest as it was.
holds() { cmp -s "$ini" <(settings "$1" "$2"); }
program_running() { kill -0 "$program_pid" 2>/dev/null; }

start_x_session
xserver=${session_pids[0]}

# A refused write at SIGTERM is shown, as at "Закрыть", and the clock stays
# with the file as it was (the lock beside the file is a folder, which stops
# root too); the next SIGTERM, once it may write, ends it.
settings 200 100 >"$ini"
launch_clock "$program"
move_window 300 180
lock=$XDG_CONFIG_HOME/krugo/.krugo.ini.lock
rm -f "$lock"
mkdir "$lock"
kill -TERM "$program_pid"
wait_for_message_box "a refused write at SIGTERM"
holds_for 300 program_running || fail "a refused write at SIGTERM ended the program"
holds 200 100 || fail "a refused write changed the file"
close_message_box
rmdir "$lock"
kill -TERM "$program_pid"
wait_for_exit "the second SIGTERM"
expect_eq "$status" 0 "the second SIGTERM: the exit status"
holds 300 180 || fail "the second SIGTERM stored: $(tr -d '\r' <"$ini" | tr '\n' ' ')"

# How the window is moved (by the window manager, and then the settings
# dialog opened, or by a drag) and how the program ends; the X server goes last.
cases=(
    "move|TERM"
    "move|HUP"
    "move|INT"
    "move, dialog|TERM"
    "drag|X server"
)
for row in "${cases[@]}"; do
    IFS='|' read -r how end <<<"$row"
    settings 200 100 >"$ini"
    launch_clock "$program"
    expect_eq "$left $top" "200 100" "$end: the start's place"
    if [[ $how == move* ]]; then
        # The window manager moves it: no drag, so only the end can store it.
        move_window 300 180
        holds_for 300 holds 200 100 || fail "$end: the move alone wrote the file"
        if [[ $how == *dialog ]]; then
            left=300 top=180
            open_settings_dialog
        fi
        kill -s "$end" "$program_pid"
        wait_for_exit "SIG$end"
        expect_eq "$status" 0 "$end: the exit status"
    else
        # A drag there and back writes nothing; a drag to a new place writes
        # once the button is released. The window follows from the first
        # motion after the press.
        inode=$(stat -c %i "$ini")
        xdotool mousemove $((left + 86)) $((top + 130)) mousedown 1
        sleep 0.2
        for step in "106 140" "126 150" "106 140"; do
            read -r dx dy <<<"$step"
            xdotool mousemove $((left + dx)) $((top + dy))
            sleep 0.2
        done
        xdotool mouseup 1
        poll_until 3000 window_at 200 100 || fail "the drag back left the window at $(window_geometry "$id")"
        same_file() { [[ $(stat -c %i "$ini") == "$inode" ]]; }
        holds_for 600 same_file || fail "a drag back to the start: the file was written"
        drag $((left + 86)) $((top + 130)) 100 80
        read -r x y _ < <(window_geometry "$id")
        [[ "$x $y" != "200 100" ]] || fail "the drag did not move the window"
        poll_until 3000 holds "$x" "$y" || fail "after the drag the file holds: $(tr -d '\r' <"$ini" | tr '\n' ' ')"
        kill "$xserver"
        wait_for_exit "the X server's end"
        grep -q "X11 connection broke" "$session_dir/program.log" ||
            fail "the program did not end with the X server: $(tail -n 5 "$session_dir/program.log")"
    fi
    [[ $how == drag ]] || { x=300 y=180; }
    holds "$x" "$y" ||
        fail "$end: the file holds $(tr -d '\r' <"$ini" | tr '\n' ' '), not the place $x,$y and the rest as it was"
done

echo "ok"
