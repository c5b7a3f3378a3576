// SPDX-License-Identifier: GPL-2.0-or-later
// Six-bit packing and armouring of AIS position reports (ITU-R M.1371 field layout).
#include "ais_sentence.h"
#include "host/compass_degrees.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Turns one tracked target into a complete single-sentence AIVDM line. Encode picks a message
// layout from the target's class and appends its fields to a BitWriter, while small helpers scale
// the values to AIS units and put in the "not available" code where one is missing. Armour then
// cuts the bits into sixes and makes printable characters of them, and Checksum closes the line.
// The fields carry no tags, so the order and widths of the Put calls are the format: one changed
// width shifts everything after it.
constexpr double kLatLonUnitsPerDegree = 600000.0;
constexpr int kLonNotAvailable = 181 * 600000;
constexpr int kLatNotAvailable = 91 * 600000;
constexpr int kSpeedNotAvailable = 1023;
constexpr int kCourseNotAvailable = 3600;
constexpr int kHeadingNotAvailable = 511;
constexpr int kSecondNotAvailable = 60;
constexpr int kNameChars = 20;
constexpr int kBitsPerChar = 6;

class BitWriter {
public:
    // Appends the low `bits` bits, highest first. The cast extends the sign, so a negative value
    // leaves as two's complement: -128 in 8 bits becomes 10000000. Higher bits that do not fit are
    // dropped without notice.
    void Put(std::int64_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i)
            m_bits.push_back(static_cast<bool>((static_cast<std::uint64_t>(value) >> i) & 1U));
    }
    // Six-bit text, upper case, padded with '@'.
    void PutText(const std::string& text, int chars) {
        for (int i = 0; i < chars; ++i) {
            // A longer text is cut at `chars`. The cast to unsigned char is needed because toupper
            // is undefined for negative char values.
            int c = i < static_cast<int>(text.size()) ? std::toupper(static_cast<unsigned char>(text[i])) : '@';
            if (c < 32 || c > 95)
                c = '?';
            // Codes 64 to 95 move down to 0 to 31, and 32 to 63 stay: 'A' (65) becomes 1, '5' (53)
            // remains 53.
            Put(c >= 64 ? c - 64 : c, kBitsPerChar);
        }
    }
    // The armoured payload and the number of fill bits it needed.
    std::string Armour(int* fillBits) const {
        std::vector<bool> bits = m_bits;
        *fillBits = static_cast<int>((kBitsPerChar - bits.size() % kBitsPerChar) % kBitsPerChar);
        // The 168 bits of a position report are 28 full sixes and need no fill; the 272 bits of an
        // aid to navigation leave 2 over and get 4 zero bits, 46 characters in all.
        bits.resize(bits.size() + *fillBits, false);
        std::string payload;
        for (std::size_t i = 0; i < bits.size(); i += kBitsPerChar) {
            int value = 0;
            for (int b = 0; b < kBitsPerChar; ++b)
                value = value << 1 | static_cast<int>(bits[i + b]);
            // The armouring alphabet leaves out codes 88 to 95: 39 becomes 87 ('W'), 40 becomes
            // 96.
            payload += static_cast<char>(value < 40 ? value + 48 : value + 56);
        }
        return payload;
    }

private:
    std::vector<bool> m_bits;
};

// Values beyond int are as good as none; the callers' range checks then see "not available".
int Scaled(double value, double factor, int notAvailable) {
    const double scaled = value * factor;
    constexpr double kIntLimit = std::numeric_limits<int>::max();
    // The comparison is also false for not-a-number, which therefore never reaches lround.
    return std::fabs(scaled) < kIntLimit ? static_cast<int>(std::lround(scaled)) : notAvailable;
}

void PutPosition(BitWriter& bits, const TrackedTarget& target) {
    const int lon =
        target.hasPosition ? Scaled(target.position.lonDeg, kLatLonUnitsPerDegree, kLonNotAvailable) : kLonNotAvailable;
    const int lat =
        target.hasPosition ? Scaled(target.position.latDeg, kLatLonUnitsPerDegree, kLatNotAvailable) : kLatNotAvailable;
    // Longitude needs the extra bit: 181 degrees is 108,600,000, more than 27 signed bits hold,
    // while 91 degrees, 54,600,000, fits the latitude field.
    bits.Put(lon, 28);
    bits.Put(lat, 27);
}

