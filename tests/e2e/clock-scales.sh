#!/usr/bin/env bash
# The clock on screens of 1, 1.25, 1.5, 1.75 and 2 times the pixels
# (QT_SCALE_FACTOR, and Xft.dpi: 192 as a desktop sets it): the window has
# the scaled size, its shape cuts out every pixel of the key green, and every
# dot of the ring that the start-up drew (the clock started at second 50) has
# exactly the pixels of the dot artwork drawn at that scale, at the scaled
# place: the same pixels at every position of the ring. The rim and the time's
# glyphs have, pixel for pixel, the generator's drawing at the scale (the
# committed pictures at 1, 1.5 and 2, krugo-artgen --at at the others). The
# background is the picture drawn
# at the scale, not the 1 x one enlarged: the built-in one has, pixel for
# pixel, what the generator draws at that scale (krugo-artgen --background),
# and a user's picture of steep gradients has no blocks of 2 x 2 equal
# pixels and is, brought back to 1 x, close to the file.
source "$(dirname "$0")/x11-session.sh"
e2e=$(cd "$(dirname "$0")" && pwd)
program=$1
artgen=$2
art=$(cd "$(dirname "$0")/../../resources/art" && pwd)
libfaketime=$(compgen -G '/usr/lib/*/faketime/libfaketime.so.1' | head -n1)

export XDG_CONFIG_HOME=$session_dir/config
mkdir -p "$XDG_CONFIG_HOME/krugo"
# A user's picture of fon's size, of gradients in both directions (so that
# no two neighbouring pixels are equal where it is shown), as a 24-bit BMP.
python3 - "$session_dir/user.bmp" <<'PY'
import math, struct, sys
w, h = 192, 190
row = (3 * w + 3) & ~3
pixels = bytearray()
for y in range(h - 1, -1, -1):
    line = bytearray()
    for x in range(w):
        line += bytes((int(128 + 100 * math.sin((x + y) / 7)), int(128 + 100 * math.sin(y / 5)),
                       int(128 + 100 * math.sin(x / 6))))
    pixels += line + bytes(row - len(line))
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
# settings BACKGROUND: the settings file, with the built-in background 0 or
# the user's picture.
settings() {
    if [[ $1 == user ]]; then
        write_settings '[Position]' Left=100 Top=100 AlphaBlend=255 '[Fon]' Radio_1=0 Radio_2=1 "Path=$session_dir/user.bmp"
    else
        store_position 100 100
    fi
}

start_x_session

# The file name suffix of the pictures at SCALE.
suffix() {
    [[ $1 == 1 ]] || echo "-${1}x"
}

