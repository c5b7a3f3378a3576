// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the benchmark's Harlingen harbour: the targets of an NMEA recording as the stand-in host reports them.
// Usage: make_harlingen_fixture RECORDING.nmea > bench/harlingen-2014-targets.txt
#include <gps.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "traffic/gpsd_source.h"
#include "traffic/target_tracker.h"

namespace {

// The six-bit payload of one AIS message, read field by field as gpsd reads it before scaling.
class Bits {
public:
    // Each character carries six bits: subtract 48, then 8 more above 40 to close the gap in the
    // alphabet. 'W' (87) gives 39, and 'w' (119) gives 71, then 63.
    explicit Bits(const std::string& payload) {
        for (const char ch : payload) {
            int v = ch - 48;
            if (v > 40)
                v -= 8;
            // Highest bit first, so that m_bits runs in the order the fields are numbered in and a
            // field may straddle two characters.
            for (int b = 5; b >= 0; --b)
                m_bits.push_back((v >> b) & 1);
        }
    }
    // Bits past the end of the payload read as 0, so a message cut short still decodes, with zeros
    // in the fields it lacks.
    unsigned U(int start, int width) const {
        unsigned v = 0;
        for (int i = start; i < start + width; ++i)
            v = (v << 1) | (i < static_cast<int>(m_bits.size()) ? m_bits[i] : 0);
        return v;
    }
    // Two's complement in width bits: when the top bit is set, 2^width is taken off. With width 8,
    // 200 becomes 200 - 256 = -56.
    int S(int start, int width) const {
        const unsigned v = U(start, width);
        return (v & (1u << (width - 1))) ? static_cast<int>(v) - (1 << width) : static_cast<int>(v);
    }
    // AIS six-bit text; '@' stands for an empty position and stays, as gpsd passes it on.
    void Text(int start, int chars, char* out) const {
        // Indexed by the six-bit value: 0 is '@', 1 to 26 are the letters, 32 is the space and 48
        // to 57 are the digits.
        static const char kTable[] = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_ !\"#$%&'()*+,-./0123456789:;<=>?";
        for (int i = 0; i < chars; ++i)
            out[i] = kTable[U(start + 6 * i, 6)];
        // The terminator goes after the last character, so out must have room for chars + 1.
        out[chars] = '\0';
    }

private:
    std::vector<int> m_bits;
};

// Fills ais with the raw integers of the message, unscaled, and returns false for a type it does
// not read. The offsets count bits from the start of the whole payload, so all fragments must be
// joined first.
bool Decode(const std::string& payload, ais_t& ais) {
    const Bits b(payload);
    // The caller passes an uninitialised struct; clearing it leaves every field not set below at
    // zero.
    std::memset(&ais, 0, sizeof ais);
    ais.type = b.U(0, 6);
    ais.mmsi = b.U(8, 30);
    switch (ais.type) {
    case 1:
    case 2:
    case 3:
        ais.type1.status = b.U(38, 4);
        // A raw -128 means that no turn information is available, which libgps marks with a
        // constant of its own.
        ais.type1.turn = b.S(42, 8) == -128 ? AIS_TURN_NOT_AVAILABLE : b.S(42, 8);
        ais.type1.speed = b.U(50, 10);
        ais.type1.lon = b.S(61, 28);
        ais.type1.lat = b.S(89, 27);
        ais.type1.course = b.U(116, 12);
        ais.type1.heading = b.U(128, 9);
        return true;
    case 4:
        ais.type4.lon = b.S(79, 28);
        ais.type4.lat = b.S(107, 27);
        return true;
    case 5:
        b.Text(70, 7, ais.type5.callsign);
        b.Text(112, 20, ais.type5.shipname);
        return true;
    case 18:
    // Types 18 and 19 have speed, position, course and heading at the same bits, so one set of
    // reads serves both; only 19 goes on to a name.
    case 19:
        ais.type18.speed = b.U(46, 10);
        ais.type18.lon = b.S(57, 28);
        ais.type18.lat = b.S(85, 27);
        ais.type18.course = b.U(112, 12);
        ais.type18.heading = b.U(124, 9);
        if (ais.type == 19) {
            ais.type19.speed = ais.type18.speed;
            ais.type19.lon = ais.type18.lon;
            ais.type19.lat = ais.type18.lat;
            ais.type19.course = ais.type18.course;
            ais.type19.heading = ais.type18.heading;
            b.Text(143, 20, ais.type19.shipname);
        }
        return true;
    case 21:
        b.Text(43, 20, ais.type21.name);
        ais.type21.lon = b.S(164, 28);
        ais.type21.lat = b.S(192, 27);
        return true;
    case 24:
        // Type 24 comes in two parts: part 0 brings the name, any other value is read as the part
        // with the call sign.
        if (b.U(38, 2) == 0) {
            ais.type24.part = ais.type24.part_a;
            b.Text(40, 20, ais.type24.shipname);
        } else {
            ais.type24.part = ais.type24.part_b;
            b.Text(90, 7, ais.type24.callsign);
        }
        return true;
    default:
        return false;
    }
}

// "ddmm.mmmm" and its hemisphere letter as signed degrees.
double Degrees(const std::string& value, const std::string& hemisphere) {
    // 5310.50 N gives 53 + 10.50 / 60 = 53.175. Longitudes with three degree digits work the same
    // way, since only the last two digits before the point are minutes. The value must not be
    // empty, as stod throws on text without a number.
    const double raw = std::stod(value);
    const double degrees = std::floor(raw / 100.0) + std::fmod(raw, 100.0) / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -degrees : degrees;
}

// Cuts off the checksum from '*' on and keeps empty fields, so that each field stays at its fixed
// index. Even a blank line yields one field, which is why main can read f[0] unchecked.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (const char ch : line.substr(0, line.find('*'))) {
        if (ch == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += ch;
        }
    }
    fields.push_back(field);
    return fields;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_harlingen_fixture RECORDING.nmea\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_harlingen_fixture: cannot read %s\n", argv[1]);
        return 3;
    }
    TargetTracker tracker;
    std::string fragments;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = Split(line);
        // "A" marks a valid fix; the size check covers the indices up to 8 used below.
        if (f[0] == "$GPRMC" && f.size() > 8 && f[2] == "A") {
            Motion motion;
            motion.speedKnots = f[7].empty() ? 0.0 : std::stod(f[7]);
            motion.courseDeg = f[8].empty() ? 0.0 : std::stod(f[8]);
            tracker.SetOwnShip(GeoPoint{Degrees(f[3], f[4]), Degrees(f[5], f[6])}, motion);
        } else if (f[0] == "!AIVDM" && f.size() > 5) {
            fragments += f[5];
            // Field 1 is the number of fragments and field 2 this one's number. With 2 and 1 the
            // payload is kept and the loop goes on; with 2 and 2 it is complete. The fragments of
            // one message must therefore follow each other directly.
            if (f[1] != f[2])
                continue;
            ais_t ais;
            if (Decode(fragments, ais))
                GpsdSource::ApplyAis(ais, 0.0, tracker);
            // Cleared even when Decode refused the message, or its payload would be put in front
            // of the next one.
            fragments.clear();
        }
    }
    std::printf("# The Harlingen harbour as the stand-in host reports it, made by bench/make_harlingen_fixture from\n"
                "# shared/data/ais/harlingen-2014.nmea (own ship from its last RMC fix, every target heard at once).\n"
                "# identity class alert range_nm bearing_deg course_deg speed_kn rate_of_turn \"name\"\n");
    // Taken after the whole recording is read and at the same time 0.0 as every report, so no time
    // passes between hearing a target and reporting it.
    for (const AisTargetSnapshot& t : tracker.Snapshots(0.0)) {
        // The length is bounded by the array in case the name fills it without a terminator.
        const void* const nul = std::memchr(t.nameText, '\0', sizeof t.nameText);
        const std::string name(t.nameText, nul ? static_cast<const char*>(nul) - t.nameText : sizeof t.nameText);
        std::printf("%d %d %d %.6f %.6f %.1f %.1f %d \"%s\"\n", t.identity, t.targetClass, t.alertState, t.rangeNm,
                    t.bearingDeg, t.courseDeg, t.speedKnots, t.rateOfTurn, name.c_str());
    }
    return 0;
}
