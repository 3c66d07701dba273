#!/usr/bin/env bash
# The clock under a compositing manager (picom): a 32-bit window with
# per-pixel alpha. Outside the disc the desktop shows, the rim's outer edge is
# antialiased (a mix of the rim and the desktop, where without a compositor
# the same pixels are the rim's own), the inside is as without one, and the
# stored alpha still sets the opacity of the whole disc. (The time, which
# may change between the pictures, is left out.) The same at scales 2 and
# 1.25, where the window shows the picture composed at the screen's pixels
# and the outline is smoothed from the frame's edge drawn at the scale: the
# dots of the ring are the 2 x dot artwork's pixels.
source "$(dirname "$0")/x11-session.sh"
e2e=$(cd "$(dirname "$0")" && pwd)
art=$(cd "$e2e/../../resources/art" && pwd)
libfaketime=$(compgen -G '/usr/lib/*/faketime/libfaketime.so.1' | head -n1)
program=$1

store_alpha() {
    store_position 300 200 "$1"
}

start_x_session

# Keeps the picture of the clock's place in FILE (raw RGB) once it has settled.
settled_picture() {
    # The labels' text comes in after the window's first picture: the
    # picture has settled when two in a row agree but for the ring's dots
    # and the time, which change.
    rm -f "$1"
    for _ in $(seq 100); do
        [[ -f $1 ]] && cp "$1" "$1.before"
        import -window root -crop 172x168+300+200 -depth 8 "rgb:$1"
        [[ -f $1.before ]] && python3 - "$1" "$1.before" <<'PY' && break
import math, sys
now, before = (open(f, "rb").read() for f in sys.argv[1:3])
def steady(x, y):
    return math.hypot(x - 84.5, y - 84.5) < 66 and not (34 <= x < 129 and 69 <= y < 100)
same = all(now[3 * (y * 172 + x):3 * (y * 172 + x) + 3] == before[3 * (y * 172 + x):3 * (y * 172 + x) + 3]
           for y in range(168) for x in range(172) if steady(x, y))
sys.exit(0 if same else 1)
PY
        sleep 0.2
    done
}

# Shows the clock, keeps the picture of its window's place in FILE (raw RGB)
# and prints the depth of its window.
shoot_clock() {
    start_program "$program"
    id=$(wait_for_window krugo)
    wait_until_painted 386 284
    settled_picture "$1"
    xwininfo -id "$id" | awk '/Depth:/ {print $2}'
    stop_clock
}

# Starts the clock at QT_SCALE_FACTOR=SCALE and second 50 of a minute, so
# that the ring shows 50 dots; sets id, left, top, width and height.
start_at_scale() {
    start_program env QT_SCALE_FACTOR="$1" LD_PRELOAD="$libfaketime" FAKETIME="@2026-12-21 10:20:50" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 "$program"
    id=$(wait_for_window krugo)
    read -r left top width height < <(window_geometry "$id")
    wait_until_painted $((left + width / 2)) $((top + height / 2))
}

# check_at_scale SCALE NAME: screenshots of the window at SCALE into
# NAME-SCALE.rgb until the verdict on them (scaled.py beneath) is "ok".
check_at_scale() {
    local verdict="" first=""
    for _ in $(seq 40); do
        import -window root -crop "${width}x${height}+$left+$top" -depth 8 "rgb:$session_dir/$2-$1.rgb"
        verdict=$(PYTHONPATH=$e2e python3 "$session_dir/scaled.py" "$1" "$2")
        [[ $verdict == ok ]] && return 0
        first=${first:-$verdict}
        sleep 0.25
    done
    fail "at scale $1, $2: $verdict (first reading: $first)"
}

store_alpha 255
depth=$(shoot_clock "$session_dir/plain.rgb")
expect_eq "$depth" 24 "the window's depth without a compositor"
start_at_scale 2
expect_eq "$width x $height" "344 x 336" "the window's size at scale 2"
import -window root -crop "${width}x${height}+$left+$top" -depth 8 "rgb:$session_dir/plain-2.rgb"
stop_clock
start_at_scale 1.25
expect_eq "$width x $height" "215 x 210" "the window's size at scale 1.25"
import -window root -crop "${width}x${height}+$left+$top" -depth 8 "rgb:$session_dir/plain-1.25.rgb"
stop_clock

