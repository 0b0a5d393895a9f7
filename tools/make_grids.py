#!/usr/bin/env python3
"""Writes the preview's grid overlays, assets/Grids/grid_N.png, one per size the game offers.

Each overlay is white lines on transparency (the screen tints them light or dark to suit the
picture): the inner cut lines of an N x N board, anti-aliased. The sizes are read from
src/catalogue/PuzzleSizes.h so the overlays and the selector never disagree.
Only the standard library is used (zlib + struct make the PNG).
"""
import pathlib
import re
import struct
import zlib

SIDE = 1024          # pixels; the preview is at most about this big on a tablet
LINE_WIDTH = 3.0     # pixels
FINE_LINE_WIDTH = 2.0  # pixels, above 15 per side, so a dense grid does not hide the picture
LINE_ALPHA = 0.75    # the screen's tint multiplies into this

ROOT = pathlib.Path(__file__).resolve().parent.parent


def offered_sizes():
    text = (ROOT / "src/catalogue/PuzzleSizes.h").read_text(encoding="utf-8")
    match = re.search(r"kOffered\[\]\s*=\s*\{([^}]*)\}", text)
    if not match:
        raise SystemExit("kOffered not found in PuzzleSizes.h")
    return [int(v) for v in match.group(1).split(",") if v.strip()]


def coverage(n):
    """Per pixel column (or row): how much of it an inner cut line covers, 0..1."""
    half = (LINE_WIDTH if n <= 15 else FINE_LINE_WIDTH) / 2
    cov = []
    for p in range(SIDE):
        centre = p + 0.5
        best = 0.0
        for k in range(1, n):
            d = abs(centre - k * SIDE / n)
            best = max(best, min(1.0, max(0.0, half - d + 0.5)))
        cov.append(best)
    return cov


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def grid(n):
    cov = coverage(n)
    def row(cy):
        out = bytearray()
        for cx in cov:
            out += bytes((255, 255, 255, round(max(cx, cy) * LINE_ALPHA * 255)))
        return bytes(out)
    plain = row(0.0)
    return png(SIDE, SIDE, [plain if cy == 0.0 else row(cy) for cy in cov])


def main():
    folder = ROOT / "assets/Grids"
    folder.mkdir(parents=True, exist_ok=True)
    for n in offered_sizes():
        (folder / f"grid_{n}.png").write_bytes(grid(n))
        print(f"wrote Grids/grid_{n}.png")


if __name__ == "__main__":
    main()
