# shellcheck shell=bash
# Helpers for end-to-end tests: a private X server with a window manager, and
# ways to read back what a user would see. Source it from a test script.
#   start_x_session [WM]   Xvfb (1280x1024x24, black root; on $KRUGO_TEST_DISPLAY if
#                          set) and a window manager: openbox (the default),
#                          marco, metacity, mutter, i3, xfwm4, icewm, kwin_x11,
#                          or none;
#                          sets DISPLAY
#   wait_for_window NAME   prints the id of the mapped client window named NAME
#   calendar_window        prints the id of the calendar the clock ($id) shows; false if none
#   launch_clock PROGRAM   starts the clock, waits for its window and its paint; sets id, left, top
#   stop_clock             ends the program started last and waits until its window ($id) has gone
#   wait_for_exit WHAT     waits until the program started last has ended by itself after
#                          WHAT; sets status to its exit status
#   open_settings_dialog [TITLE]
#                          opens the dialog (titled Настройки unless told) from the menu
#                          of the clock at left, top and waits for its paint; sets
#                          dialog, dleft, dtop
#   pixel X Y              prints the screen pixel at X,Y as "r,g,b"
#   wait_until_painted X Y waits until that pixel is not the root's black
#   poll_until MS CMD...   true once CMD succeeds within MS milliseconds
#   holds_for MS CMD...    true when CMD succeeds all through MS milliseconds
#   has_property WINDOW PROPERTY PATTERN
#                          true when xprop shows the window's (or the root's: root) property
#                          matching the extended regular expression
#   viewable WINDOW        true while the window is mapped and viewable
#   hidden WINDOW          true once it is not
#   move_window X Y        has the window manager move the clock's window ($id) to X,Y and waits until it is there
#   drag X Y DX DY         drags with the left button from X,Y by DX,DY; waits until the window has come to rest
#   message_box            prints the id of the program's message box while one is shown
#   wait_for_message_box WHAT  waits for the message box after WHAT; sets box
#   close_message_box      presses Return in it and waits until it has gone
#   click_at X Y           clicks the left button at X,Y once the program has seen the pointer there
#   window_picture WINDOW  prints a checksum of the window's pixels on the screen
#   picture_changed WINDOW SUM  true when the window's pixels are no longer those of SUM
#   picture_steady WINDOW  true when the window's pixels hold for 300 ms
#   write_settings LINE... writes the settings file ($ini) of these lines, each ended by CR LF
#                          (printf %b: a Windows-1251 byte is written as \xHH)
#   store_position X Y [ALPHA]
#                          writes a settings file of that position and alpha (255 unless told)
#   stored_position        prints the file's position as "X Y"
#   log_tail FILE          the last lines of a log, for a failure's message
# The session has its own home and settings folders; $ini is the clock's
# settings file there. Everything started here is stopped when the script exits.
set -euo pipefail

session_pids=()
session_dir=$(mktemp -d)
# A desktop session has a private runtime folder; Qt asks for it.
export XDG_RUNTIME_DIR=$session_dir/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# Each session has a cache folder of its own, in which the program writes nothing.
export XDG_CACHE_HOME=$session_dir/cache
# And a home, settings, data and temporary folders of its own: nothing that a
# test starts writes in the user's.
export HOME=$session_dir/home XDG_CONFIG_HOME=$session_dir/config XDG_DATA_HOME=$session_dir/data
export XDG_STATE_HOME=$session_dir/state TMPDIR=$session_dir/tmp
mkdir -p "$HOME" "$TMPDIR"
# The locale that the tests compare in: xprop escapes non-ASCII text outside
# a UTF-8 one. A test that needs another sets it for the program alone.
unset LANGUAGE "${!LC_@}"
export LANG=C.UTF-8
# The Python helpers that the tests import leave no byte code in the tree.
export PYTHONDONTWRITEBYTECODE=1
# The clock's settings file in the session's settings folder.
ini=$XDG_CONFIG_HOME/krugo/krugo.ini
mkdir -p "${ini%/*}"

