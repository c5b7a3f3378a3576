#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes own-transponder.nmea, own ship's transponder heard back (!AIVDO) beside one other vessel, and
# compass-heading.nmea, a receiver that sends no course over ground beside a compass heading (HDG) off the track;
# run it from this folder to write both recordings again.
import math

from crossing_encounter import checksum, destination, position_report, static_report

OWN = (53.5, 5.0)  # latitude, longitude
OWN_MMSI = 244000111
SECONDS = 30


def sentence(body):
    return "$%s*%s" % (body, checksum(body))


def latlon(lat, lon):
    """RMC's and GGA's position fields."""
    return "%02d%07.4f,%s,%03d%07.4f,%s" % (int(abs(lat)), (abs(lat) - int(abs(lat))) * 60, "N" if lat >= 0 else "S",
                                            int(abs(lon)), (abs(lon) - int(abs(lon))) * 60, "E" if lon >= 0 else "W")


def rmc(second, lat, lon, speed, course):
    """`course` None: the field left empty, as a receiver that has none sends it."""
    track = "" if course is None else "%.1f" % course
    return sentence("GPRMC,1200%02d.00,A,%s,%.1f,%s,251226,,,A" % (second, latlon(lat, lon), speed, track))


def gga(second, lat, lon):
    return sentence("GPGGA,1200%02d.00,%s,1,08,1.0,1.0,M,40.0,M,," % (second, latlon(lat, lon)))


def own_transponder():
    """Own ship lying still on 045 at 8 kn, its own position report and static report heard back, one other
    vessel 2 NM off."""
    lines = []
    for second in range(SECONDS):
        lines.append(rmc(second, OWN[0], OWN[1], 8.0, 45.0))
        lines += position_report(OWN_MMSI, OWN[0], OWN[1], 45.0, 8.0, second, "AIVDO")
        lat, lon = destination(OWN[0], OWN[1], 300.0, 2.0)
        lines += position_report(244654321, lat, lon, 180.0, 6.0, second)
        if second % 10 == 0:
            lines += static_report(OWN_MMSI, "SKARVO", "PDSK", 1, "AIVDO")
            lines += static_report(244654321, "NOORDERHAAKS", "PDNH", 2)
    return lines


def compass_heading():
    """Own ship under way on 180 at 8 kn, its receiver sending no course, the compass 090; one vessel keeping
    station 0.5 NM east of it on the same course and speed, another 3 NM dead ahead coming north at 10 kn."""
    lines = []
    for second in range(SECONDS):
        lat, lon = destination(OWN[0], OWN[1], 180.0, 8.0 * second / 3600.0)
        lines.append(gga(second, lat, lon))
        lines.append(sentence("HCHDG,90.0,,,,"))
        lines.append(rmc(second, lat, lon, 8.0, None))
        beside = destination(lat, lon, 90.0, 0.5)
        lines += position_report(244123456, beside[0], beside[1], 180.0, 8.0, second)
        ahead = destination(lat, lon, 180.0, 3.0 - 18.0 * second / 3600.0)
        lines += position_report(244654321, ahead[0], ahead[1], 0.0, 10.0, second)
        if second % 10 == 0:
            lines += static_report(244123456, "WADDENZEE", "PDWZ", 1)
            lines += static_report(244654321, "NOORDERHAAKS", "PDNH", 2)
    return lines


def main():
    for name, lines in (("own-transponder.nmea", own_transponder()), ("compass-heading.nmea", compass_heading())):
        with open(name, "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
