#!/usr/bin/env bash
# Drawn text kept between runs: the first start draws the labels with the
# fonts and keeps the drawings in the user's cache folder; the next start
# shows the kept drawings, which are the fonts' own (the file stays as it
# was); a kept drawing that is wrong is mended on the screen and in the file
# once the fonts are ready; a damaged file is no cache and is written anew.
source "$(dirname "$0")/x11-session.sh"
program=$1

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
printf '[Position]\r\nLeft=300\r\nTop=200\r\n' >"$XDG_CONFIG_HOME/krugo/krugo.ini"
cache=$XDG_CACHE_HOME/krugo/text-cache

# The four date labels: day, year and month above the time, the weekday
# below it, all well inside the seconds ring.
labels() {
    import -window root -crop 68x28+350+226 -depth 8 txt:- 2>/dev/null | tail -n +2
    import -window root -crop 60x16+350+314 -depth 8 txt:- 2>/dev/null | tail -n +2
}

run_clock() {
    start_program "$program"
    wait_for_window krugo >/dev/null
    wait_until_painted 386 284
}

stop_clock() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}

# The cache file, once it is a whole cache file again.
wait_for_cache() {
    for _ in $(seq 100); do
        [[ $(head -c 18 "$cache" 2>/dev/null) == "krugo text cache 1" ]] && return 0
        sleep 0.05
    done
    fail "no cache file at $cache"
}

start_x_session

run_clock
wait_for_cache
sleep 0.5
drawn=$(labels)
[[ $(grep -vc '#000000' <<<"$drawn") -gt 100 ]] || fail "no text in the labels' area"
stop_clock
cp "$cache" "$session_dir/first"

run_clock
sleep 1
expect_eq "$(labels)" "$drawn" "labels shown from the kept drawings"
stop_clock
cmp -s "$cache" "$session_dir/first" || fail "the kept drawings were not the fonts' own: the file changed"

# The last rows of the last drawing in the file inked.
size=$(stat -c %s "$cache")
head -c $((size - 40)) "$session_dir/first" >"$cache"
head -c 40 /dev/zero | tr '\0' '\377' >>"$cache"
cp "$cache" "$session_dir/wrong"
run_clock
sleep 1
expect_eq "$(labels)" "$drawn" "labels after a wrong kept drawing"
stop_clock
cmp -s "$cache" "$session_dir/wrong" && fail "the mended drawing was not kept"

printf 'no cache, only damage' >"$cache"
run_clock
wait_for_cache
sleep 0.5
expect_eq "$(labels)" "$drawn" "labels after a damaged cache file"
stop_clock
exit 0