stop_x_session() {
    local pid
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        pid=${session_pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$session_dir"
}
trap stop_x_session EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A server that cannot start may write the same lines many thousand times.
log_tail() {
    tail -n 20 "$1" 2>/dev/null || true
}

# up_or_ended PID CMD...: CMD succeeds, or the process PID that should make
# it succeed has ended.
up_or_ended() {
    local pid=$1
    shift
    "$@" >/dev/null 2>&1 || ! kill -0 "$pid" 2>/dev/null
}

wm_checks() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

start_x_session() {
    # KRUGO_TEST_DISPLAY (":42" or "42") names the display to take; by
    # default the server picks a free one and writes its number (-displayfd),
    # so tests can run side by side.
    local chosen=${KRUGO_TEST_DISPLAY:-}
    if [[ -n $chosen ]]; then
        chosen=${chosen#:}
        [[ $chosen =~ ^[0-9]+$ ]] || fail "KRUGO_TEST_DISPLAY is no display number: $KRUGO_TEST_DISPLAY"
        Xvfb ":$chosen" -screen 0 1280x1024x24 -br -nolisten tcp >"$session_dir/xvfb.log" 2>&1 &
        session_pids+=($!)
        poll_until 20000 up_or_ended "${session_pids[-1]}" xdpyinfo -display ":$chosen" || true
        xdpyinfo -display ":$chosen" >/dev/null 2>&1 || fail "Xvfb did not start on :$chosen: $(log_tail "$session_dir/xvfb.log")"
        export DISPLAY=:$chosen
    else
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$session_dir/display" \
            >"$session_dir/xvfb.log" 2>&1 &
        session_pids+=($!)
        poll_until 20000 test -s "$session_dir/display" || fail "Xvfb did not start: $(log_tail "$session_dir/xvfb.log")"
        DISPLAY=:$(head -n1 "$session_dir/display")
        export DISPLAY
    fi
    start_window_manager "${1:-openbox}"
}

# Starts a window manager on the session's display and waits until it
# manages windows.
start_window_manager() {
    local name=$1 command
    case $name in
    openbox) command=(openbox) ;;
    # marco reads its settings through GSettings: kept in memory, so that
    # nothing is written to the user's dconf.
    marco) command=(env GSETTINGS_BACKEND=memory marco --no-composite --replace) ;;
    metacity) command=(env GSETTINGS_BACKEND=memory metacity --replace --sm-disable) ;;
    mutter) command=(env GSETTINGS_BACKEND=memory dbus-run-session mutter --x11 --replace --sm-disable) ;;
    i3)
        printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\n' >"$session_dir/i3.conf"
        command=(i3 -c "$session_dir/i3.conf")
        ;;
    # xfwm4 without its compositor, as marco: tests that want one start their
    # own. It reads its settings from xfconfd, which a session bus starts: a
    # bus of its own (no accessibility bus), and both are stopped with the session.
    xfwm4)
        start_private_bus
        command=(env DBUS_SESSION_BUS_ADDRESS="$private_bus" NO_AT_BRIDGE=1
            xfwm4 --compositor=off --replace --sm-client-disable)
        ;;
    icewm) command=(icewm) ;;
    # kwin_x11 without its compositor, on a bus of its own as xfwm4.
    kwin_x11)
        start_private_bus
        command=(env DBUS_SESSION_BUS_ADDRESS="$private_bus" KWIN_COMPOSE=N kwin_x11 --replace)
        ;;
    none) return 0 ;;
    *) fail "no such window manager for the tests: $name" ;;
    esac
    # On a busy machine a window manager may fail to reach a server that has
    # only just started: it gets a few tries.
    local ready="" wm
    for _ in $(seq 5); do
        "${command[@]}" >"$session_dir/$name.log" 2>&1 &
        wm=$!
        session_pids+=("$wm")
        poll_until 20000 up_or_ended "$wm" wm_checks || true
        if wm_checks; then
            ready=1
            break
        fi
    done
    [[ -n $ready ]] || fail "$name did not start: $(log_tail "$session_dir/$name.log")"
    # A window manager claims its selection before it has finished starting
    # (openbox does), and a window mapped in between may never be managed: it
    # is ready once a probe window gets mapped.
    local probe
    for _ in $(seq 10); do
        xmessage -geometry +0+0 -title krugo-wm-probe probe >/dev/null 2>&1 &
        probe=$!
        poll_until 2000 xdotool search --onlyvisible --name '^krugo-wm-probe$' >/dev/null 2>&1 && ready=probe
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        if [[ $ready == probe ]]; then
            [[ $name != xfwm4 ]] || stop_with_session org.xfce.Xfconf
            return 0
        fi
    done
    fail "$name manages no window: $(log_tail "$session_dir/$name.log")"
}

