#!/usr/bin/env bash
# The screen as the oracle: a tour of everything a user works (both pages of
# the settings dialog, OK, Cancel, the menu, always-on-top, a drag, the about
# box) on a real X server under openbox. After each step the clock window's
# pixels read back from the server must equal the program's own composition
# of the same moment inside the window's shape (KRUGO_DUMP_DIR and SIGUSR1
# have the program write it, without painting), nothing may be left unpainted
# with no paint to come, and a step that changes the clock must have changed
# some of the server's pixels in its area (X Y W H of the client area) since
# the step before. The steps are a table: a new control is a row.
source "$(dirname "$0")/x11-session.sh"
program=$1
compare=$2

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
# The clock stands clear of the dialog and the about box, so that nothing
# covers its pixels on the server.
printf '[Position]\r\nLeft=100\r\nTop=100\r\nAlphaBlend=255\r\n' >"$XDG_CONFIG_HOME/krugo/krugo.ini"
export KRUGO_DUMP_DIR=$session_dir/dump
mkdir -p "$KRUGO_DUMP_DIR"
picture=$session_dir/picture.bmp
convert -size 120x90 gradient:orange-navy "BMP3:$picture"

start_x_session
launch_clock "$program"

# The actions the table's rows are made of.
menu() { # keys that choose an item of the clock's menu
    open_menu_at $((left + 60)) $((top + 140))
    xdotool key "$@"
}
click() { # x y in the dialog's client area
    xdotool mousemove $((dleft + $1)) $((dtop + $2)) click 1
    sleep 0.3
}
key() { xdotool key "$@"; sleep 0.2; }
# A cell (column, row) of the colour grid that drops down below the picker at x y.
pick() { # x y column row
    click "$1" "$2"
    sleep 0.3
    click $(($1 - 5 + 21 * $3)) $(($2 + 50 + 21 * $4))
}
shown() { # whether a window of one of the names is shown
    local name
    for name in "$@"; do
        xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1 && return 0
    done
    return 1
}
opened() { # waits until a window of one of the names is shown
    for _ in $(seq 300); do
        shown "$@" && return 0
        sleep 0.05
    done
    import -window root "${TOUR_KEEP:-$session_dir}/screen.png" 2>/dev/null || true
    fail "no window $* opened"
}
closed() { # waits until no window of the names is shown
    for _ in $(seq 300); do
        shown "$@" || return 0
        sleep 0.05
    done
    fail "$* stayed open"
}
open_picture() {
    click 258 116
    # The file dialog's title follows the language Qt speaks.
    opened Open Открыть
    sleep 0.5
    xdotool type --delay 20 "$picture"
    key Return
    closed Open Открыть
}
drag_clock() {
    drag $((left + 60)) $((top + 140)) 40 30
    read -r left top _ _ < <(window_geometry "$id")
}
open_about() {
    menu Down Down Down Return
    wait_for_window F3 >/dev/null
}

# The parts of the clock that steps change (X Y W H of the client area), clear
# of the seconds ring and the time, which the ticks change: the month's label
# (OK gives the labels their colours and fonts) and the face between the time
# and the weekday (a background's change shows at once).
declare -A area=(
    [month]="45 41 84 18"
    [face]="40 101 92 15"
)
steps=(
    "start|-|:"
    "the dialog opens|-|open_settings_dialog"
    "transparency slider|-|click 17 58; key End"
    "dot colour|-|pick 62 132 0 2"
    "dot editor, small|-|click 169 135"
    "dot editor, large|-|click 243 135"
    "date colour|-|pick 32 209 0 2"
    "year colour|-|pick 32 234 3 3"
    "month colour|-|pick 32 257 4 1"
    "weekday colour|-|pick 32 281 6 4"
    "bold date|-|click 75 209"
    "italic year|-|click 99 234"
    "underlined month|-|click 123 257"
    "the background page|-|click 90 12"
    "next built-in picture|face|click 196 53"
    "previous built-in picture|face|click 196 67"
    "brightness step|face|click 147 180; key Right"
    "contrast step|-|click 147 216; key Right"
    "saturation step|face|click 147 251; key Left"
    "no background|face|click 29 288"
    "user picture|month|click 28 93; open_picture"
    "built-in picture|face|click 28 37"
    "OK|month|click 110 321; closed Настройки"
    "the dialog again|face|open_settings_dialog; click 90 12; click 147 180; key Right Right"
    "Cancel|-|click 215 321; closed Настройки"
    "always on top|-|menu Down Down Return"
    "a drag|-|drag_clock"
    "the about box|-|open_about"
    "the about box closed|-|closed F3"
)

# Has the program write its composition, and compares it with the server's
# pixels; a tick between the two shows as a difference, so it tries again.
# The server's pixels that matched are kept in $2.
expect_screen_is_composition() {
    local dump=$KRUGO_DUMP_DIR/clock.png pending=$KRUGO_DUMP_DIR/clock.pending out
    for _ in $(seq 10); do
        rm -f "$dump"
        kill -USR1 "$program_pid"
        for _ in $(seq 200); do
            [[ -s $dump ]] && break
            sleep 0.02
        done
        [[ -s $dump ]] || fail "$1: the program wrote no composition"
        [[ $(head -n1 "$pending") != lost ]] || fail "$1: a change was never painted: $(tail -n+2 "$pending" | tr '\n' ' ')"
        out=$("$compare" "$id" "$dump" "$2") && [[ ! -s $pending ]] && return 0
        sleep 0.1
    done
    cp "$dump" "${TOUR_KEEP:-$session_dir}/composition.png" 2>/dev/null || true
    import -window "$id" "${TOUR_KEEP:-$session_dir}/server.png" 2>/dev/null || true
    [[ -s $pending ]] && out="$out; still pending: $(tr '\n' ' ' <"$pending")"
    fail "$1: the clock window on the server is not its composition: $out"
}

# How many of the server's pixels in a named area differ between two captures.
changed_in() { # before.png after.png area
    local x y w h
    read -r x y w h <<<"${area[$3]}"
    convert "$1" -crop "${w}x$h+$x+$y" +repage "$session_dir/area-before.png"
    convert "$2" -crop "${w}x$h+$x+$y" +repage "$session_dir/area-after.png"
    compare -metric AE "$session_dir/area-before.png" "$session_dir/area-after.png" null: 2>&1 || true
}

before=$session_dir/server-before.png
after=$session_dir/server-after.png
for step in "${steps[@]}"; do
    name=${step%%|*}
    rest=${step#*|}
    part=${rest%%|*}
    eval "${rest#*|}"
    kill -0 "$program_pid" || fail "$name: the program ended"
    expect_screen_is_composition "$name" "$after"
    if [[ $part != - ]]; then
        differ=$(changed_in "$before" "$after" "$part")
        [[ $differ =~ ^[0-9]+$ && $differ -gt 0 ]] || fail "$name: nothing changed on the server in the $part ($differ)"
    fi
    mv "$after" "$before"
done
echo "screen tour: ok (${#steps[@]} steps)"
