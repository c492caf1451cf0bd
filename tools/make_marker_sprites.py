#!/usr/bin/env python3
"""Draws the board's cell-marker art into data/sprites/: a rounded frame and a downward arrow,
both white on transparent so the marker's state colour tints them. Run by hand when the look
changes; the PNGs are committed. Standard library only; the same input gives the same bytes."""

import math

from png_art import OUT, write_png as write_art


def write_png(path, size, coverage):
    """coverage(u, v) over the square in 0..1."""
    write_art(path, size, size, lambda x, y: coverage(x / size, y / size))


def inside_rounded_square(u, v, margin, radius):
    """u, v in 0..1; the square inset by margin with corners of radius."""
    lo, hi = margin + radius, 1 - margin - radius
    dx = max(lo - u, 0, u - hi)
    dy = max(lo - v, 0, v - hi)
    return dx * dx + dy * dy <= radius * radius and margin <= u <= 1 - margin and margin <= v <= 1 - margin


def frame(u, v):
    outer = inside_rounded_square(u, v, 0.03, 0.2)
    inner = inside_rounded_square(u, v, 0.03 + 0.085, 0.2 - 0.085)
    return outer and not inner


def arrow(u, v):
    """A chevron pointing down (image rows grow downward): two thick strokes meeting at the tip."""
    tip = (0.5, 0.86)
    half_width = 0.1
    for end in ((0.14, 0.34), (0.86, 0.34)):
        ex, ey = end[0] - tip[0], end[1] - tip[1]
        length = math.hypot(ex, ey)
        t = max(0.0, min(1.0, ((u - tip[0]) * ex + (v - tip[1]) * ey) / (length * length)))
        px, py = tip[0] + t * ex - u, tip[1] + t * ey - v
        if px * px + py * py <= half_width * half_width:
            return True
    return False


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / "cell_frame.png", 128, frame)
    write_png(OUT / "cell_arrow.png", 64, arrow)