start_compositor() {
    picom --backend xrender --config /dev/null >"$session_dir/picom.log" 2>&1 &
    picom_pid=$!
    session_pids+=("$picom_pid")
    # picom paints the desktop grey where the server left it black.
    poll_until 10000 painted 5 5 || fail "picom did not start: $(log_tail "$session_dir/picom.log")"
    desktop=$(pixel 5 5)
}

desktop_black() { [[ $(pixel 5 5) == "0,0,0" ]]; }

stop_compositor() {
    kill "$picom_pid"
    wait "$picom_pid" 2>/dev/null || true
    poll_until 10000 desktop_black || fail "the desktop is still painted after picom ended"
}

start_compositor

depth=$(shoot_clock "$session_dir/composited.rgb")
expect_eq "$depth" 32 "the window's depth under a compositor"
store_alpha 128
shoot_clock "$session_dir/translucent.rgb" >/dev/null

# The verdict on the picture NAME under the compositor beside the one without
# it, and on HALF at alpha 128 beside it.
cat >"$session_dir/composited.py" <<'PY'
import math, sys
from outline import blended
folder, desktop = sys.argv[1], tuple(int(v) for v in sys.argv[2].split(","))
# The picture under the compositor at alpha 255, and the one at 128 if any.
shot = sys.argv[3]
half = sys.argv[4] if len(sys.argv) > 4 else None
W, H = 172, 168
def load(name):
    data = open(f"{folder}/{name}.rgb", "rb").read()
    return lambda x, y: tuple(data[3 * (y * W + x): 3 * (y * W + x) + 3])
plain, composited = load("plain"), load(shot)
faults = []
edge = 0
for y in range(H):
    for x in range(W):
        r = math.hypot(x - 84.5, y - 84.5)
        p, c = plain(x, y), composited(x, y)
        if p == (0, 0, 0) or r > 84:
            # Keyed out (without a compositor the root's black shows where
            # the shape cuts the window): the desktop.
            if c != desktop:
                faults.append(f"outside at {x},{y}: {c}")
        elif r < 66 and not (34 <= x < 129 and 69 <= y < 100):
            if max(abs(a - b) for a, b in zip(p, c)) > 3:
                faults.append(f"inside at {x},{y}: {c}, without a compositor {p}")
        elif r >= 80 and blended(p, c, desktop):
            # Mixed with the desktop on the outline. (Between radii 66 and 80
            # the ring's dots come and go from one picture to the next.)
            edge += 1
if edge < 100:
    faults.append(f"only {edge} antialiased pixels on the outline")
for x, y in ((86, 84), (60, 120), (110, 60)) if half else ():
    translucent = load(half)
    want = tuple((a + d) / 2 for a, d in zip(composited(x, y), desktop))
    got = translucent(x, y)
    if max(abs(a - b) for a, b in zip(want, got)) > 4:
        faults.append(f"at alpha 128 {x},{y} is {got}, not about {want}")
for fault in faults[:10]:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY
expect_composited() {
    PYTHONPATH=$e2e python3 "$session_dir/composited.py" "$session_dir" "$desktop" "$@" ||
        fail "$1 differs from what it should be"
}
expect_composited composited translucent

# The verdict on a picture at a scale under the compositor, beside the one
# without it (plain-SCALE): "composited" at alpha 255, "translucent" at 128.
# Radii are in pixels at 1 x from the disc's centre.
cat >"$session_dir/scaled.py" <<PY
import math, sys
from outline import blended
from ring_dots import dot_patterns, ring_faults
folder, desktop, art = "$session_dir", tuple(int(v) for v in "$desktop".split(",")), "$art"
PY
cat >>"$session_dir/scaled.py" <<'PY'
scale, name = float(sys.argv[1]), sys.argv[2]
def f(v):
    return math.floor(v * scale + 0.5)
W, H = f(172), f(168)
def load(file):
    data = open(f"{folder}/{file}-{scale:g}.rgb", "rb").read()
    return lambda x, y: tuple(data[3 * (y * W + x): 3 * (y * W + x) + 3])
plain, shot = load("plain"), load(name)
def radius(x, y):
    return math.hypot((x + 0.5) / scale - 0.5 - 84.5, (y + 0.5) / scale - 0.5 - 84.5)
