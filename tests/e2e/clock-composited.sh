#!/usr/bin/env bash
# The clock under a compositing manager (picom): a 32-bit window with
# per-pixel alpha. Outside the disc the desktop shows, the rim's outer edge is
# antialiased (a mix of the rim and the desktop, where without a compositor
# the same pixels are the rim's own), the inside is as without one, and the
# stored alpha still sets the opacity of the whole disc. (The time, which
# may change between the pictures, is left out.)
source "$(dirname "$0")/x11-session.sh"
program=$1

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
store_alpha() {
    printf '[Position]\r\nLeft=300\r\nTop=200\r\nAlphaBlend=%s\r\n' "$1" >"$XDG_CONFIG_HOME/krugo/krugo.ini"
}

start_x_session

# Shows the clock, keeps the picture of its window's place in FILE (raw RGB)
# and prints the depth of its window.
shoot_clock() {
    start_program "$program"
    id=$(wait_for_window krugo)
    wait_until_painted 386 284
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
    xwininfo -id "$id" | awk '/Depth:/ {print $2}'
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}

store_alpha 255
depth=$(shoot_clock "$session_dir/plain.rgb")
expect_eq "$depth" 24 "the window's depth without a compositor"

picom --backend xrender --config /dev/null >"$session_dir/picom.log" 2>&1 &
session_pids+=($!)
# picom paints the desktop grey where the server left it black.
for _ in $(seq 200); do
    [[ $(pixel 5 5) != "0,0,0" ]] && break
    sleep 0.05
done
desktop=$(pixel 5 5)
[[ $desktop != "0,0,0" ]] || fail "picom did not start: $(cat "$session_dir/picom.log")"

depth=$(shoot_clock "$session_dir/composited.rgb")
expect_eq "$depth" 32 "the window's depth under a compositor"
store_alpha 128
shoot_clock "$session_dir/translucent.rgb" >/dev/null

python3 - "$session_dir" "$desktop" <<'PY' || fail "the composited pictures differ from what they should be"
import math, sys
folder, desktop = sys.argv[1], tuple(int(v) for v in sys.argv[2].split(","))
W, H = 172, 168
def load(name):
    data = open(f"{folder}/{name}.rgb", "rb").read()
    return lambda x, y: tuple(data[3 * (y * W + x): 3 * (y * W + x) + 3])
plain, composited, translucent = load("plain"), load("composited"), load("translucent")
faults = []
edge = 0
for y in range(H):
    for x in range(W):
        r = math.hypot(x - 84.5, y - 84.5)
        p, c = plain(x, y), composited(x, y)
        if p == (0, 0, 0) and r > 84:
            # Keyed out: the desktop.
            if c != desktop:
                faults.append(f"outside at {x},{y}: {c}")
        elif r < 66 and not (34 <= x < 129 and 69 <= y < 100):
            if max(abs(a - b) for a, b in zip(p, c)) > 3:
                faults.append(f"inside at {x},{y}: {c}, without a compositor {p}")
        elif r >= 80 and max(abs(a - b) for a, b in zip(p, c)) > 8:
            # Mixed with the desktop on the outline. (Between radii 66 and 80
            # the ring's dots come and go from one picture to the next.)
            if r > 84.5:
                faults.append(f"mixed outside the outline at {x},{y} (radius {r:.1f})")
            edge += 1
if edge < 150:
    faults.append(f"only {edge} antialiased pixels on the outline")
for x, y in ((86, 84), (60, 120), (110, 60)):
    want = tuple((a + d) / 2 for a, d in zip(composited(x, y), desktop))
    got = translucent(x, y)
    if max(abs(a - b) for a, b in zip(want, got)) > 4:
        faults.append(f"at alpha 128 {x},{y} is {got}, not about {want}")
for fault in faults[:10]:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY
echo "ok"
