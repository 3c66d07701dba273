#!/usr/bin/env bash
# Starts PROGRAM (the clock, however it was built or installed) in a private
# Xvfb under openbox with a fresh settings folder, and waits until its window
# is mapped and painted: the program starts on a desktop and shows itself.
#   program-window.sh PROGRAM
# Sourced, it only defines wait_for_program_window for other scripts.
source "$(dirname "${BASH_SOURCE[0]}")/x11-session.sh"

# Prints the id of the visible window of process PID once it is mapped. The
# clock's window is the only visible one of its process.
program_window() {
    local id
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1) || true
    [[ -n $id ]] && { echo "$id"; return 0; }
    kill -0 "$1" 2>/dev/null || fail "process $1 ended early: $(cat "$session_dir/program.log" 2>/dev/null)"
    return 1
}

wait_for_program_window() {
    poll_until 30000 program_window "$1" ||
        fail "process $1 mapped no window: $(cat "$session_dir/program.log" 2>/dev/null)"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    program=$1
    start_x_session
    start_program "$program"
    id=$(wait_for_program_window "$program_pid")
    read -r x y w h < <(window_geometry "$id")
    expect_eq "$w $h" "172 168" "the clock window's size"
    wait_until_painted $((x + w / 2)) $((y + h / 2))
    echo "$program: window $id at $x,$y, painted"
fi