steady = [(x, y) for y in range(H) for x in range(W)
          if radius(x, y) < 66 and not (f(34) <= x < f(129) and f(69) <= y < f(100))]
faults = []
if name == "composited":
    # Without a compositor the root's black shows where the shape cuts the
    # window: there the desktop shows.
    edge = 0
    for y in range(H):
        for x in range(W):
            r, p, c = radius(x, y), plain(x, y), shot(x, y)
            if p == (0, 0, 0) or r > 83:
                if c != desktop:
                    faults.append(f"outside at {x},{y}: {c}")
            elif r >= 80 and blended(p, c, desktop):
                edge += 1
    if edge < 150 * scale:
        faults.append(f"only {edge} antialiased pixels on the outline")
    faults += [f"inside at {x},{y}: {shot(x, y)}, without a compositor {plain(x, y)}" for x, y in steady
               if max(abs(a - b) for a, b in zip(plain(x, y), shot(x, y))) > 3][:3]
    if scale == 2:
        small, large = dot_patterns(art, 2)
        faults += ring_faults(shot, 2, small, large)
else:
    # Half the opaque picture over the desktop.
    opaque = load("composited")
    for x, y in ((f(86), f(84)), (f(60), f(120)), (f(110), f(60))):
        want = tuple((a + d) / 2 for a, d in zip(opaque(x, y), desktop))
        if max(abs(a - b) for a, b in zip(want, shot(x, y))) > 4:
            faults.append(f"at alpha 128 {x},{y} is {shot(x, y)}, not about {want}")
print("; ".join(faults[:5]) or "ok")
PY
for scale in 2 1.25; do
    store_alpha 255
    start_at_scale "$scale"
    expect_eq "$(xwininfo -id "$id" | awk '/Depth:/ {print $2}')" 32 "the window's depth under a compositor at scale $scale"
    check_at_scale "$scale" composited
    stop_clock
    store_alpha 128
    start_at_scale "$scale"
    check_at_scale "$scale" translucent
    stop_clock
done

# A compositor that starts or stops while the clock runs: the clock's window
# is made anew with the output that fits, at its place, with its states, on
# every workspace, ticking, its dialogs transient for the new window.
# shellcheck disable=SC2329
clock_window() { xdotool search --onlyvisible --name '^krugo$' 2>/dev/null | head -n1; }
# shellcheck disable=SC2329
renewed_at_depth() {
    local now
    now=$(clock_window)
    [[ -n $now && $now != "$id" ]] && [[ $(xwininfo -id "$now" | awk '/Depth:/ {print $2}') == "$1" ]]
}
states() { xprop -id "$1" _NET_WM_STATE _NET_WM_DESKTOP | tr -s ', ' '\n' | grep -E '^_NET_WM_STATE_|^[0-9]+$' | sort; }
# expect_renewed DEPTH PICTURE: waits for the new window and keeps its
# settled picture.
expect_renewed() {
    poll_until 5000 renewed_at_depth "$1" ||
        fail "the clock's window was not made anew at depth $1 ($(xwininfo -id "$(clock_window)" | awk '/Depth:/ {print $2}'))"
    id=$(clock_window)
    expect_eq "$(window_geometry "$id")" "300 200 172 168" "the clock's place after the compositor changed"
    expect_eq "$(states "$id" | paste -sd ' ')" "$states_before" "the clock's states after the compositor changed"
    kill -0 "$program_pid" || fail "the program ended"
    settled_picture "$session_dir/$2.rgb"
    local before after
    before=$(import -window root -crop 172x168+300+200 -depth 8 rgb:- | md5sum)
    # shellcheck disable=SC2329
    ticked() { after=$(import -window root -crop 172x168+300+200 -depth 8 rgb:- | md5sum); [[ $after != "$before" ]]; }
    poll_until 3000 ticked || fail "the clock stood still after the compositor changed"
}
stop_compositor
store_alpha 255
start_program "$program"
id=$(wait_for_window krugo)
wait_until_painted 386 284
states_before=$(states "$id" | paste -sd ' ')
[[ $states_before == 4294967295*_NET_WM_STATE_SKIP_TASKBAR* ]] ||
    fail "the clock starts without its states: $states_before"
