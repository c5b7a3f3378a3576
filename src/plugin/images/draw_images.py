#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Draws the plug-in's six pictures, and the double-size ones of a content scale of 2, as 8-bit, non-interlaced PNG
# files; run it from this folder to redraw them.
import math
import struct
import zlib

GREEN = (34, 177, 76)


def write_png(path, width, height, pixels, alpha):
    """pixels: rows of (r, g, b, a) tuples; alpha False writes colour type 2 (RGB), True type 6 (RGBA)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend((r, g, b, a) if alpha else (r, g, b))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def canvas(width, height, colour):
    return [[colour for _ in range(width)] for _ in range(height)]


def radar_symbol(px):
    """Three one-pixel rings around (16, 16) with a cross spanning the outer ring."""
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 16, y - 16)
            if any(abs(d - r) < 0.5 for r in (14, 7, 2)):
                px[y][x] = GREEN + (255,)
    for i in range(2, 31):
        px[16][i] = GREEN + (255,)
        px[i][16] = GREEN + (255,)


def toolbar():
    tile = (230, 230, 230, 255)
    rim = (172, 172, 172, 255)
    px = canvas(32, 32, tile)
    for i in range(1, 31):
        px[0][i] = px[31][i] = px[i][0] = px[i][31] = rim
    for x, y in ((1, 1), (30, 1), (1, 30), (30, 30)):
        px[y][x] = rim
    radar_symbol(px)
    write_png("toolbar_bitmap.png", 32, 32, px, alpha=False)


def toolbar_double():
    """The toolbar tile at twice the size: rim, rings and cross one device pixel wide, so they stay sharp."""
    tile = (230, 230, 230, 255)
    rim = (172, 172, 172, 255)
    px = canvas(64, 64, tile)
    for i in range(2, 62):
        px[0][i] = px[63][i] = px[i][0] = px[i][63] = rim
    for x, y in ((1, 1), (62, 1), (1, 62), (62, 62)):
        px[y][x] = rim
    for y in range(64):
        for x in range(64):
            d = math.hypot(x + 0.5 - 33, y + 0.5 - 33)
            if any(abs(d - r) < 0.5 for r in (28, 14, 4)):
                px[y][x] = GREEN + (255,)
    for i in range(4, 62):
        px[32][i] = px[i][32] = GREEN + (255,)
    write_png("toolbar_bitmap_2x.png", 64, 64, px, alpha=False)


def manager():
    px = canvas(32, 32, (228, 228, 228, 255))
    radar_symbol(px)
    write_png("manager_bitmap.png", 32, 32, px, alpha=True)


def triangle(path, width, height, fill, outline, band=1.0):
    """An isosceles triangle, apex centred on the top edge, base on the bottom row; the outline reaches `band`
    pixels in from the edges."""
    px = canvas(width, height, (0, 0, 0, 0))
    apex = ((width - 1) / 2.0, 0.0)
    left, right = (0.0, height - 1.0), (width - 1.0, height - 1.0)

    def side(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])

    def edge_distance(p, a, b):
        return side(p, a, b) / math.hypot(b[0] - a[0], b[1] - a[1])

    edges = ((apex, right), (right, left), (left, apex))
    for y in range(height):
        for x in range(width):
            p = (float(x), float(y))
            # A pixel whose centre lies within half a pixel of the shape belongs to it, so the thin apex and
            # the even-width apex (between two pixels) still reach the top row.
            near = min(edge_distance(p, a, b) for a, b in edges)
            if near >= -0.5:
                px[y][x] = (outline if near < band else fill) + (255,)
    write_png(path, width, height, px, alpha=True)


def house():
    """The hollow outline of a house: peaked roof, two walls, a flat base."""
    px = canvas(19, 23, (0, 0, 0, 0))
    ink = (0, 0, 0, 178)
    for x in range(19):
        y = abs(x - 9)
        px[y][x] = ink
    for y in range(9, 23):
        px[y][1] = px[y][17] = ink
    for x in range(1, 18):
        px[22][x] = ink
    write_png("base_station_icon.png", 19, 23, px, alpha=True)


def house_double():
    """The house at twice the size: each line two device pixels wide, as one pixel is at scale 1, but with a
    roof of smooth steps instead of doubled ones."""
    px = canvas(38, 46, (0, 0, 0, 0))
    ink = (0, 0, 0, 178)
    for v in range(46):
        for u in range(38):
            x, y = (u + 0.5) / 2, (v + 0.5) / 2
            if abs(y - abs(x - 9.5) - 0.5) < 0.5 and y < 10:
                px[v][u] = ink
    for v in range(18, 46):
        px[v][2] = px[v][3] = px[v][34] = px[v][35] = ink
    for u in range(2, 36):
        px[44][u] = px[45][u] = ink
    write_png("base_station_icon_2x.png", 38, 46, px, alpha=True)


if __name__ == "__main__":
    toolbar()
    manager()
    triangle("target_green.png", 17, 33, (0, 128, 0), (0, 0, 0))
    triangle("target_red.png", 17, 33, (255, 0, 0), (0, 0, 0))
    triangle("target_grey.png", 16, 32, (179, 179, 179), (64, 64, 64))
    house()
    # For a content scale of 2: the same shapes at twice the size, edges and outlines one device pixel wide.
    toolbar_double()
    triangle("target_green_2x.png", 34, 66, (0, 128, 0), (0, 0, 0), band=0.5)
    triangle("target_red_2x.png", 34, 66, (255, 0, 0), (0, 0, 0), band=0.5)
    triangle("target_grey_2x.png", 32, 64, (179, 179, 179), (64, 64, 64), band=0.5)
    house_double()
