#!/usr/bin/env bash
# One clock per session. A second start while a clock runs brings that clock
# forward (raised over a window that covered it, and back onto the screen
# when the screen shows less than a grip of it), says so and ends; the first clock runs on with one
# window, in its place, its settings untouched. A clock killed outright
# leaves its lock file and socket behind, and they do not stop the next start.
# Without a usable runtime folder the lock goes to a private folder of ours.
#   single-clock.sh PROGRAM
source "$(dirname "$0")/program-window.sh"
program=$1

store_position 300 200

start_x_session

# The last of the managed windows in _NET_CLIENT_LIST_STACKING is the top one.
top_window() {
    xprop -root _NET_CLIENT_LIST_STACKING | awk -F', ' '{print $NF}'
}
visible_clocks() {
    xdotool search --onlyvisible --class '^krugo$' 2>/dev/null | wc -l
}

start_program "$program"
first=$program_pid
id=$(wait_for_program_window "$first")
read -r x y _ < <(window_geometry "$id")
expect_eq "$x $y" "300 200" "the first clock's stored place"
# A window mapped later covers the clock.
xmessage -geometry +0+0 -title cover cover >/dev/null 2>&1 &
session_pids+=($!)
wait_for_window cover >/dev/null
[[ $(( $(top_window) )) != "$id" ]] || fail "the covering window is not above the clock"
settings=$(md5sum <"$ini")

status=0
timeout 20 "$program" >"$session_dir/second.out" 2>"$session_dir/second.err" || status=$?
expect_eq "$status" 0 "the second start's exit status (stderr: $(cat "$session_dir/second.err"))"
[[ $(cat "$session_dir/second.out") == *"brought forward"* ]] || fail "the second start said: $(cat "$session_dir/second.out")"
kill -0 "$first" 2>/dev/null || fail "the first clock ended"
on_top() { [[ $(($(top_window))) == "$id" ]]; }
poll_until 5000 on_top || true
expect_eq "$(( $(top_window) ))" "$id" "the window on top after the second start"
read -r x y _ < <(window_geometry "$id")
expect_eq "$x $y" "300 200" "the first clock's place after the second start"
expect_eq "$(visible_clocks)" 1 "visible clock windows"
expect_eq "$(md5sum <"$ini")" "$settings" "the settings file after the second start"

# Killed outright, the clock leaves its lock file and socket; the next start
# is a clock of its own.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
ls "$XDG_RUNTIME_DIR"/krugo-*.lock "$XDG_RUNTIME_DIR"/krugo-*.socket >/dev/null ||
    fail "no lock file or socket was left: $(ls -A "$XDG_RUNTIME_DIR")"
start_program "$program"
third=$program_pid
wait_for_program_window "$third" >/dev/null
# ... and it answers the next start in turn.
status=0
timeout 20 "$program" >"$session_dir/fourth.out" 2>&1 || status=$?
expect_eq "$status" 0 "a start after the restarted clock: $(cat "$session_dir/fourth.out")"
kill -0 "$third" 2>/dev/null || fail "the restarted clock ended"
expect_eq "$(visible_clocks)" 1 "visible clock windows after the restart"

# A clock off every screen, or with a sliver of it on the screen narrower
# than a grip (a monitor gone; openbox keeps a corner of every window on the
# screen, so the window manager is stopped first), comes back whole to the
# screen's nearest edge; one whose grip the screen shows stays.
for pid in "${session_pids[@]}"; do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == openbox ]] && kill "$pid"
done
id=$(wait_for_program_window "$third")
at() {
    read -r x y _ < <(window_geometry "$id")
    [[ "$x $y" == "$1 $2" ]]
}
for moved in "3000 2000:1108 856" "1263 300:1108 300" "1200 300:1200 300"; do
    # shellcheck disable=SC2086 # two numbers
    poll_until 5000 sh -c "xdotool windowmove $id ${moved%%:*} && xwininfo -id $id | grep -q 'Absolute upper-left X:  ${moved%% *}$'" ||
        fail "the clock was not moved to ${moved%%:*}"
    status=0
    timeout 20 "$program" >"$session_dir/fifth.out" 2>&1 || status=$?
    expect_eq "$status" 0 "the start that brings the clock at ${moved%%:*} back: $(cat "$session_dir/fifth.out")"
    # shellcheck disable=SC2086
    poll_until 5000 at ${moved#*:} || true
    expect_eq "$x $y" "${moved#*:}" "the clock moved to ${moved%%:*} after the next start"
done
kill "$third"
wait "$third" 2>/dev/null || true

# Without a runtime folder that will do, and with Qt's stand-in for it under
# the temporary folder unusable (a file where its folder would be), the lock
# and the socket go to a private folder of ours in the cache folder, or in
# the temporary folder when the cache folder cannot hold one either: one
# clock still, and nothing written elsewhere, the root folder least of all.
# Rows: what XDG_RUNTIME_DIR is, whether XDG_CACHE_HOME can hold a folder,
# where the lock goes.
export TMPDIR=$session_dir/tmp
mkdir -p "$TMPDIR"
touch "$TMPDIR/runtime-$(id -un)"
rows=("unset cache cache/krugo" "open cache cache/krugo" "unset file tmp/krugo-$(id -u)")
[[ $(id -u) == 0 ]] && rows+=("others cache cache/krugo")
for row in "${rows[@]}"; do
    read -r runtime cache expected <<<"$row"
    rm -rf "$session_dir/cache" "$TMPDIR/krugo-$(id -u)"
    root_before=$(ls -A /)
    tmp_before=$(ls -A "$TMPDIR")
    mkdir -m 0755 "$session_dir/open-runtime"
    case $runtime in
    unset) run_env=(-u XDG_RUNTIME_DIR) ;;
    open) run_env=(XDG_RUNTIME_DIR="$session_dir/open-runtime") ;;
    others)
        chmod 0700 "$session_dir/open-runtime"
        chown nobody "$session_dir/open-runtime"
        run_env=(XDG_RUNTIME_DIR="$session_dir/open-runtime")
        ;;
    esac
    [[ $cache == file ]] && touch "$session_dir/cache"
    env "${run_env[@]}" "$program" >"$session_dir/program.log" 2>&1 &
    clock=$!
    session_pids+=("$clock")
    wait_for_program_window "$clock" >/dev/null
    status=0
    env "${run_env[@]}" timeout 20 "$program" >"$session_dir/again.out" 2>&1 || status=$?
    expect_eq "$status" 0 "a second start, runtime folder $runtime, cache $cache: $(cat "$session_dir/again.out")"
    [[ $(cat "$session_dir/again.out") == *"brought forward"* ]] || fail "the second start ($row) said: $(cat "$session_dir/again.out")"
    expect_eq "$(visible_clocks)" 1 "visible clock windows ($row)"
    ls "$session_dir/$expected"/krugo-*.lock "$session_dir/$expected"/krugo-*.socket >/dev/null ||
        fail "no lock or socket in $expected ($row): $(cat "$session_dir/program.log")"
    expect_eq "$(stat -c %a "$session_dir/$expected")" 700 "the mode of $expected"
    expect_eq "$(ls -A "$session_dir/open-runtime")" "" "the unusable runtime folder ($row)"
    expect_eq "$(ls -A /)" "$root_before" "the root folder ($row)"
    [[ $expected == tmp/* ]] || expect_eq "$(ls -A "$TMPDIR")" "$tmp_before" "the temporary folder ($row)"
    kill "$clock"
    wait "$clock" 2>/dev/null || true
    rm -rf "$session_dir/open-runtime"
done
echo "single clock: ok"
