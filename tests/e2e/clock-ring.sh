#!/usr/bin/env bash
# The seconds ring on a real X server: the clock started at second 50 of a
# minute (libfaketime sets the wall clock; timers run in real time) shows the
# dots of the seconds already past, and the ring is empty again after the
# minute turns, apart from the new minute's dots and the 12 o'clock marker;
# then the whole window on the server is the program's composition.
source "$(dirname "$0")/x11-session.sh"
program=$1
compare=$2

store_position 100 100
export KRUGO_DUMP_DIR=$session_dir/dump
mkdir -p "$KRUGO_DUMP_DIR"

# Second s's dot centre in the face picture, which sits at client (9, 8).
declare -A dot=([1]="86 4" [5]="112 14" [15]="151 76" [30]="77 149" [45]="3 76" [50]="14 41"
                [55]="42 14" [58]="61 5")
cyan="0,255,255"

start_x_session
started=$(date +%s%3N)
start_program at_time '2026-12-21 10:20:50' "$program"
id=$(wait_for_window krugo)
read -r left top _ _ < <(window_geometry "$id")
expect_eq "$left $top" "100 100" "window position"

# Milliseconds since the start, as the program's faked clock counts them.
elapsed() { echo $(($(date +%s%3N) - started)); }
wait_until() { while (($(elapsed) < $1)); do sleep 0.1; done; }

# Checks the dots before "--" are shown and those after it are not, on one
# screenshot of the window.
expect_dots() {
    local shot=$session_dir/shot.txt present=1 s x y c
    import -window root -crop "172x168+$left+$top" -depth 8 txt:- >"$shot" 2>/dev/null
    for s in "$@"; do
        [[ $s == -- ]] && { present=0; continue; }
        read -r x y <<<"${dot[$s]}"
        c=$(sed -n "s/^$((x + 9)),$((y + 8)): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p" "$shot")
        [[ -n $c ]] || fail "no pixel read for dot $s"
        if ((present)); then
            [[ $c == "$cyan" ]] || fail "dot $s missing $(elapsed) ms after the start (pixel $c)"
        else
            [[ $c != "$cyan" ]] || fail "dot $s shown $(elapsed) ms after the start"
        fi
    done
}

marker() { pixel $((left + 85)) $((top + 10)); }

# Second 51 or so: the dots up to 50 from the start-up, none after.
wait_until 1200
expect_dots 1 5 15 30 45 50 -- 55 58
expect_eq "$(marker)" "$cyan" "12 o'clock marker"

# Second 2 or so of the next minute: the old minute's dots are gone.
wait_until 12500
expect_dots 1 -- 5 15 30 45 50 55 58
expect_eq "$(marker)" "$cyan" "12 o'clock marker after the minute turn"

# Every pixel of the window after the minute turn, not only the dots above:
# the server shows the program's own composition (which a unit test holds
# equal to a composition made anew) within the window's shape. The turn
# writes the emptied ring in many small areas at once; a tick between the
# dump and the read shows as a difference, so it tries again.
clock_pid=$(xdotool getwindowpid "$id")
same=
for _ in $(seq 10); do
    rm -f "$KRUGO_DUMP_DIR/clock.png"
    kill -USR1 "$clock_pid"
    poll_until 4000 test -s "$KRUGO_DUMP_DIR/clock.png" || fail "the program wrote no composition"
    out=$("$compare" "$id" "$KRUGO_DUMP_DIR/clock.png") && { same=1; break; }
    sleep 0.1
done
[[ -n $same ]] || fail "after the minute turn the window on the server is not the composition: $out"
echo "ok"
