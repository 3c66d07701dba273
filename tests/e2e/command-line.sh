#!/usr/bin/env bash
# The program's command line, with no display: each option's output and exit
# status, the autostart entry written and removed, and nothing else touched.
#   command-line.sh PROGRAM
set -euo pipefail
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run ARGS...: sets status, out and err.
run() {
    status=0
    "$program" "$@" >"$dir/out" 2>"$dir/err" || status=$?
    out=$(cat "$dir/out") err=$(cat "$dir/err")
}

# args @ exit status @ stdout (extended regex, the whole output) @ the first
# line of stderr (the same); after an error, the usage follows on stderr.
while IFS='@' read -r args want_status want_out want_err; do
    read -ra argv <<<"$args"
    run "${argv[@]}"
    [[ $status == "$want_status" ]] || fail "krugo $args: status $status, expected $want_status; stderr: $err"
    [[ $out =~ ^$want_out$ ]] || fail "krugo $args: stdout '$out' does not match '$want_out'"
    [[ $(head -n1 "$dir/err") =~ ^$want_err$ ]] || fail "krugo $args: stderr '$err' does not match '$want_err'"
    if [[ $status == 2 ]]; then
        [[ $(sed -n 2p "$dir/err") == "Usage: krugo [options]" && $err == *"--autostart <on|off>"* ]] ||
            fail "krugo $args: no usage after the error: $err"
    fi
done <<'CASES'
--help@0@Usage: krugo \[options\].*--autostart <on[|]off>.*@
-h@0@Usage: krugo \[options\].*@
--version@0@krugo [0-9]+\.[0-9]+\.[0-9]+@
-v@0@krugo [0-9]+\.[0-9]+\.[0-9]+@
--bogus@2@@krugo: Unknown option 'bogus'\.
-x --version@2@@krugo: Unknown option 'x'\.
--help extra@2@@krugo: unexpected argument 'extra'\.
--autostart@2@@krugo: Missing value after '--autostart'\.
--autostart maybe@2@@krugo: --autostart takes 'on' or 'off', not 'maybe'\.
CASES

# --autostart on writes the entry for this very program, off removes it.
entry=$HOME/.config/autostart/krugo.desktop
run --autostart on
[[ $status == 0 && $out == *"$entry written" && -z $err ]] || fail "--autostart on: $status '$out' '$err'"
grep -qx "Exec=$(readlink -f "$program")" "$entry" || fail "the entry does not start the program: $(cat "$entry")"
grep -qx 'Type=Application' "$entry" || fail "the entry is no application: $(cat "$entry")"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the autostart entry is not valid"
fi
run --autostart on
[[ $status == 0 && -f $entry ]] || fail "--autostart on again: $status '$err'"
run --autostart off
[[ $status == 0 && $out == *"$entry removed" && ! -e $entry ]] || fail "--autostart off: $status '$out' '$err'"
run --autostart off
[[ $status == 0 && $out == "krugo: no autostart entry at $entry" ]] || fail "--autostart off without an entry: $status '$out'"

# XDG_CONFIG_HOME chooses the folder; a program whose path needs quoting is
# quoted as the desktop entry rules say.
export XDG_CONFIG_HOME=$dir/config
mkdir -p "$dir/a b"
cp "$program" "$dir/a b/krugo"
program="$dir/a b/krugo" run --autostart on
[[ $status == 0 && -f $XDG_CONFIG_HOME/autostart/krugo.desktop ]] || fail "--autostart on under XDG_CONFIG_HOME: $status '$err'"
grep -qx "Exec=\"$dir/a b/krugo\"" "$XDG_CONFIG_HOME/autostart/krugo.desktop" ||
    fail "the quoted Exec: $(grep Exec "$XDG_CONFIG_HOME/autostart/krugo.desktop")"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$XDG_CONFIG_HOME/autostart/krugo.desktop" || fail "the quoted entry is not valid"
fi
program="$dir/a b/krugo" run --autostart off
[[ $status == 0 && ! -e $XDG_CONFIG_HOME/autostart/krugo.desktop ]] || fail "--autostart off under XDG_CONFIG_HOME"

# A program's path with a line break would break the entry's Exec line: it
# is refused, and no entry is written.
mkdir -p "$dir/two
lines"
cp "$program" "$dir/two
lines/krugo"
program="$dir/two
lines/krugo" run --autostart on
[[ $status == 1 && $err == "krugo: cannot write $XDG_CONFIG_HOME/autostart/krugo.desktop: the program's path holds a line break"* ]] ||
    fail "--autostart on from a path with a line break: $status '$err'"
[[ ! -e $XDG_CONFIG_HOME/autostart/krugo.desktop ]] || fail "an entry was written for a path with a line break"

# A folder that cannot be made is an error of its own.
export XDG_CONFIG_HOME=$dir/file
touch "$XDG_CONFIG_HOME"
run --autostart on
[[ $status == 1 && $err == "krugo: cannot write $XDG_CONFIG_HOME/autostart/krugo.desktop: the folder $XDG_CONFIG_HOME/autostart cannot be made" ]] ||
    fail "--autostart on where no folder can be made: $status '$err'"

# Without options and without a display: a line saying so, no crash.
run
[[ $status == 1 && $err == "krugo: no X display (DISPLAY is not set)"* && -z $out ]] ||
    fail "no display: status $status, stderr '$err'"

# No option wrote settings or left a lock.
[[ ! -e $HOME/.config/krugo && ! -e $dir/config/krugo ]] || fail "an option made the settings folder"
[[ -z $(ls -A "$XDG_RUNTIME_DIR") ]] || fail "an option left files in the runtime folder: $(ls -A "$XDG_RUNTIME_DIR")"
# A display that no server answers: the same, naming it, and no core dump
# (a start, not an option: it may leave its lock file).
free=97
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done
DISPLAY=:$free run
[[ $status == 1 && $err == "krugo: cannot connect to the X display :$free: the clock needs a running X11 session"* && -z $out ]] ||
    fail "a display without a server: status $status, stderr '$err'"
echo "command line: ok"
