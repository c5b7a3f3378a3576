#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes crossing-encounter.nmea: own ship under way in open water and a vessel crossing from starboard on a
# collision course, with a second one passing clear; run it from this folder to write the recording again.
import math

OWN = (53.5, 5.0)  # latitude, longitude
OWN_COURSE, OWN_SPEED = 45.0, 8.0
# mmsi, name, call sign, bearing and range from own ship (degrees, NM), course, speed
TARGETS = [
    (244123456, "WADDENZEE", "PDWZ", 100.0, 2.0, 330.0, 10.0),
    (244654321, "NOORDERHAAKS", "PDNH", 320.0, 3.0, 180.0, 6.0),
]
SECONDS = 30  # one own fix and a report from each vessel a second, the scene holding still
EARTH_RADIUS_NM = 10800.0 / math.pi


def destination(lat, lon, bearing, distance):
    """The point `distance` NM from (lat, lon) along the great circle leaving on `bearing`."""
    lat1, lon1, b = math.radians(lat), math.radians(lon), math.radians(bearing)
    arc = distance / EARTH_RADIUS_NM
    lat2 = math.asin(math.sin(lat1) * math.cos(arc) + math.cos(lat1) * math.sin(arc) * math.cos(b))
    lon2 = lon1 + math.atan2(math.sin(b) * math.sin(arc) * math.cos(lat1), math.cos(arc) - math.sin(lat1) * math.sin(lat2))
    return math.degrees(lat2), math.degrees(lon2)


def checksum(body):
    value = 0
    for c in body:
        value ^= ord(c)
    return "%02X" % value


class Bits:
    def __init__(self):
        self.bits = ""

    def put(self, value, width):
        self.bits += format(value & ((1 << width) - 1), "0%db" % width)

    def text(self, text, chars):
        for c in text.upper().ljust(chars, "@")[:chars]:
            code = ord(c)
            self.put(code - 64 if code >= 64 else code, 6)

    def armoured(self):
        """The six-bit payload and its fill bits."""
        fill = (6 - len(self.bits) % 6) % 6
        bits = self.bits + "0" * fill
        payload = ""
        for i in range(0, len(bits), 6):
            value = int(bits[i:i + 6], 2)
            payload += chr(value + 48 if value < 40 else value + 56)
        return payload, fill


def sentences(payload, fill, sequence, kind="AIVDM"):
    """!AIVDM sentences (or `kind`: AIVDO for own ship's own report) of at most 60 characters of payload each."""
    parts = [payload[i:i + 60] for i in range(0, len(payload), 60)]
    out = []
    for n, part in enumerate(parts, 1):
        seq = str(sequence) if len(parts) > 1 else ""
        body = "%s,%d,%d,%s,A,%s,%d" % (kind, len(parts), n, seq, part, fill if n == len(parts) else 0)
        out.append("!%s*%s" % (body, checksum(body)))
    return out


def position_report(mmsi, lat, lon, course, speed, second, kind="AIVDM"):
    b = Bits()
    b.put(1, 6)
    b.put(0, 2)
    b.put(mmsi, 30)
    b.put(0, 4)  # under way using engine
    b.put(0, 8)  # not turning
    b.put(round(speed * 10), 10)
    b.put(1, 1)
    b.put(round(lon * 600000), 28)
    b.put(round(lat * 600000), 27)
    b.put(round(course * 10), 12)
    b.put(round(course), 9)
    b.put(second % 60, 6)
    b.put(0, 2)
    b.put(0, 3)
    b.put(0, 1)
    b.put(0, 19)
    return sentences(*b.armoured(), 0, kind)


def static_report(mmsi, name, call_sign, sequence, kind="AIVDM"):
    b = Bits()
    b.put(5, 6)
    b.put(0, 2)
    b.put(mmsi, 30)
    b.put(0, 2)  # AIS version
    b.put(mmsi - 244000000, 30)  # IMO number
    b.text(call_sign, 7)
    b.text(name, 20)
    b.put(70, 8)  # cargo ship
    b.put(60, 9)
    b.put(20, 9)
    b.put(5, 6)
    b.put(5, 6)
    b.put(1, 4)  # GPS
    b.put(0, 4)
    b.put(0, 5)
    b.put(24, 5)
    b.put(0, 6)
    b.put(50, 8)  # draught 5.0 m
    b.text("HARLINGEN", 20)
    b.put(0, 1)
    b.put(0, 1)
    return sentences(*b.armoured(), sequence, kind)


def rmc(second):
    lat, lon = OWN
    body = "GPRMC,1200%02d.00,A,%02d%07.4f,N,%03d%07.4f,E,%.1f,%.1f,251226,,,A" % (
        second, int(lat), (lat - int(lat)) * 60, int(lon), (lon - int(lon)) * 60, OWN_SPEED, OWN_COURSE)
    return "$%s*%s" % (body, checksum(body))


def main():
    lines = []
    for second in range(SECONDS):
        lines.append(rmc(second))
        for i, (mmsi, name, call_sign, bearing, distance, course, speed) in enumerate(TARGETS):
            lat, lon = destination(OWN[0], OWN[1], bearing, distance)
            lines += position_report(mmsi, lat, lon, course, speed, second)
            if second % 10 == 0:
                lines += static_report(mmsi, name, call_sign, i + 1)
    with open("crossing-encounter.nmea", "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
