#!/usr/bin/env bash
# The seconds ring on a real X server: the clock started at second 50 of a
# minute (libfaketime sets the wall clock; timers run in real time) shows the
# dots of the seconds already past, and the ring is empty again after the
# minute turns, apart from the new minute's dots and the 12 o'clock marker.
source "$(dirname "$0")/x11-session.sh"
program=$1

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
printf '[Position]\r\nLeft=100\r\nTop=100\r\nAlphaBlend=255\r\n' >"$XDG_CONFIG_HOME/krugo/krugo.ini"

# Second s's dot centre in the face picture, which sits at client (9, 8).
declare -A dot=([1]="86 4" [5]="112 14" [15]="151 76" [30]="77 149" [45]="3 76" [50]="14 41"
                [55]="42 14" [58]="61 5")
cyan="0,255,255"

start_x_session
started=$(date +%s%3N)
start_program env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2026-12-21 10:20:50' "$program"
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
echo "ok"
