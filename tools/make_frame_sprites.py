#!/usr/bin/env python3
"""Draws the nine-slice plates into data/sprites/: white rounded plates on transparent whose
corners sit inside the borders sprites.json gives them, so a sliced image keeps its corners
crisp at any size. Also the test frame: a solid 4-pixel rim around a half-covered middle.
Run by hand when the look changes; the PNGs are committed. Standard library only."""

from png_art import OUT, write_png


def rounded(width, height, radius, inset=0.0):
    def inside(x, y):
        lo_x, hi_x = inset + radius, width - inset - radius
        lo_y, hi_y = inset + radius, height - inset - radius
        dx = max(lo_x - x, 0, x - hi_x)
        dy = max(lo_y - y, 0, y - hi_y)
        return dx * dx + dy * dy <= radius * radius

    return inside


def rimmed(width, height, radius, rim):
    outer, inner = rounded(width, height, radius), rounded(width, height, radius - rim, rim)
    return lambda x, y: 0.0 if not outer(x, y) else (0.5 if inner(x, y) else 1.0)


PLATES = {
    "ui_frame.png": (96, 96, 24),       # panels, cards and buttons: border 32 on every side
    "ui_frame_small.png": (48, 48, 12),  # badges and small buttons: border 16
}

for name, (w, h, r) in PLATES.items():
    write_png(OUT / name, w, h, rounded(w, h, r))
write_png(OUT / "test_frame.png", 32, 32, rimmed(32, 32, 8, 4))
