#!/usr/bin/env python3
"""Draws the world-space widgets' shapes into data/sprites/: a ring for the progress fill of
obstacles and a disc for round buttons, white on transparent (the images tint them). Run by
hand when the look changes; the PNGs are committed. Standard library only; the same input gives
the same bytes."""

from png_art import OUT, write_png


def ring(size, outer, inner):
    def inside(x, y):
        d2 = (x - size / 2) ** 2 + (y - size / 2) ** 2
        return inner * inner <= d2 <= outer * outer

    return inside


write_png(OUT / "widget_ring.png", 96, 96, ring(96, 46, 36))  # obstacle clearing progress
write_png(OUT / "widget_disc.png", 64, 64, ring(64, 31, 0))   # round buttons, their back plates