# A session bus for the window manager alone; sets private_bus to its address.
start_private_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$session_dir/bus" >/dev/null 2>&1 &
    session_pids+=($!)
    poll_until 5000 test -s "$session_dir/bus" || fail "the window manager's bus did not start"
    private_bus=$(head -n1 "$session_dir/bus")
}

# The process that the private bus started for NAME is stopped with the
# session (it would outlive its bus), after the window manager started last,
# which would have the bus start it again.
stop_with_session() {
    local pid
    pid=$(dbus-send --bus="$private_bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null | awk '/uint32/ {print $2}') || true
    [[ -n $pid ]] || return 0
    local last=${session_pids[-1]}
    session_pids[-1]=$pid
    session_pids+=("$last")
}

# Starts a program in the session and remembers it for the clean-up.
start_program() {
    "$@" >"$session_dir/program.log" 2>&1 &
    program_pid=$!
    session_pids+=("$program_pid")
}

# Starts the clock (the program and its arguments) and waits until its
# window is mapped and painted; sets id, left and top.
launch_clock() {
    start_program "$@"
    id=$(wait_for_window krugo)
    read -r left top _ _ < <(window_geometry "$id")
    wait_until_painted $((left + 86)) $((top + 84))
}

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# shellcheck disable=SC2034 # status is for the scripts
wait_for_exit() {
    poll_until 10000 program_ended || fail "the program is still running after $1"
    status=0
    wait "$program_pid" 2>/dev/null || status=$?
}

window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }

stop_clock() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    # The next start must not find this window.
    [[ -z ${id:-} ]] || poll_until 5000 window_gone "$id" || fail "the window $id stayed after its program ended"
}

open_settings_dialog() {
    open_menu_at $((left + 60)) $((top + 140))
    xdotool key Down Return
    dialog=$(wait_for_window "${1:-Настройки}")
    read -r dleft dtop _ _ < <(window_geometry "$dialog")
    wait_until_painted $((dleft + 150)) $((dtop + 320))
}

# Prints the id of the visible window named NAME, if there is one; fails
# once the program has ended.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    [[ -n $id ]] && { echo "$id"; return 0; }
    [[ -z ${program_pid:-} ]] || kill -0 "$program_pid" 2>/dev/null ||
        fail "the program ended early: $(log_tail "$session_dir/program.log")"
    return 1
}

wait_for_window() {
    poll_until 30000 visible_window "$1" ||
        fail "no window named $1 appeared; program said: $(log_tail "$session_dir/program.log")"
}

pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# Waits until the screen pixel at X,Y is no longer the black of the root
# window: the window there has been painted.
painted() { [[ $(pixel "$1" "$2") != "0,0,0" ]]; }

wait_until_painted() {
    poll_until 15000 painted "$1" "$2" || fail "nothing was painted at $1,$2"
}

