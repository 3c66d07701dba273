#!/usr/bin/env bash
# krugo-snapshot: the start-up's picture with the keyed-out pixels fully
# transparent, and the window's state, from the settings at the usual path.
set -euo pipefail
snapshot=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config HOME=$work/home XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
# The date labels take the names of the user's locale.
export LC_ALL=ru_RU.UTF-8
mkdir -p "$XDG_CONFIG_HOME/krugo" "$HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
printf '[Position]\r\nLeft=-7\r\nTop=12\r\nAlphaBlend=300\r\n' >"$XDG_CONFIG_HOME/krugo/krugo.ini"

out=$("$snapshot" --time 2008-09-18T12:00:37 --ticks 2 --out "$work/clock.png")
expected=$'left=-7\ntop=12\nalpha=44\ngod=2008\nmes=сентябрь\nden=четверг\nchis=18'
[[ $out == "$expected" ]] || { echo "FAIL: printed:"; echo "$out"; exit 1; }

alpha() { convert "$work/clock.png" -format "%[fx:int(255*p{$1,$2}.a)]" info:; }
size=$(identify -format '%wx%h' "$work/clock.png")
[[ $size == 172x168 ]] || { echo "FAIL: size $size"; exit 1; }
[[ $(alpha 0 0) == 0 && $(alpha 171 167) == 0 ]] || { echo "FAIL: keyed-out corners are not transparent"; exit 1; }
[[ $(alpha 86 84) == 255 ]] || { echo "FAIL: the disc is not opaque"; exit 1; }

# Ticks 5 s apart: the second one lands on the next day, which the labels show.
out=$("$snapshot" --time 2008-09-18T23:59:52 --ticks 2 --step 5 --out "$work/late.png" | sed -n 's/^\(den\|chis\)=//p')
[[ $out == $'пятница\n19' ]] || { echo "FAIL: after a step over midnight: $out"; exit 1; }

if "$snapshot" --time yesterday --out "$work/x.png" 2>/dev/null; then
    echo "FAIL: a bad time was taken"
    exit 1
fi
echo ok
