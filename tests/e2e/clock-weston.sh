#!/usr/bin/env bash
# The clock in a Wayland session: weston's headless backend with XWayland.
# Weston ignores the X shape and the window opacity, and owns _NET_WM_CM_S0:
# in weston's own screenshot the clock is a round disc (the desktop shows in
# the window's corners, not a black square), and its stored alpha makes it
# translucent. Asked for the wayland platform it still runs on XWayland.
source "$(dirname "$0")/x11-session.sh"
program=$1

shots=$session_dir/shots
mkdir -p "$shots"

weston --backend=headless-backend.so --xwayland --debug --use-pixman --width=800 --height=600 \
    --socket=krugo-test >"$session_dir/weston.log" 2>&1 &
session_pids+=($!)
poll_until 10000 grep -q 'xserver listening on display' "$session_dir/weston.log" || true
display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$session_dir/weston.log" | head -n1)
[[ -n $display ]] || fail "weston did not start XWayland: $(log_tail "$session_dir/weston.log")"
export DISPLAY=$display WAYLAND_DISPLAY=krugo-test
# Weston starts XWayland and its window manager when the first X client
# connects, and the window manager takes the compositing selection only
# then: the clock looks for a compositor when it is first shown.
poll_until 20000 wm_checks || fail "weston's X window manager did not start"

# Weston's own picture of its output, as raw RGB in FILE.
screenshot() {
    rm -f "$shots"/*.png
    (cd "$shots" && weston-screenshooter) || fail "weston-screenshooter failed"
    convert "$shots"/*.png -depth 8 "rgb:$1"
}

run_clock() {
    store_position 300 200 "$1"
    QT_QPA_PLATFORM=$2 start_program "$program"
    id=$(wait_for_window krugo)
    # XWayland maps the window before weston's window manager has placed it
    # where it asked to be.
    placed() { read -r left top _ _ < <(window_geometry "$id") && [[ "$left $top" == "300 200" ]]; }
    poll_until 10000 placed || true
    expect_eq "$left $top" "300 200" "the clock's place under weston"
    # Until the clock has painted, weston shows nothing of it, and then it
    # fades the new window in: wait until the disc differs from the desktop
    # and stays as it was in the screenshot before.
    rm -f "$3.before"
    poll_until 10000 clock_settled "$3" || fail "weston's picture of the clock does not settle"
    stop_clock
    # Weston fades a closed window out: the next run starts on the desktop.
    poll_until 10000 clock_gone || fail "weston still shows the closed clock"
}

# Takes a screenshot into FILE: true when the disc shows, as it did in the
# screenshot before.
clock_settled() {
    local settled=1
    screenshot "$1"
    [[ -f $1.before ]] && python3 - "$1" "$1.before" "$session_dir/desktop.rgb" "$left" "$top" <<'PY' && settled=0
import sys
shot, before, desktop = (open(f, "rb").read() for f in sys.argv[1:4])
left, top = int(sys.argv[4]), int(sys.argv[5])
points = [3 * ((top + y) * 800 + left + x) for x, y in ((60, 120), (110, 60), (40, 84))]
settled = all(shot[p:p + 3] == before[p:p + 3] != desktop[p:p + 3] for p in points)
sys.exit(0 if settled else 1)
PY
    cp "$1" "$1.before"
    return "$settled"
}

# The clock's place on weston's screenshot shows the desktop again.
clock_gone() {
    screenshot "$session_dir/after.rgb"
    python3 - "$session_dir/after.rgb" "$session_dir/desktop.rgb" "$left" "$top" <<'PY'
import sys
after, desktop = (open(f, "rb").read() for f in sys.argv[1:3])
left, top = int(sys.argv[3]), int(sys.argv[4])
rows = [slice(3 * ((top + y) * 800 + left), 3 * ((top + y) * 800 + left + 172)) for y in range(168)]
sys.exit(0 if all(after[r] == desktop[r] for r in rows) else 1)
PY
}

# The desktop, once weston's shell has drawn it: not black, and as before.
desktop_drawn() {
    local drawn=1
    screenshot "$session_dir/desktop.rgb"
    [[ -f $session_dir/desktop.before ]] && cmp -s "$session_dir/desktop.rgb" "$session_dir/desktop.before" &&
        [[ $(convert -size 800x600 -depth 8 "rgb:$session_dir/desktop.rgb" -format '%[fx:maxima.r]' info:) != 0 ]] &&
        drawn=0
    cp "$session_dir/desktop.rgb" "$session_dir/desktop.before"
    return "$drawn"
}
poll_until 10000 desktop_drawn || fail "weston's desktop is not drawn"
run_clock 255 xcb "$session_dir/opaque.rgb"
grep -q 'runs on X11' "$session_dir/program.log" && fail "the program spoke of the platform unasked"
run_clock 128 wayland "$session_dir/translucent.rgb"
expect_eq "$(grep -c 'runs on X11' "$session_dir/program.log")" 1 "lines about X11 when asked for wayland"

for f in desktop opaque translucent; do [[ -z ${KRUGO_SHOTS:-} ]] || convert -size 800x600 -depth 8 "rgb:$session_dir/$f.rgb" "$KRUGO_SHOTS/weston-$f.png"; done
python3 - "$session_dir" "$left" "$top" <<'PY' || fail "weston does not show a round translucent disc"
import sys
folder, left, top = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def load(name):
    data = open(f"{folder}/{name}.rgb", "rb").read()
    return lambda x, y: tuple(data[3 * ((top + y) * 800 + left + x):][:3])
desktop, opaque, translucent = load("desktop"), load("opaque"), load("translucent")
faults = []
# The window's corners show the desktop (weston may shade it with the
# shadow it draws round every window): not black, and not the disc.
for x, y in ((2, 2), (169, 2), (2, 165), (169, 165)):
    d, o = desktop(x, y), opaque(x, y)
    if max(o) < 40 or sum(o) < sum(d) // 3:
        faults.append(f"corner {x},{y} is {o}, the desktop there {d}")
# The disc is there, opaque at 255 and mixed with what lies below at 128.
for x, y in ((60, 120), (110, 60), (40, 84)):
    d, o, t = desktop(x, y), opaque(x, y), translucent(x, y)
    if o == d:
        faults.append(f"no disc at {x},{y}")
    if max(abs(a - b) for a, b in zip(o, t)) < 20:
        faults.append(f"at alpha 128 {x},{y} is {t}, as opaque {o}")
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY
echo "ok"