# check SCALE BACKGROUND [ENV...]: starts the clock with the environment
# given and compares its pixels on the server with the artwork of SCALE, and
# its background with built-in background 0 or the user's picture.
check() {
    local scale=$1 background=$2 id left top width height
    shift 2
    local pictures=$art
    if [[ ! -e $art/kant$(suffix "$scale").png ]]; then
        pictures=$session_dir/art-$scale
        "$artgen" --at "$scale" "$pictures"
    fi
    "$artgen" --background 0 "$scale" "$session_dir/builtin.png"
    convert "$session_dir/builtin.png" -alpha off -depth 8 "rgb:$session_dir/builtin.rgb"
    convert "$session_dir/user.bmp" -depth 8 "rgb:$session_dir/user.rgb"
    settings "$background"
    # libfaketime itself, so that the program is the process started and
    # ends with it (the faketime command waits for a child of its own).
    start_program env "$@" LD_PRELOAD="$libfaketime" FAKETIME="@2026-12-21 10:20:50" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$program"
    id=$(wait_for_window krugo)
    read -r left top width height < <(window_geometry "$id")
    local shot=$session_dir/shot.rgb verdict="" first=""
    for _ in $(seq 40); do
        import -window root -crop "${width}x${height}+$left+$top" -depth 8 "rgb:$shot" 2>/dev/null
        verdict=$(PYTHONPATH=$e2e python3 - "$session_dir" "$scale" "$width" "$height" "$background" "$pictures" <<'PY'
import math, subprocess, sys
from ring_dots import dot_patterns, ring_faults
folder, scale, width, height = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
background = sys.argv[5]
def f(v):
    return math.floor(v * scale + 0.5)
faults = []
if (width, height) != (f(172), f(168)):
    faults.append(f"window {width}x{height}, not {f(172)}x{f(168)}")
shot = open(f"{folder}/shot.rgb", "rb").read()
def at(x, y):
    i = 3 * (y * width + x)
    return tuple(shot[i:i + 3])
small, large = dot_patterns(sys.argv[6], scale)
if not faults and any(at(x, y) == (0, 128, 0) for y in range(height) for x in range(width)):
    faults.append("key green left in the shape")
if not faults:
    faults += ring_faults(at, scale, small, large)
def picture(name):
    """Width, height and pixels of the picture drawn at the scale."""
    suffix = "" if scale == 1 else f"-{scale:g}x"
    size = subprocess.run(["identify", "-format", "%w %h", f"{sys.argv[6]}/{name}{suffix}.png"], check=True,
                          capture_output=True, text=True).stdout.split()
    data = subprocess.run(["convert", f"{sys.argv[6]}/{name}{suffix}.png", "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    w, h = int(size[0]), int(size[1])
    return w, h, lambda x, y: tuple(data[3 * (y * w + x):3 * (y * w + x) + 3])
# The rim: every grey pixel of the frame, which lies at client (-14, -14).
w, h, kant = picture("kant")
rim = [(x, y) for y in range(h) for x in range(w)
       if 0 <= x + f(-14) < width and 0 <= y + f(-14) < height and kant(x, y) not in ((0, 128, 0), (255, 255, 255))]
wrong = [(x + f(-14), y + f(-14)) for x, y in rim if at(x + f(-14), y + f(-14)) != kant(x, y)]
if not faults and wrong:
    faults.append(f"rim: {len(wrong)} of {len(rim)} pixels differ from the frame, first {wrong[0]}")
# The time 10:20: each glyph's lit pixels in its cell of the time display
# at client (34, 69), character p (1 to 5) at 19 p - 18.
w, h, strip = picture("glyphs")
cw, ch = f(17), f(31)
for p, glyph in enumerate((1, 0, 10, 2, 0), start=1):
    left, top = f(34) + f(19 * p - 18), f(69)
    cell = [(x, y) for y in range(ch) for x in range(cw)
            if strip((glyph % 4) * cw + x, (glyph // 4) * ch + y) != (0, 0, 0)]
    wrong = [(left + x, top + y) for x, y in cell
             if at(left + x, top + y) != strip((glyph % 4) * cw + x, (glyph // 4) * ch + y)]
    if not faults and (wrong or not cell):
        faults.append(f"time, character {p}: {len(wrong)} of {len(cell)} pixels differ from the glyph")
# The background where nothing covers it: the band between the time and the
# day's name, client x 30 .. 139, y 101 .. 116 at 1 x. fon's picture has
# its top-left corner at client (-4, -5).
band = [(x, y) for y in range(f(101), f(117)) for x in range(f(30), f(140))]
equal_blocks = sum(at(x, y) == at(x + 1, y) == at(x, y + 1) == at(x + 1, y + 1) for x, y in band)
if scale != 1 and not faults and equal_blocks > len(band) // 20:
    faults.append(f"background: {equal_blocks} of {len(band)} blocks of 2 x 2 equal pixels")
if background == "builtin" and not faults:
    # Pixel for pixel the generator's drawing at the scale.
    data, n = open(f"{folder}/builtin.rgb", "rb").read(), f(177)
    wrong = [(x, y) for x, y in band
             if at(x, y) != tuple(data[3 * ((y - f(-5)) * n + x - f(-4)):][:3])]
    if wrong:
        faults.append(f"built-in background: {len(wrong)} of {len(band)} pixels differ, first {wrong[0]}")
if background == "user" and not faults:
    # Brought back to 1 x (the mean of the pixels whose centres fall in a
    # pixel at 1 x), close to the file: smoothing blurs the steep gradients
    # by a few steps, a picture one pixel out of place differs by about 15.
    # Client pixel (cx, cy) shows the file's (cx + 4, cy + 5).
    data = open(f"{folder}/user.rgb", "rb").read()
    sums = {}
    for x, y in band:
        key = (math.floor((x + 0.5) / scale), math.floor((y + 0.5) / scale))
        total, count = sums.get(key, ((0, 0, 0), 0))
        sums[key] = (tuple(t + c for t, c in zip(total, at(x, y))), count + 1)
    # The pixels at 1 x whose every scaled pixel lies in the band.
    error = [abs(t / count - data[3 * ((cy + 5) * 192 + cx + 4) + i]) for (cx, cy), (total, count) in sums.items()
             if 31 <= cx < 139 and 102 <= cy < 116 for i, t in enumerate(total)]
    if not error or sum(error) / len(error) > 8:
        faults.append(f"user's picture: mean difference {sum(error) / max(len(error), 1):.1f} from the file at 1 x")
print("; ".join(faults[:5]) or "ok")
PY
)
        [[ $verdict == ok ]] && break
        first=${first:-$verdict}
        sleep 0.25
    done
    # The last reading, and the first: a clock seen only after the minute
    # turned has emptied its ring.
    [[ $verdict == ok ]] || fail "at scale $scale, $background background: $verdict (first reading: $first)"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    # The next start must not find this window.
    for _ in $(seq 100); do
        xwininfo -id "$id" >/dev/null 2>&1 || break
        sleep 0.05
    done
}

check 1 builtin
check 1 user
check 1.25 builtin QT_SCALE_FACTOR=1.25
check 1.5 builtin QT_SCALE_FACTOR=1.5
check 1.75 builtin QT_SCALE_FACTOR=1.75
check 1.5 user QT_SCALE_FACTOR=1.5
check 2 builtin QT_SCALE_FACTOR=2
check 2 user QT_SCALE_FACTOR=2
echo "Xft.dpi: 192" | xrdb -merge
check 2 builtin
echo "ok"
