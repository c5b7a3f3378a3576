#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the hand-made starting inputs of the fuzz targets into corpus/<target>/ (run once; fuzzing adds more).
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(here, "..", "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def record(mmsi, cls, sog, cog, rot, name, rng, brg, state):
    # The host's 144-byte target record, fields at their fixed byte positions.
    r = bytearray(144)
    struct.pack_into("<ii", r, 0, mmsi, cls)
    struct.pack_into("<dd", r, 16, sog, cog)
    struct.pack_into("<i", r, 56, rot)
    r[68:68 + len(name)] = name
    struct.pack_into("<dd", r, 96, rng, brg)
    struct.pack_into("<i", r, 136, state)
    return bytes(r)


def pass_header(flags, rng, canvas, minutes, moored, course):
    return struct.pack("<BBBqdd", flags, rng, canvas, minutes, moored, course)


fleet = (record(244000001, 1, 12.0, 80.0, 5, b"ALPHA@@ ", 1.5, 30.0, 0)
         + record(244000002, 2, 0.0, 0.0, -128, b"MOORED", 0.8, 200.0, 1)
         + record(2442001, 3, 0.0, float("nan"), 0, b"Unknown", 3.0, 100.0, 2)
         + record(244000004, 1, 30.0, 350.0, -20, b"X" * 28, 5.0, 359.0, 7))
write("target_pass", "fleet", pass_header(0x2B, 4, 1, 6, 0.0, 90.0) + fleet)
write("target_pass", "north-up-moored-hidden", pass_header(0x06, 1, 2, 1440, 0.5, 0.0) + fleet)

write("settings", "typical", b"[Settings]\nShowRADARIcon=1\nUseRevAvuzo=1\nNorthUp=0\nRADARDialogSizeX=300\n"
      b"RADARDialogSizeY=300\nRADARDialogPosX=50\nRADARDialogPosY=170\nRADARRange=4\n[Settings/AIS]\n"
      b"bShowMooredTargets=0\nMooredTargetMaxSpeedKnots=0.2\nbShowCOGArrows=1\nCogArrowMinutes=6\n")
write("settings", "hand-edited", b"[Settings]\nShowRADARIcon=banana\nNorthUp=2\nRADARDialogSizeX=100000\n"
      b"RADARDialogSizeY=0\nRADARDialogPosX=-90000\nRADARRange=99\n[Settings/AIS]\n"
      b"MooredTargetMaxSpeedKnots=nan\nCogArrowMinutes=2147483647\n")


def step(kind, choice, a, b):
    return struct.pack("<BBhh", kind, choice, a, b)


write("pointer", "drag-and-resize",
      step(3, 0x20, 0, 0) + step(0, 0, 200, 40) + step(1, 0x20, 250, 150) + step(2, 0, 250, 150)
      + step(7, 0x20, 500, 400) + step(8, 0x80, 0, 0) + step(9, 0x20, 0, 0) + step(5, 3, 0, 0)
      + step(6, 0, 17, 0) + step(4, 0x20, 0, 0) + step(0, 0x40, 0, 0) + step(9, 0, 0, 0))