poll_until() {
    local steps=$(($1 / 50)) i
    shift
    for ((i = 0; i < steps; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    "$@"
}

holds_for() {
    local steps=$(($1 / 50)) i
    shift
    for ((i = 0; i < steps; i++)); do
        "$@" || return 1
        sleep 0.05
    done
    "$@"
}

viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

hidden() { ! viewable "$1"; }

has_property() {
    local where=(-id "$1")
    [[ $1 != root ]] || where=(-root)
    # grep reads it all: one that stopped at the first match would end a
    # long print (an icon's) by SIGPIPE, and the pipe would fail.
    xprop "${where[@]}" "$2" 2>/dev/null | grep -E "$3" >/dev/null
}

# The id of a viewable window of the program, not managed by the window
# manager (a menu or a drop-down), whose area holds X,Y.
popup_at() {
    local w
    for w in $(xwininfo -root -children | awk -v x="$1" -v y="$2" '/\("krugo" "krugo"\)/ {
            if (match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+/)) {
                split(substr($0, RSTART, RLENGTH), d, /[x+]/)
                if (x >= d[3] && x <= d[3] + d[1] && y >= d[4] && y <= d[4] + d[2]) print $1
            }
        }'); do
        viewable "$w" && { echo "$w"; return 0; }
    done
    return 1
}

# Opens the clock's menu by the right button at X,Y (kept on the screen, as
# the pointer is) and waits until it is shown and painted, so that the keys
# that follow reach it; sets menu_window.
open_menu_at() {
    local x=$1 y=$2 width height menu mx my mh
    read -r width height < <(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')
    ((x < width)) || x=$((width - 1))
    ((y < height)) || y=$((height - 1))
    xdotool mousemove "$x" "$y" click 3
    menu=$(poll_until 5000 popup_at "$x" "$y") || fail "no menu opened at $x,$y (the clock at $(window_geometry "$id"))"
    read -r mx my _ mh < <(window_geometry "$menu")
    # Its left margin, where no text is.
    wait_until_painted $((mx + 3)) $((my + mh / 2))
    # shellcheck disable=SC2034 # for the script that opened the menu
    menu_window=$menu
}

# The program's one other visible window of a calendar's size.
calendar_window() {
    local w cw ch
    for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
        [[ $w == "$id" ]] && continue
        read -r _ _ cw ch < <(window_geometry "$w")
        ((cw > 150 && ch > 150)) && { echo "$w"; return 0; }
    done
    return 1
}

window_at() {
    local x y
    read -r x y _ < <(window_geometry "$id")
    [[ "$x $y" == "$1 $2" ]]
}

# A busy window manager may pass over a request that comes while it manages
# the window: it is asked again.
move_window() {
    # The move must last: a clock started a moment ago may still be asking
    # the window manager for its stored place.
    for _ in 1 2 3 4 5; do
        xdotool windowmove "$id" "$1" "$2"
        poll_until 2000 window_at "$1" "$2" && holds_for 500 window_at "$1" "$2" && return 0
    done
    fail "the window manager's move to $1,$2 left the window at $(window_geometry "$id")"
}

# Presses the left button at X,Y, moves the pointer by DX,DY in ten steps at
# a hand's pace, releases the button and waits until the window under the
# pointer has come to rest.
drag() {
    local x=$1 y=$2 dx=$3 dy=$4 i
    xdotool mousemove "$x" "$y" mousedown 1
    sleep 0.2
    for i in $(seq 1 10); do
        xdotool mousemove $((x + i * dx / 10)) $((y + i * dy / 10))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    dragged=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
    dragged_place=$(window_geometry "$dragged")
    poll_until 5000 holds_for 300 dragged_at_rest || fail "the window $dragged did not come to rest after the drag"
}

# The dragged window is where it was at the last look.
dragged_at_rest() {
    local now
    now=$(window_geometry "$dragged")
    [[ $now == "$dragged_place" ]] || { dragged_place=$now; return 1; }
}

# The message box has the program's name for its title, as the clock ($id) has.
message_box() {
    local boxes
    boxes=$(xdotool search --onlyvisible --name '^krugo$' 2>/dev/null | grep -vx "$id") || return 1
    echo "${boxes%%$'\n'*}"
}
no_message_box() { ! message_box >/dev/null; }

wait_for_message_box() {
    box=$(poll_until 10000 message_box) || fail "no message box after $1"
}

close_message_box() {
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
    poll_until 5000 no_message_box || fail "the message box stayed open"
}

# The clock asks the X server whether the left button is down when the
# pointer moves over its frame; a press that reached the server before the
# clock read the motion would start a move instead of a click. Nothing on the
# server tells when it has read it: the click waits a moment.
click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
}

window_picture() {
    import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum
}

picture_changed() {
    [[ $(window_picture "$1") != "$2" ]]
}

picture_steady() {
    local first
    first=$(window_picture "$1")
    holds_for 300 picture_is "$1" "$first"
}

picture_is() {
    [[ $(window_picture "$1") == "$2" ]]
}

write_settings() {
    printf '%b\r\n' "$@" >"$ini"
}

store_position() {
    write_settings '[Position]' "Left=$1" "Top=$2" "AlphaBlend=${3:-255}"
}

stored_position() {
    tr -d '\r' <"$ini" | sed -n 's/^Left=//p; s/^Top=//p' | paste -sd ' '
}

# "X Y W H" of a window's client area on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

expect_eq() {
    [[ $1 == "$2" ]] || fail "$3: expected '$2', got '$1'"
}

# libfaketime itself, not the faketime command: the program is then the
# process started and ends with it, and no semaphore named after a process
# id is left behind by a killed run to fail a later one ("sem_open: File
# exists"). Timers run in real time; only the wall clock is set. It execs,
# so that the process the session started is the program's.
at_time() {
    local time=$1 library
    shift
    library=$(compgen -G '/usr/lib/*/faketime/libfaketime.so.1' | head -n1)
    [[ -n $library ]] || fail "no libfaketime: scripts/deps test installs faketime"
    exec env LD_PRELOAD="$library" FAKETIME="@$time" FAKETIME_DONT_FAKE_MONOTONIC=1 "$@"
}
