# For the end-to-end tests of the clock under a compositor: whether a pixel
# of the disc's outline is blended with the desktop. `plain` is the pixel
# without a compositor (the rim's own colour), `shot` the one under it; it is
# blended when it differs from the rim's and lies between the rim's colour
# and the desktop's.


def blended(plain, shot, desktop):
    return max(abs(a - b) for a, b in zip(plain, shot)) > 8 and all(
        min(a, d) - 2 <= b <= max(a, d) + 2 for a, b, d in zip(plain, shot, desktop))
