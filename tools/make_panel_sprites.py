#!/usr/bin/env python3
"""Draws the pop-ups' plate art into data/sprites/: white rounded plates on transparent, tinted
by the panels (the card with its border and inner face, the buttons and ribbons). Run by hand
when the look changes; the PNGs are committed. Standard library only; the same input gives the
same bytes."""

from png_art import OUT, rounded, write_png

PLATES = {
    "panel_card.png": (460, 560, 34),   # pop-up cards and their inner faces
    "panel_button.png": (250, 76, 30),  # pop-up buttons, ribbons, pills
}

for name, (w, h, r) in PLATES.items():
    write_png(OUT / name, w, h, rounded(w, h, r))
