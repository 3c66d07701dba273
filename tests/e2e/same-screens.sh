#!/usr/bin/env bash
# Two builds of the program show the same pixels on the X server: the clock,
# its menu and both pages of the settings dialog, under a Russian session and
# under C, at a frozen time. For comparing a change with the build before it;
# not run by ctest, as it needs the other build.
#   same-screens.sh PROGRAM OTHER_PROGRAM [LOCALES_DIR]
source "$(dirname "$0")/x11-session.sh"
first=$1 second=$2
[[ -z ${3:-} ]] || export LOCPATH=$3
libfaketime=$(compgen -G '/usr/lib/*/faketime/libfaketime.so.1' | head -n1)

start_x_session

# shots NAME PROGRAM LANG: the four pictures as NAME-<lang>-<what>.png.
shots() {
    local name=$1 program=$2 lang=$3 prefix
    prefix=$session_dir/$name-${lang%%.*}
    write_settings '[Position]' Left=300 Top=200
    launch_clock env LANG="$lang" LD_PRELOAD="$libfaketime" FAKETIME="2008-09-18 10:08:37" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 "$program"
    poll_until 5000 picture_steady "$id" || fail "the clock's picture does not settle"
    import -window "$id" "$prefix-clock.png"
    open_menu_at $((left + 60)) $((top + 140))
    import -window "$menu_window" "$prefix-menu.png"
    xdotool key Escape
    poll_until 5000 hidden "$menu_window" || fail "Escape left the menu open"
    open_settings_dialog
    xdotool mousemove $((dleft + 30)) $((dtop + 12)) click 1 mousemove 1200 1000
    poll_until 5000 picture_steady "$dialog" || fail "the general page does not settle"
    import -window "$dialog" "$prefix-general.png"
    page=$(window_picture "$dialog")
    xdotool mousemove $((dleft + 85)) $((dtop + 12)) click 1 mousemove 1200 1000
    poll_until 5000 picture_changed "$dialog" "$page" || fail "the background page did not come"
    poll_until 5000 picture_steady "$dialog" || fail "the background page does not settle"
    import -window "$dialog" "$prefix-background.png"
    xdotool key Escape
    stop_clock
}

differs=0
for lang in ru_RU.UTF-8 C.UTF-8; do
    shots first "$first" "$lang"
    shots second "$second" "$lang"
    for what in clock menu general background; do
        a=$session_dir/first-${lang%%.*}-$what.png b=$session_dir/second-${lang%%.*}-$what.png
        pixels=$(compare -metric AE "$a" "$b" null: 2>&1) || true
        echo "$lang $what: $pixels pixels differ"
        [[ $pixels == 0 ]] || differs=1
    done
done
[[ $differs == 0 ]] || fail "the two builds look otherwise"
echo "same screens: ok"
