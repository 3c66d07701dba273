#!/usr/bin/env bash
# The clock in the language of the session, on a real X server: for each
# session of the table, the usage of --help, the line of a second start, the
# titles of the settings dialog and the calendar, and the menu's pixels as
# the server has them. The
# sessions without a translation (C, German) look exactly as the Russian one,
# whose texts are the source; both English ones look alike and otherwise.
#   languages.sh PROGRAM LOCALES_DIR
source "$(dirname "$0")/x11-session.sh"
program=$1
export LOCPATH=$2

start_x_session

# name @ the session's variables @ the usage's first line @ the second start's line @ the dialog's title @
# the calendar's title
while IFS='@' read -r name session usage second title calendar; do
    read -ra vars <<<"$session"
    help=$(env "${vars[@]}" "$program" --help | head -n1)
    expect_eq "$help" "$usage" "$name: the usage's first line"

    write_settings '[Position]' Left=300 Top=200
    launch_clock env "${vars[@]}" "$program"
    expect_eq "$(env "${vars[@]}" "$program")" "krugo: $second" "$name: the second start's line"

    open_menu_at $((left + 60)) $((top + 140))
    import -window "$menu_window" "$session_dir/menu-$name.png"
    xdotool key Escape
    open_settings_dialog "$title"
    expect_eq "$(xprop -id "$dialog" _NET_WM_NAME | sed -n 's/.* = "\(.*\)"$/\1/p')" "$title" "$name: the dialog's title"
    xdotool key Escape
    poll_until 5000 hidden "$dialog" || fail "$name: Escape left the dialog open"
    # A click on the month opens the calendar.
    click_at $((left + 86)) $((top + 50))
    wait_for_window "$calendar" >/dev/null
    xdotool key Escape
    stop_clock
done <<'SESSIONS'
ru@LANG=ru_RU.UTF-8@Использование: krugo [параметры]@на этом дисплее часы уже идут; они выведены на передний план@Настройки@календарь krugo
c@LANG=C.UTF-8@Usage: krugo [options]@a clock already runs on this display; it was brought forward@Настройки@krugo calendar
en_us@LANG=en_US.UTF-8@Usage: krugo [options]@a clock already runs on this display; it was brought forward@Settings@krugo calendar
en_gb@LANG=en_GB.UTF-8@Usage: krugo [options]@a clock already runs on this display; it was brought forward@Settings@krugo calendar
de@LANG=de_DE.UTF-8@Usage: krugo [options]@a clock already runs on this display; it was brought forward@Настройки@krugo calendar
language_en_ru@LANG=ru_RU.UTF-8 LANGUAGE=en:ru@Usage: krugo [options]@a clock already runs on this display; it was brought forward@Settings@krugo calendar
SESSIONS

same() { compare -metric AE "$session_dir/menu-$1.png" "$session_dir/menu-$2.png" null: 2>/dev/null; }
for pair in "ru c" "ru de" "en_us en_gb" "en_us language_en_ru"; do
    read -r a b <<<"$pair"
    same "$a" "$b" || fail "the menu under $b does not look as under $a"
done
! same ru en_us || fail "the English menu looks as the Russian one"

echo "languages: ok"
