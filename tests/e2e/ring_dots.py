# The seconds ring as a clock started at second 50 shows it, for the
# end-to-end tests' readers of screenshots: every dot of seconds 1 to 50 has
# exactly the pixels of the dot artwork drawn at the screen's scale, at the
# scaled place of its top-left corner in the face.
import math
import subprocess

# The centre of each second's dot in the face, at 1 x.
RING = {1: (86, 4), 2: (93, 5), 3: (99, 7), 4: (105, 10), 5: (112, 14), 6: (119, 18), 7: (125, 23), 8: (130, 28),
        9: (135, 34), 10: (140, 41), 11: (144, 48), 12: (147, 54), 13: (149, 60), 14: (150, 67), 15: (151, 76),
        16: (150, 85), 17: (149, 92), 18: (147, 98), 19: (144, 104), 20: (140, 111), 21: (135, 118),
        22: (130, 124), 23: (125, 129), 24: (119, 134), 25: (112, 138), 26: (105, 142), 27: (99, 145),
        28: (93, 147), 29: (86, 148), 30: (77, 149), 31: (68, 148), 32: (61, 147), 33: (55, 145), 34: (49, 142),
        35: (42, 138), 36: (35, 134), 37: (29, 129), 38: (24, 124), 39: (19, 118), 40: (14, 111), 41: (10, 104),
        42: (7, 98), 43: (5, 92), 44: (4, 85), 45: (3, 76), 46: (4, 67), 47: (5, 60), 48: (7, 54), 49: (10, 48),
        50: (14, 41)}


def scaled(length, scale):
    """A length at 1 x at the scale, rounded as the program rounds it."""
    return math.floor(length * scale + 0.5)


def dot_patterns(art, scale):
    """The pixels of the small and the large dot pattern drawn at the scale,
    from the artwork folder `art`: {(x, y): (r, g, b)} of each top square."""
    suffix = "" if scale == 1 else f"-{scale:g}x"
    patterns = []
    for name, width in (("Im02", 5), ("Im01", 7)):
        data = subprocess.run(["convert", f"{art}/{name}{suffix}.png", "-depth", "8", "rgb:-"],
                              check=True, capture_output=True).stdout
        row = 3 * scaled(width, scale)
        n = scaled(width, scale)
        patterns.append({(x, y): tuple(data[y * row + 3 * x:y * row + 3 * x + 3]) for y in range(n) for x in range(n)})
    return patterns


def ring_faults(at, scale, small, large):
    """What differs from the drawn dots: `at(x, y)` reads the window's pixel
    (client coordinates at the scale); `small` and `large` are the
    dot_patterns()."""
    faults = []
    # The face lies at client (9, 8); a dot's background is left out.
    for second, (x, y) in RING.items():
        expected = {}
        for pattern, half in [(small, 2)] + ([(large, 3)] if second % 5 == 0 else []):
            for (px, py), colour in pattern.items():
                if colour != (0, 0, 1):
                    expected[(scaled(9, scale) + scaled(x - half, scale) + px,
                              scaled(8, scale) + scaled(y - half, scale) + py)] = colour
        wrong = [(p, at(*p), c) for p, c in expected.items() if at(*p) != c]
        if wrong:
            faults.append(f"dot {second}: {len(wrong)} of {len(expected)} pixels differ, first {wrong[0]}")
    return faults
