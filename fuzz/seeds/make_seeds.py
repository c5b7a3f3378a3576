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


def lines(*reports):
    return "".join(r + "\r\n" for r in reports).encode()


# What a gpsd server sends on a watch without scaling: AIS positions in 1/600000 degree, speeds in tenths.
gpsd_start = ('{"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14}',
              '{"class":"DEVICES","devices":[{"class":"DEVICE","path":"/dev/ttyUSB0","activated":'
              '"2014-04-16T12:00:00.000Z","flags":1,"driver":"NMEA0183"}]}',
              '{"class":"WATCH","enable":true,"json":true,"nmea":false,"raw":0,"scaled":false,"timing":false,'
              '"split24":false,"pps":false}')
write("gpsd", "traffic", lines(
    *gpsd_start,
    '{"class":"TPV","device":"/dev/ttyUSB0","mode":3,"time":"2014-04-16T12:00:00.000Z","lat":53.180209,'
    '"lon":5.428429,"track":90.0,"speed":2.572}',
    '{"class":"AIS","device":"/dev/ttyUSB0","type":1,"repeat":0,"mmsi":244000111,"scaled":false,"status":0,'
    '"turn":-128,"speed":90,"accuracy":false,"lon":3270000,"lat":31920000,"course":2700,"heading":511,'
    '"second":60,"maneuver":0,"raim":false,"radio":0}',
    '{"class":"AIS","device":"/dev/ttyUSB0","type":4,"repeat":0,"mmsi":2442999,"scaled":false,'
    '"timestamp":"2014-04-16T12:00:00Z","accuracy":true,"lon":3255000,"lat":31915000,"epfd":7,"raim":false,'
    '"radio":0}',
    '{"class":"AIS","device":"/dev/ttyUSB0","type":5,"repeat":0,"mmsi":244000111,"scaled":false,'
    '"imo":0,"ais_version":0,"callsign":"PD1234","shipname":"ALPHA@@@@@@@@@@@@@@@","shiptype":70,'
    '"to_bow":50,"to_stern":10,"to_port":5,"to_starboard":5,"epfd":1,"eta":"04-16T14:00Z","draught":40,'
    '"destination":"HARLINGEN","dte":0}',
    '{"class":"AIS","device":"/dev/ttyUSB0","type":18,"repeat":0,"mmsi":244000222,"scaled":false,'
    '"reserved":0,"speed":52,"accuracy":false,"lon":3262000,"lat":31900000,"course":3600,"heading":120,'
    '"second":30,"regional":0,"cs":true,"display":false,"dsc":false,"band":true,"msg22":true,"raim":false,'
    '"radio":0}',
    '{"class":"AIS","device":"/dev/ttyUSB0","type":24,"repeat":0,"mmsi":244000222,"scaled":false,'
    '"shipname":"BRAVO"}',
    '{"class":"AIS","device":"/dev/ttyUSB0","type":24,"repeat":0,"mmsi":244000222,"scaled":false,'
    '"shiptype":37,"vendorid":"ABC","model":1,"serial":2,"callsign":"PB5678","to_bow":5,"to_stern":5,'
    '"to_port":2,"to_starboard":2}',
    '{"class":"AIS","device":"/dev/ttyUSB0","type":19,"repeat":0,"mmsi":244000333,"scaled":false,'
    '"reserved":0,"speed":1023,"accuracy":false,"lon":3250000,"lat":31930000,"course":3600,"heading":511,'
    '"second":60,"regional":0,"shipname":"CHARLIE","shiptype":36,"to_bow":4,"to_stern":4,"to_port":1,'
    '"to_starboard":1,"epfd":1,"raim":false,"dte":0,"assigned":false}',
    '{"class":"AIS","device":"/dev/ttyUSB0","type":21,"repeat":0,"mmsi":992446001,"scaled":false,'
    '"aid_type":1,"name":"HARLINGEN WEST","accuracy":false,"lon":3240000,"lat":31910000,"to_bow":0,'
    '"to_stern":0,"to_port":0,"to_starboard":0,"epfd":7,"second":60,"off_position":false,"regional":0,'
    '"raim":false,"virtual_aid":false,"assigned":false}',
    '{"class":"SKY","device":"/dev/ttyUSB0","hdop":1.2,"satellites":[{"PRN":5,"el":40,"az":100,"ss":30,'
    '"used":true}]}'))
write("gpsd", "hostile-values", lines(
    *gpsd_start[:1],
    '{"class":"TPV","mode":3,"lat":1e308,"lon":-1e308,"track":1e308,"speed":1e308}',
    '{"class":"TPV","mode":2,"lat":"nan","lon":5.0,"track":"nan","speed":-4}',
    '{"class":"AIS","type":1,"mmsi":4294967295,"scaled":false,"status":15,"turn":127,"speed":1023,'
    '"lon":108600000,"lat":54600000,"course":3600,"heading":511}',
    '{"class":"AIS","type":3,"mmsi":244000444,"scaled":false,"status":99,"turn":-2147483648,"speed":4294967295,'
    '"lon":-2147483648,"lat":2147483647,"course":4294967295,"heading":4294967295}',
    '{"class":"AIS","type":5,"mmsi":244000444,"scaled":false,"callsign":"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",'
    '"shipname":"' + "Y" * 300 + '"}',
    '{"class":"AIS","type":24,"mmsi":0,"scaled":false,"shipname":""}',
    '{"class":"ERROR","message":"' + "Z" * 100 + '"}',
    '{"class":"AIS","type":1,"mmsi":244000555,"scaled":false,"lat":31920000,"lon":3270000,"speed":50,'
    '"course":100,"heading":100,"turn":5,"status":0}{"class":"TPV","mode":3,"lat":53.1,"lon":5.4}',
    '{"class":"AIS","type":1',
    '{' * 200,
    'not json at all',
    ''))
