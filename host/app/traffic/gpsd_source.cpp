// SPDX-License-Identifier: GPL-2.0-or-later
// libgps reading and the translation of gpsd's AIS records into the host's targets.
#include "gpsd_source.h"

#include <gps.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

// libgps's reader of one JSON report, exported by the library though its header is not installed.
extern "C" int libgps_json_unpack(const char* buf, gps_data_t* gpsdata, const char** end);

namespace {

constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;
constexpr int kLatNotAvailableDeg = 91;
constexpr int kLonNotAvailableDeg = 181;
constexpr unsigned kSpeedNotAvailable = 1023;
constexpr unsigned kCourseNotAvailable = 3600;
constexpr unsigned kHeadingNotAvailable = 511;
// What libgps's gps_stream(WATCH_ENABLE | WATCH_JSON | WATCH_NMEA) sends: the reports, and the sentences each
// was made of.
const char* const kWatchJson = "?WATCH={\"enable\":true,\"json\":true,\"nmea\":true};\n";
constexpr const char* kClassKey = R"("class":)";
const char* const kReadReports[] = {R"({"class":"TPV")", R"({"class":"AIS")"};
const char* const kAisReport = R"({"class":"AIS")";
const char* const kFixReport = R"({"class":"TPV")";
const char* const kMmsiKey = R"("mmsi":)";
constexpr std::size_t kMostMmsiDigits = 9;
constexpr int kLargestMmsi = 999999999;
// An AIS sentence's payload carries six bits a character; the MMSI is bits 8 to 37, in the first seven.
constexpr int kBitsPerCharacter = 6;
constexpr int kMmsiEndBit = 38;
constexpr int kMmsiBits = 30;
constexpr std::size_t kMmsiCharacters = 7;

// The comma-separated fields of a sentence, without its checksum and line end.
std::vector<std::string> Fields(const std::string& sentence) {
    std::string body = sentence.substr(0, sentence.find_first_of("*\r\n"));
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = body.find(','); comma != std::string::npos; comma = body.find(',', start)) {
        fields.push_back(body.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(body.substr(start));
    return fields;
}

// Whether `sentence` is `kind` from any talker: "$GPRMC," and "$IIRMC," are both RMC.
bool SentenceIs(const std::string& sentence, char lead, const char* kind) {
    return sentence.size() > 6 && sentence[0] == lead && sentence.compare(3, 3, kind) == 0 && sentence[6] == ',';
}

// gps_unpack says nothing of a line it gave up on; its one-report reader tells how far it got and why it stopped.
// It reads the same fields again, with the same values.
bool ReadWhole(const std::string& line, gps_data_t& data) {
    const char* end = nullptr;
    if (libgps_json_unpack(line.c_str(), &data, &end) != 0 || end == nullptr)
        return false;
    const auto read = static_cast<std::size_t>(end - line.c_str());
    return line.find_first_not_of(" \t\r", read) == std::string::npos;
}

// Takes raw AIS units: 54,600,000 is 91 degrees and is turned away. A report without a usable
// position leaves the last known one in place, and hasPosition with it.
void SetPosition(TrackedTarget& target, int lat, int lon) {
    const double latDeg = lat / AIS_LATLON_DIV;
    const double lonDeg = lon / AIS_LATLON_DIV;
    // 91 and 181 degrees mean "not available"; anything beyond the globe is as good as that.
    if (std::fabs(latDeg) >= kLatNotAvailableDeg - 1e-9 || std::fabs(lonDeg) >= kLonNotAvailableDeg - 1e-9 ||
        std::fabs(latDeg) > 90.0 || std::fabs(lonDeg) > 180.0)
        return;
    target.position = GeoPoint{latDeg, lonDeg};
    target.hasPosition = true;
}

// Unknown speed becomes 0. Unknown course falls back on the heading and, failing that, on
// not-a-number, so that it cannot be taken for due north: course 3600 with heading 87 gives 87,
// with heading 511 not-a-number.
void SetMotion(TrackedTarget& target, unsigned speed, unsigned course, unsigned heading) {
    target.motion.speedKnots = speed >= kSpeedNotAvailable ? 0.0 : speed / 10.0;
    target.headingDeg = heading >= kHeadingNotAvailable || heading > 359 ? 511.0 : heading;
    if (course < kCourseNotAvailable)
        target.motion.courseDeg = course / 10.0;
    else if (heading < 360)
        target.motion.courseDeg = heading;
    else
        target.motion.courseDeg = std::numeric_limits<double>::quiet_NaN();
}

// Names and call signs arrive padded; the padding stays for the plug-in to trim. Only the length is bounded
// here, and an empty field keeps what was heard before.
void SetText(std::string& field, const char* text, std::size_t capacity) {
    // strnlen stops at the array's size, so a field filled to the last byte without a terminator
    // is not read past its end.
    const std::size_t length = strnlen(text, capacity);
    if (length > 0)
        field.assign(text, length);
}

} // namespace

GpsdSource::GpsdSource() : m_data(std::make_unique<gps_data_t>()) {
    std::memset(m_data.get(), 0, sizeof *m_data);
}

GpsdSource::~GpsdSource() {
    Disconnect();
}

// Accepts "host", "host:port", "[v6]" and "[v6]:port": "[::1]:2948" gives "::1" and "2948". The
// outputs are written only on success.
bool GpsdSource::ParseAddress(const std::string& address, std::string* host, std::string* port) {
    std::string h = address;
    std::string p = DEFAULT_GPSD_PORT;
    if (!address.empty() && address.front() == '[') {
        const std::size_t close = address.find(']');
        if (close == std::string::npos)
            return false;
        h = address.substr(1, close - 1);
        if (close + 1 < address.size()) {
            if (address[close + 1] != ':')
                return false;
            p = address.substr(close + 2);
        }
    } else {
        const std::size_t colon = address.rfind(':');
        // Only a single colon separates a port. With several, as in "::1", the whole text is a
        // bare IPv6 address and the default port stays.
        if (colon != std::string::npos && address.find(':') == colon) {
            h = address.substr(0, colon);
            p = address.substr(colon + 1);
        }
    }
    // The order matters: stoi throws on text without digits and on numbers too large for int, so
    // emptiness, digits and length are checked first. "host:" fails here for its empty port.
    if (h.empty() || p.empty() || p.find_first_not_of("0123456789") != std::string::npos || p.size() > 5 ||
        std::stoi(p) < 1 || std::stoi(p) > 65535)
        return false;
    *host = h;
    *port = p;
    return true;
}

void GpsdSource::Connect(const std::string& host, const std::string& port, double nowSeconds) {
    m_connection.Open(host, port, nowSeconds);
}

void GpsdSource::Disconnect() {
    m_connection.Close();
}

int GpsdSource::ApplyAis(const ais_t& ais, double nowSeconds, TargetTracker& tracker) {
    // An MMSI has nine digits. libgps keeps what it read, or on a 32-bit machine the largest long in place of a
    // larger number: neither names a station.
    if (ais.mmsi == 0 || ais.mmsi > static_cast<unsigned>(kLargestMmsi))
        return 0;
    const int mmsi = static_cast<int>(ais.mmsi);
    // Own ship's own report, heard back from its transponder, is no target.
    if (tracker.IsOwnIdentity(mmsi))
        return 0;
    TrackedTarget* target = nullptr;
    switch (ais.type) {
    case 1:
    case 2:
    case 3: {
        target = &tracker.Heard(mmsi, nowSeconds);
        target->targetClass = kClassA;
        target->navStatus = static_cast<int>(ais.type1.status);
        const int turn = ais.type1.turn;
        target->rateOfTurn = turn == AIS_TURN_NOT_AVAILABLE || turn < -127 || turn > 127 ? kRateOfTurnUnknown : turn;
        SetPosition(*target, ais.type1.lat, ais.type1.lon);
        SetMotion(*target, ais.type1.speed, ais.type1.course, ais.type1.heading);
        break;
    }
    case 4:
        target = &tracker.Heard(mmsi, nowSeconds);
        target->targetClass = kClassBaseStation;
        target->motion = Motion{};
        target->rateOfTurn = kRateOfTurnUnknown;
        SetPosition(*target, ais.type4.lat, ais.type4.lon);
        break;
    case 5:
        target = &tracker.Heard(mmsi, nowSeconds);
        target->targetClass = kClassA;
        SetText(target->name, ais.type5.shipname, sizeof ais.type5.shipname);
        SetText(target->callSign, ais.type5.callsign, sizeof ais.type5.callsign);
        break;
    case 18:
        target = &tracker.Heard(mmsi, nowSeconds);
        target->targetClass = kClassB;
        target->rateOfTurn = kRateOfTurnUnknown;
        SetPosition(*target, ais.type18.lat, ais.type18.lon);
        SetMotion(*target, ais.type18.speed, ais.type18.course, ais.type18.heading);
        break;
    case 19:
        target = &tracker.Heard(mmsi, nowSeconds);
        target->targetClass = kClassB;
        target->rateOfTurn = kRateOfTurnUnknown;
        SetPosition(*target, ais.type19.lat, ais.type19.lon);
        SetMotion(*target, ais.type19.speed, ais.type19.course, ais.type19.heading);
        SetText(target->name, ais.type19.shipname, sizeof ais.type19.shipname);
        break;
    case 21:
        target = &tracker.Heard(mmsi, nowSeconds);
        target->targetClass = kClassAidToNavigation;
        target->motion = Motion{};
        target->rateOfTurn = kRateOfTurnUnknown;
        SetPosition(*target, ais.type21.lat, ais.type21.lon);
        SetText(target->name, ais.type21.name, sizeof ais.type21.name);
        break;
    case 24: {
        target = &tracker.Heard(mmsi, nowSeconds);
        if (target->targetClass != kClassA)
            target->targetClass = kClassB;
        // Read as a number: libgps may leave a value there that is none of the enumeration's.
        std::underlying_type_t<decltype(ais.type24.part)> part = 0;
        std::memcpy(&part, &ais.type24.part, sizeof part);
        if (part != ais.type24.part_b)
            SetText(target->name, ais.type24.shipname, sizeof ais.type24.shipname);
        if (part != ais.type24.part_a)
            SetText(target->callSign, ais.type24.callsign, sizeof ais.type24.callsign);
        break;
    }
    default:
        return 0;
    }
    return mmsi;
}

void GpsdSource::ApplyFix(const gps_fix_t& fix, double nowSeconds, OwnShip& ownShip, TargetTracker& tracker,
                          Batch* batch) {
    // gpsd leaves what the receiver did not send as not-a-number; the own ship then keeps its last value.
    const OwnShip::FixVerdict verdict =
        ownShip.Take(GeoPoint{fix.latitude, fix.longitude}, fix.track, fix.speed * kKnotsPerMetrePerSecond, nowSeconds);
    // A refused fix is only counted, with the latest reason kept; the tracker goes on with the own
    // ship it had.
    if (verdict != OwnShip::FixVerdict::kTaken) {
        ++batch->refusedFixes;
        batch->lastRefused = verdict;
        return;
    }
    // Position and motion are read back from `ownShip` after Take, not from `fix`, so the tracker
    // and `ownShip` agree.
    tracker.SetOwnShip(ownShip.position, ownShip.KnownMotion());
    batch->ownShipChanged = true;
}

GpsdSource::Batch GpsdSource::Poll(double nowSeconds, OwnShip& ownShip, TargetTracker& tracker, int maxReports) {
    Batch batch;
    std::vector<std::string> lines;
    switch (m_connection.Poll(nowSeconds, lines, std::numeric_limits<std::size_t>::max())) {
    case GpsdConnection::Event::kConnected:
        batch.connected = true;
        std::memset(m_data.get(), 0, sizeof *m_data);
        m_sentencesCome = false;
        m_courseSent = false;
        m_courseSentenceSinceFix = false;
        m_courseSinceFix = false;
        // JSON, not WATCH_SCALED: scaling truncates the integer AIS fields.
        batch.lost = !m_connection.Send(kWatchJson);
        break;
    case GpsdConnection::Event::kFailed:
        batch.failed = true;
        break;
    case GpsdConnection::Event::kLost:
        batch.lost = true;
        break;
    case GpsdConnection::Event::kNone:
        break;
    }
    const auto isAis = [](const std::string& line) {
        return line.compare(0, std::strlen(kAisReport), kAisReport) == 0;
    };
    const auto reports = static_cast<int>(std::count_if(lines.begin(), lines.end(), isAis));
    int skip = std::max(0, reports - std::max(0, maxReports));
    batch.skippedReports = skip;
    // What arrived before a loss still counts.
    for (std::string& line : lines) {
        if (skip > 0 && isAis(line)) {
            --skip;
            continue;
        }
        ApplyLine(line, nowSeconds, ownShip, tracker, batch);
    }
    return batch;
}

// Judges the MMSI by its text, before libgps makes a number of it and an oversized one can no
// longer be recognised. One to nine digits must follow the key and end at a comma, brace, blank or
// the line's end: 123456789 passes; a tenth digit, a minus sign, a quote or a decimal point does
// not. A line without the key passes, and ApplyAis then refuses the MMSI of 0.
bool GpsdSource::IdentityPossible(const std::string& line) {
    const std::size_t key = line.find(kMmsiKey);
    if (key == std::string::npos)
        return true;
    std::size_t i = key + std::strlen(kMmsiKey);
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    const std::size_t digits = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    const std::size_t count = i - digits;
    const bool ends = i == line.size() || line[i] == ',' || line[i] == '}' || line[i] == ' ' || line[i] == '\t';
    return count >= 1 && count <= kMostMmsiDigits && ends;
}

int GpsdSource::SentenceIdentity(const std::string& sentence) {
    if (!SentenceIs(sentence, '!', "VDO") && !SentenceIs(sentence, '!', "VDM"))
        return 0;
    const std::vector<std::string> fields = Fields(sentence);
    constexpr std::size_t kFragmentField = 2;
    constexpr std::size_t kPayloadField = 5;
    if (fields.size() <= kPayloadField || fields[kFragmentField] != "1" ||
        fields[kPayloadField].size() < kMmsiCharacters)
        return 0;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kMmsiCharacters; ++i) {
        // The armouring: '0' to 'W' and '`' to 'w' stand for 0 to 63.
        int value = static_cast<unsigned char>(fields[kPayloadField][i]) - '0';
        if (value > 40)
            value -= 8;
        if (value < 0 || value > 63 || (fields[kPayloadField][i] > 'W' && fields[kPayloadField][i] < '`'))
            return 0;
        bits = bits << kBitsPerCharacter | static_cast<std::uint64_t>(value);
    }
    const auto mmsi = static_cast<int>(bits >> (kMmsiCharacters * kBitsPerCharacter - kMmsiEndBit) &
                                       ((std::uint64_t{1} << kMmsiBits) - 1));
    return mmsi >= 1 && mmsi <= kLargestMmsi ? mmsi : 0;
}

