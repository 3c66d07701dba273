#!/usr/bin/env bash
# The clock on screens of 1, 1.5 and 2 times the pixels (QT_SCALE_FACTOR, and
# Xft.dpi: 192 as a desktop sets it): the window has the scaled size, its
# shape cuts out every pixel of the key green, and every dot of the ring that
# the start-up drew (the clock started at second 50) has exactly the pixels
# of the dot artwork drawn at that scale, at the scaled place: the same
# pixels at every position of the ring.
source "$(dirname "$0")/x11-session.sh"
program=$1
art=$(cd "$(dirname "$0")/../../resources/art" && pwd)
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -n1)

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
printf '[Position]\r\nLeft=100\r\nTop=100\r\nAlphaBlend=255\r\n' >"$XDG_CONFIG_HOME/krugo/krugo.ini"

start_x_session

# check SCALE [ENV...]: starts the clock with the environment given and
# compares its pixels on the server with the artwork of SCALE.
check() {
    local scale=$1 suffix id left top width height
    shift
    [[ $scale == 1 ]] && suffix="" || suffix="-${scale}x"
    convert "$art/Im02$suffix.png" -depth 8 "rgb:$session_dir/small.rgb"
    convert "$art/Im01$suffix.png" -depth 8 "rgb:$session_dir/large.rgb"
    # libfaketime itself, so that the program is the process started and
    # ends with it (the faketime command waits for a child of its own).
    start_program env "$@" LD_PRELOAD="$libfaketime" FAKETIME="@2026-12-21 10:20:50" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$program"
    id=$(wait_for_window krugo)
    read -r left top width height < <(window_geometry "$id")
    local shot=$session_dir/shot.rgb verdict=""
    for _ in $(seq 40); do
        import -window root -crop "${width}x${height}+$left+$top" -depth 8 "rgb:$shot" 2>/dev/null
        verdict=$(python3 - "$session_dir" "$scale" "$width" "$height" <<'PY'
import math, sys
folder, scale, width, height = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
def f(v):
    return math.floor(v * scale + 0.5)
faults = []
if (width, height) != (f(172), f(168)):
    faults.append(f"window {width}x{height}, not {f(172)}x{f(168)}")
shot = open(f"{folder}/shot.rgb", "rb").read()
def at(x, y):
    i = 3 * (y * width + x)
    return tuple(shot[i:i + 3])
def pattern(name, w):
    data = open(f"{folder}/{name}.rgb", "rb").read()
    n = f(w)
    return {(x, y): tuple(data[3 * (y * n + x):3 * (y * n + x) + 3]) for y in range(n) for x in range(n)}
small, large = pattern("small", 5), pattern("large", 7)
if not faults and any(at(x, y) == (0, 128, 0) for y in range(height) for x in range(width)):
    faults.append("key green left in the shape")
ring = {1: (86, 4), 2: (93, 5), 3: (99, 7), 4: (105, 10), 5: (112, 14), 6: (119, 18), 7: (125, 23), 8: (130, 28),
        9: (135, 34), 10: (140, 41), 11: (144, 48), 12: (147, 54), 13: (149, 60), 14: (150, 67), 15: (151, 76),
        16: (150, 85), 17: (149, 92), 18: (147, 98), 19: (144, 104), 20: (140, 111), 21: (135, 118),
        22: (130, 124), 23: (125, 129), 24: (119, 134), 25: (112, 138), 26: (105, 142), 27: (99, 145),
        28: (93, 147), 29: (86, 148), 30: (77, 149), 31: (68, 148), 32: (61, 147), 33: (55, 145), 34: (49, 142),
        35: (42, 138), 36: (35, 134), 37: (29, 129), 38: (24, 124), 39: (19, 118), 40: (14, 111), 41: (10, 104),
        42: (7, 98), 43: (5, 92), 44: (4, 85), 45: (3, 76), 46: (4, 67), 47: (5, 60), 48: (7, 54), 49: (10, 48),
        50: (14, 41)}
# The face lies at client (9, 8); a dot's pattern at the scaled place of its
# top-left corner in the face, its background left out.
for second, (x, y) in ring.items() if not faults else ():
    expected = {}
    for pattern_pixels, half in [(small, 2)] + ([(large, 3)] if second % 5 == 0 else []):
        for (px, py), colour in pattern_pixels.items():
            if colour != (0, 0, 1):
                expected[(f(9) + f(x - half) + px, f(8) + f(y - half) + py)] = colour
    wrong = [(p, at(*p), c) for p, c in expected.items() if at(*p) != c]
    if wrong:
        faults.append(f"dot {second}: {len(wrong)} of {len(expected)} pixels differ, first {wrong[0]}")
print("; ".join(faults[:5]) or "ok")
PY
)
        [[ $verdict == ok ]] && break
        sleep 0.25
    done
    [[ $verdict == ok ]] || fail "at scale $scale: $verdict"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    # The next start must not find this window.
    for _ in $(seq 100); do
        xwininfo -id "$id" >/dev/null 2>&1 || break
        sleep 0.05
    done
}

check 1
check 1.5 QT_SCALE_FACTOR=1.5
check 2 QT_SCALE_FACTOR=2
echo "Xft.dpi: 192" | xrdb -merge
check 2
echo "ok"
