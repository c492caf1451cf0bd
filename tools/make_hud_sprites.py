#!/usr/bin/env python3
"""Draws the HUD's plate art into data/sprites/: white rounded plates on transparent, one per
shape the HUD stretches (counter pills, the buy button, toasts, badges), so each keeps round
corners at the size it is shown. Run by hand when the look changes; the PNGs are committed.
Standard library only; the same input gives the same bytes."""

from png_art import OUT, rounded, write_png


PLATES = {
    "hud_pill.png": (192, 56, 28),     # resource counters, unit counter, level name
    "hud_button.png": (200, 112, 36),  # the buy button
    "hud_toast.png": (440, 72, 26),    # information toasts
    "hud_badge.png": (96, 40, 20),     # the level of the next unit
}

for name, (w, h, r) in PLATES.items():
    write_png(OUT / name, w, h, rounded(w, h, r))