int Speed(const TrackedTarget& target) {
    const int speed = Scaled(target.motion.speedKnots, 10.0, kSpeedNotAvailable);
    // In tenths of a knot: 12.34 knots gives 123, and what exceeds 1022 is sent as 1023.
    return speed < 0 || speed > kSpeedNotAvailable - 1 ? kSpeedNotAvailable : speed;
}

int Course(const TrackedTarget& target) {
    const int course = Scaled(NormaliseDeg(target.motion.courseDeg), 10.0, kCourseNotAvailable);
    return course < 0 || course >= kCourseNotAvailable ? kCourseNotAvailable : course;
}

int Heading(const TrackedTarget& target) {
    const int heading = Scaled(target.headingDeg, 1.0, kHeadingNotAvailable);
    return heading < 0 || heading > 359 ? kHeadingNotAvailable : heading;
}

// Message type, repeat indicator and MMSI, the same in every message.
void PutHeader(BitWriter& bits, int messageType, const TrackedTarget& target) {
    bits.Put(messageType, 6);
    bits.Put(0, 2);
    bits.Put(target.mmsi, 30);
}

// From speed over ground to the time stamp, laid out alike in class A and class B position reports.
void PutMovement(BitWriter& bits, const TrackedTarget& target) {
    bits.Put(Speed(target), 10);
    bits.Put(0, 1);
    PutPosition(bits, target);
    bits.Put(Course(target), 12);
    bits.Put(Heading(target), 9);
    bits.Put(kSecondNotAvailable, 6);
}

} // namespace

std::string AisSentence::Checksum(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    char text[3];
    // The leading zero matters, as the checksum is two digits wide: a sum of 5 is written "05".
    std::snprintf(text, sizeof text, "%02X", sum & 0xFFU);
    return text;
}

std::string AisSentence::Encode(const TrackedTarget& target, char channel) {
    BitWriter bits;
    const int rateOfTurn = target.rateOfTurn < -127 || target.rateOfTurn > 127 ? kRateOfTurnUnknown : target.rateOfTurn;
    switch (target.targetClass) {
    case kClassB:
        PutHeader(bits, 18, target);
        bits.Put(0, 8);
        PutMovement(bits, target);
        bits.Put(0, 2);
        bits.Put(1, 1); // carrier-sense unit
        bits.Put(0, 5);
        bits.Put(0, 1);
        bits.Put(0, 20);
        break;
    case kClassBaseStation:
        PutHeader(bits, 4, target);
        bits.Put(0, 14); // date and time not available
        bits.Put(0, 4);
        bits.Put(0, 5);
        bits.Put(24, 5);
        bits.Put(60, 6);
        bits.Put(60, 6);
        bits.Put(1, 1);
        PutPosition(bits, target);
        bits.Put(7, 4); // surveyed position
        bits.Put(0, 10);
        bits.Put(0, 1);
        bits.Put(0, 19);
        break;
    case kClassAidToNavigation:
        PutHeader(bits, 21, target);
        bits.Put(0, 5);
        bits.PutText(target.name, kNameChars);
        bits.Put(1, 1);
        PutPosition(bits, target);
        bits.Put(0, 30); // dimensions
        bits.Put(7, 4);
        bits.Put(kSecondNotAvailable, 6);
        bits.Put(0, 1);
        bits.Put(0, 8);
        bits.Put(0, 4);
        break;
    // Class A, and also the fallback for a class value not listed above.
    default:
        PutHeader(bits, 1, target);
        bits.Put(target.navStatus & 0xF, 4);
        bits.Put(rateOfTurn, 8);
        PutMovement(bits, target);
        bits.Put(0, 2);
        bits.Put(0, 3);
        bits.Put(0, 1);
        bits.Put(0, 19);
        break;
    }
    int fillBits = 0;
    const std::string payload = bits.Armour(&fillBits);
    // Built without '!' and '*' because the checksum covers only what stands between them. The
    // fill count goes last so that a receiver can drop the padding bits.
    const std::string body = std::string("AIVDM,1,1,,") + channel + "," + payload + "," + std::to_string(fillBits);
    return "!" + body + "*" + Checksum(body);
}