void GpsdSource::ApplySentence(const std::string& sentence, TargetTracker& tracker, Batch& batch) {
    m_sentencesCome = true;
    if (SentenceIs(sentence, '!', "VDO")) {
        const int own = SentenceIdentity(sentence);
        if (own != 0) {
            tracker.AddOwnIdentity(own);
            batch.ownIdentity = own;
        }
        return;
    }
    const bool rmc = SentenceIs(sentence, '$', "RMC");
    if (!rmc && !SentenceIs(sentence, '$', "VTG"))
        return;
    // RMC's course over ground is its eighth field, VTG's true course its first.
    const std::vector<std::string> fields = Fields(sentence);
    const std::size_t field = rmc ? 8 : 1;
    const bool carried = fields.size() > field && !fields[field].empty();
    m_courseSentenceSinceFix = true;
    m_courseSinceFix = m_courseSinceFix || carried;
}

void GpsdSource::ApplyLine(std::string& line, double nowSeconds, OwnShip& ownShip, TargetTracker& tracker,
                           Batch& batch) {
    if (!line.empty() && (line[0] == '$' || line[0] == '!')) {
        ApplySentence(line, tracker, batch);
        return;
    }
    if (line.compare(0, std::strlen(kAisReport), kAisReport) == 0 && !IdentityPossible(line)) {
        ++batch.refusedIdentities;
        return;
    }
    // Stale bits would stay set otherwise.
    m_data->set = 0;
    // libgps reads what it can of a report and marks what it found in `set`.
    bool whole = false;
    if (!DecodeLine(line, *m_data, &whole))
        return;
    if (m_data->set & AIS_SET) {
        const int mmsi = ApplyAis(m_data->ais, nowSeconds, tracker);
        if (mmsi != 0)
            batch.reported.push_back(mmsi);
    }
    // A fix only from a line read whole: libgps keeps the position of a line it gave up on after it.
    if ((m_data->set & LATLON_SET) && m_data->fix.mode >= MODE_2D && whole) {
        if (m_courseSentenceSinceFix)
            m_courseSent = m_courseSinceFix;
        m_courseSentenceSinceFix = false;
        m_courseSinceFix = false;
        gps_fix_t fix = m_data->fix;
        // A course the receiver did not send is gpsd's own, from a compass: no course over ground.
        if (m_sentencesCome && !m_courseSent)
            fix.track = std::numeric_limits<double>::quiet_NaN();
        ApplyFix(fix, nowSeconds, ownShip, tracker, &batch);
    }
}

bool GpsdSource::DecodeLine(std::string& line, gps_data_t& data, bool* whole) {
    bool read = false;
    for (const char* prefix : kReadReports)
        read = read || line.compare(0, std::strlen(prefix), prefix) == 0;
    if (!read || line.find(kClassKey, 2) != std::string::npos)
        return false;
    // libgps fills in only what the line holds; the rest of an AIS message would be the last one's.
    std::memset(&data.ais, 0, sizeof data.ais);
    gps_unpack(line.data(), &data);
    if (whole != nullptr)
        *whole = line.compare(0, std::strlen(kFixReport), kFixReport) != 0 || ReadWhole(line, data);
    return true;
}
