"""The PNG writer the sprite tools share: white art on transparent, its coverage sampled
SAMPLES × SAMPLES times per pixel for smooth edges. Standard library only; the same input gives
the same bytes."""

import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "data" / "sprites"
SAMPLES = 4  # per axis, for smooth edges


def write_png(path, width, height, coverage):
    """coverage(x, y): whether the point (in pixels from the top left) is inside the art."""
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


def rounded(width, height, radius):
    """The coverage of a rectangle with round corners."""
    def inside(x, y):
        lo_x, hi_x = radius, width - radius
        lo_y, hi_y = radius, height - radius
        dx = max(lo_x - x, 0, x - hi_x)
        dy = max(lo_y - y, 0, y - hi_y)
        return dx * dx + dy * dy <= radius * radius

    return inside
