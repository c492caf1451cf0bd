#!/usr/bin/env python3
"""Draws the world-space widgets' shapes into data/sprites/: a ring for the progress fill of
obstacles and a disc for round buttons, white on transparent (the images tint them). Run by
hand when the look changes; the PNGs are committed. Standard library only; the same input gives
the same bytes."""

import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "data" / "sprites"
SAMPLES = 4  # per axis, for smooth edges


def write_png(path, width, height, coverage):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            hits = sum(
                coverage(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                for i in range(SAMPLES)
                for j in range(SAMPLES)
            )
            rows += bytes((255, 255, 255, round(255 * hits / (SAMPLES * SAMPLES))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def ring(size, outer, inner):
    def inside(x, y):
        d2 = (x - size / 2) ** 2 + (y - size / 2) ** 2
        return inner * inner <= d2 <= outer * outer

    return inside


write_png(OUT / "widget_ring.png", 96, 96, ring(96, 46, 36))  # obstacle clearing progress
write_png(OUT / "widget_disc.png", 64, 64, ring(64, 31, 0))   # round buttons, their back plates