start_compositor
expect_renewed 32 live-composited
expect_composited live-composited
stop_compositor
expect_renewed 24 live-plain
# The shaped window again: the root's black where the shape cuts it, no
# square of the keyed-out pixels.
PYTHONPATH=$e2e python3 - "$session_dir" <<'PY' || fail "without the compositor the clock differs from a clock started so"
import math, sys
W, H = 172, 168
def load(name):
    data = open(f"{sys.argv[1]}/{name}.rgb", "rb").read()
    return lambda x, y: tuple(data[3 * (y * W + x): 3 * (y * W + x) + 3])
plain, shot = load("plain"), load("live-plain")
faults = [f"at {x},{y}: {shot(x, y)}, not {plain(x, y)}" for y in range(H) for x in range(W)
          if (plain(x, y) == (0, 0, 0) or not (66 <= math.hypot(x - 84.5, y - 84.5) < 80
                                                or (34 <= x < 129 and 69 <= y < 100)))
          and max(abs(a - b) for a, b in zip(plain(x, y), shot(x, y))) > 3]
print("; ".join(faults[:5]), file=sys.stderr)
sys.exit(1 if faults else 0)
PY
start_compositor
expect_renewed 32 live-again
expect_composited live-again

# The settings dialog opened after the change, and the change while it is
# open, made when it closes; the about box and the calendar after it.
# shellcheck disable=SC2329
above_clock() {
    local order i me=-1 clock=-1
    read -ra order < <(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    for i in "${!order[@]}"; do
        (($(printf '%d' "${order[i]}") == $1)) && me=$i
        (($(printf '%d' "${order[i]}") == id)) && clock=$i
    done
    ((me > clock && clock >= 0))
}
# expect_owned WINDOW NAME: WINDOW is transient for the clock's window.
expect_owned() {
    xprop -id "$1" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$id")" ||
        fail "$2 is not transient for the clock window $id: $(xprop -id "$1" WM_TRANSIENT_FOR)"
}
# expect_dialog WINDOW NAME: and above it.
expect_dialog() {
    expect_owned "$@"
    poll_until 3000 above_clock "$1" || fail "$2 is not above the clock: $(xprop -root _NET_CLIENT_LIST_STACKING)"
}
# close_window WINDOW: the window manager's close.
close_window() {
    wmctrl -i -c "$1"
    # shellcheck disable=SC2329
    gone() { ! viewable "$1"; }
    poll_until 3000 gone "$1" || fail "window $1 stayed open"
}
left=300 top=200
open_settings_dialog
expect_dialog "$dialog" "the settings dialog opened after the change"
stop_compositor
close_window "$dialog"
expect_renewed 24 live-dialog
open_menu_at $((left + 60)) $((top + 140))
xdotool key Down Down Down Return
about=$(wait_for_window F3)
expect_dialog "$about" "the about box"
close_window "$about"
xdotool mousemove $((left + 86)) $((top + 50))
sleep 0.3
xdotool click 1
cal=$(poll_until 5000 calendar_window) || fail "no calendar opened"
expect_owned "$cal" "the calendar"
start_compositor
expect_renewed 32 live-calendar
# The calendar closes as the clock's window is mapped anew, as at a click
# elsewhere; one that stays is the new window's.
if viewable "$cal"; then
    expect_owned "$cal" "the calendar open through the change"
fi

# The same at scale 2, where the shape is set on the native window.
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
stop_compositor
start_at_scale 2
start_compositor
poll_until 5000 renewed_at_depth 32 || fail "at scale 2 the clock's window was not made anew with alpha"
id=$(clock_window)
check_at_scale 2 composited
stop_compositor
poll_until 5000 renewed_at_depth 24 || fail "at scale 2 the clock's window was not made anew without alpha"
id=$(clock_window)
# shellcheck disable=SC2329
keyed_out_shows_root() {
    import -window root -crop "${width}x${height}+$left+$top" -depth 8 "rgb:$session_dir/live-plain-2.rgb"
    python3 - "$session_dir" <<'PY'
import sys
plain, shot = (open(f"{sys.argv[1]}/{name}-2.rgb", "rb").read() for name in ("plain", "live-plain"))
sys.exit(0 if all(shot[i:i + 3] == b"\0\0\0" for i in range(0, len(plain), 3) if plain[i:i + 3] == b"\0\0\0") else 1)
PY
}
poll_until 3000 keyed_out_shows_root || fail "at scale 2 without the compositor the keyed-out pixels do not show the root"
echo "ok"
