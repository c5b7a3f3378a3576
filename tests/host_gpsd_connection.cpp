// SPDX-License-Identifier: GPL-2.0-or-later
// The host's side of a gpsd connection: connecting never blocks, whatever the server does, and what it sends is
// cut into lines that a long one cannot break.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_gpsd.h"
#include "support/full_backlog_port.h"
#include "traffic/gpsd_connection.h"
#include "traffic/gpsd_source.h"
#include "traffic/gpsfake_replay.h"

using testing_support::FakeGpsd;
using testing_support::FullBacklogPort;

namespace {

// Far beyond what anything here needs: reaching it is the failure.
constexpr double kLimitSeconds = 30.0;
// gpsd streams its reports to a client only once the client has asked for them, so a test that
// wants more than the greeting sends this after kConnected.
const char* const kWatch = "?WATCH={\"enable\":true,\"json\":true};\n";

// Steady rather than wall time, so that setting the system clock cannot shorten or stretch a
// limit. Only differences count, which is why other tests can pass made-up times such as 0.0 or
// 100.0 instead.
double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Polls on the real clock until something happens, collecting the lines that arrive; kNone at the limit.
GpsdConnection::Event NextEvent(GpsdConnection& connection, std::vector<std::string>& lines) {
    const double limit = Seconds() + kLimitSeconds;
    // There is no sleep between the polls, so this relies on each Poll returning at once. Lines
    // read by the poll that brings the event are handed over as well.
    while (Seconds() < limit) {
        const GpsdConnection::Event event = connection.Poll(Seconds(), lines, 1000);
        if (event != GpsdConnection::Event::kNone)
            return event;
    }
    return GpsdConnection::Event::kNone;
}

} // namespace

TEST(GpsdConnection, ConnectsByNumberOrByNameAndReadsTheServer) {
    FakeGpsd server({{FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5)}});
    ASSERT_NE(server.Port(), 0);
    // "localhost" is looked up on a thread and may come as ::1 first, where nobody listens: the next address
    // is tried.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        GpsdConnection connection;
        connection.Open(host, std::to_string(server.Port()), Seconds());
        // Even a numeric address on loopback is only under way after Open; the outcome is learned
        // from Poll.
        EXPECT_EQ(connection.GetState(), GpsdConnection::State::kConnecting);
        std::vector<std::string> lines;
        ASSERT_EQ(NextEvent(connection, lines), GpsdConnection::Event::kConnected) << connection.Error();
        ASSERT_TRUE(connection.Send(kWatch));
        // The greeting and the fix may come in separate reads, so polling goes on until both are
        // there. The event is ignored here, since arriving lines are not one.
        ASSERT_TRUE(FakeGpsd::WaitFor(
            [&] {
                connection.Poll(Seconds(), lines, 1000);
                return lines.size() >= 2;
            },
            kLimitSeconds));
        EXPECT_EQ(lines, (std::vector<std::string>{FakeGpsd::Version(), FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5)}));
    }
}

TEST(GpsdConnection, CutsLinesAtAnyLineEndAndSkipsOverlongOnesWhole) {
    const std::size_t max = GpsdConnection::kMaxLineBytes;
    FakeGpsd::Script script;
    // The cases around the limit: "b\r" loses its carriage return, the empty line vanishes and the
    // two blanks stay. A line of exactly max bytes is kept, while max + 1 is already too long. The
    // line of 5 * max has to be dropped as a whole, with no tail turning up as a line before "d".
    script.lines = {
        "a", "b\r", "", "  ", std::string(max + 1, 'x'), "c", std::string(max, 'z'), std::string(5 * max, 'y'), "d"};
    script.hangUps = 1;
    FakeGpsd server(script);
    ASSERT_NE(server.Port(), 0);
    GpsdConnection connection;
    connection.Open("127.0.0.1", std::to_string(server.Port()), Seconds());
    std::vector<std::string> lines;
    ASSERT_EQ(NextEvent(connection, lines), GpsdConnection::Event::kConnected) << connection.Error();
    ASSERT_TRUE(connection.Send(kWatch));
    // Everything sent before the hang-up has to be handed over before or together with kLost,
    // otherwise the comparison below would miss its last lines.
    EXPECT_EQ(NextEvent(connection, lines), GpsdConnection::Event::kLost) << "the server hangs up after its lines";
    const std::vector<std::string> expected = {FakeGpsd::Version(), "a", "b", "  ", "c", std::string(max, 'z'), "d"};
    EXPECT_EQ(lines, expected);
    // Counted by line and not by bytes or reads: one for max + 1 and one for 5 * max. The empty
    // line is left out of the count.
    EXPECT_EQ(connection.SkippedLines(), 2u);
    EXPECT_FALSE(connection.Error().empty());
    EXPECT_EQ(connection.GetState(), GpsdConnection::State::kClosed);
}

TEST(GpsdConnection, ReadsNoMoreLinesAPollThanAsked) {
    FakeGpsd::Script script;
    for (int i = 0; i < 10; ++i)
        script.lines.push_back(std::to_string(i));
    FakeGpsd server(script);
    GpsdConnection connection;
    connection.Open("127.0.0.1", std::to_string(server.Port()), Seconds());
    std::vector<std::string> lines;
    ASSERT_EQ(NextEvent(connection, lines), GpsdConnection::Event::kConnected) << connection.Error();
    ASSERT_TRUE(connection.Send(kWatch));
    ASSERT_TRUE(FakeGpsd::WaitFor([&] { return server.Served() == 1; }, kLimitSeconds));
    // All of it is waiting now, and still it comes at most three lines a poll.
    std::vector<std::string> all;
    ASSERT_TRUE(FakeGpsd::WaitFor(
        [&] {
            std::vector<std::string> batch;
            // Lines waiting beyond the three asked for must stay queued for the next poll without
            // being lost and without raising an event.
            EXPECT_EQ(connection.Poll(Seconds(), batch, 3), GpsdConnection::Event::kNone);
            EXPECT_LE(batch.size(), 3u);
            all.insert(all.end(), batch.begin(), batch.end());
            // The greeting and the ten numbers make 11, which takes at least four polls of three.
            // Lines read along with kConnected went into `lines` and are not counted here, so the
            // sum also requires that the connecting poll brought none.
            return all.size() >= 11;
        },
        kLimitSeconds));
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all.back(), "9");
}

TEST(GpsdConnection, AConnectThatCannotSucceedFailsWithoutBlocking) {
    FullBacklogPort unanswered;
    ASSERT_NE(unanswered.Port(), 0) << "no listener with a full queue could be set up";
    const double timeout = GpsdConnection::kConnectTimeoutSeconds;
    struct Case {
        const char* what;
        std::string host, port;
        bool timesOut; // else it may fail sooner, as the resolver decides
    };
    // The top-level domain "invalid" is reserved and never resolves, so the second case needs no
    // particular network. How soon its lookup fails depends on the resolver, hence no check of the
    // time before the limit.
    const Case cases[] = {
        {"a handshake nobody answers", "127.0.0.1", std::to_string(unanswered.Port()), true},
        {"a name no resolver knows", "no-such-gpsd.invalid", "2947", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GpsdConnection connection;
        std::vector<std::string> lines;
        // The clock is the caller's: each Poll returns at once, and the attempt ends when its time is up.
        connection.Open(c.host, c.port, 100.0);
        if (c.timesOut) {
            EXPECT_EQ(connection.Poll(100.0, lines, 10), GpsdConnection::Event::kNone);
            EXPECT_EQ(connection.Poll(100.0 + timeout / 2, lines, 10), GpsdConnection::Event::kNone);
            EXPECT_EQ(connection.GetState(), GpsdConnection::State::kConnecting);
        }
        // The limit itself already counts as timed out. For the unknown name this is the first
        // poll, so it reports kFailed whether the lookup has failed by then or is still running.
        EXPECT_EQ(connection.Poll(100.0 + timeout, lines, 10), GpsdConnection::Event::kFailed);
        EXPECT_EQ(connection.GetState(), GpsdConnection::State::kClosed);
        if (c.timesOut)
            EXPECT_TRUE(connection.TimedOut());
        else
            EXPECT_TRUE(connection.TimedOut() || !connection.Error().empty());
    }
}

TEST(GpsdConnection, ARefusedConnectFailsAtOnceAndSaysWhy) {
    // Nobody listens on this port, so the system turns the connect down at once; that has to be
    // told apart from a timeout.
    const int port = GpsfakeReplay::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    GpsdConnection connection;
    connection.Open("127.0.0.1", std::to_string(port), Seconds());
    std::vector<std::string> lines;
    EXPECT_EQ(NextEvent(connection, lines), GpsdConnection::Event::kFailed);
    EXPECT_FALSE(connection.TimedOut());
    EXPECT_FALSE(connection.Error().empty());
    EXPECT_FALSE(connection.Send(kWatch)) << "nothing goes out on a closed connection";
}

TEST(GpsdSource, ReportsAfterAnOverlongLineStillArrive) {
    const int mmsi = 244000111;
    // The overlong line is dropped by the connection, whereas the cut-off object and "not json"
    // are short enough to reach the parser, which must pass over them without giving up the link.
    // The position report comes last, so once it is reported all lines before it have been dealt
    // with.
    FakeGpsd server({{std::string(3 * GpsdConnection::kMaxLineBytes, '{'), FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5),
                      "{\"class\":", "not json", FakeGpsd::PositionReport(mmsi, 53.19, 5.44, 270.0, 9.0)}});
    GpsdSource source;
    OwnShip own;
    TargetTracker tracker;
    source.Connect("127.0.0.1", std::to_string(server.Port()), Seconds());
    bool connected = false;
    std::vector<int> reported;
    ASSERT_TRUE(FakeGpsd::WaitFor(
        [&] {
            const GpsdSource::Batch batch = source.Poll(Seconds(), own, tracker);
            // Gathered over the batches, because the one that tells of the connection need not be
            // the one that carries the report.
            connected = connected || batch.connected;
            EXPECT_FALSE(batch.lost || batch.failed);
            reported.insert(reported.end(), batch.reported.begin(), batch.reported.end());
            return !reported.empty();
        },
        kLimitSeconds));
    EXPECT_TRUE(connected);
    EXPECT_TRUE(source.Connected());
    // Only the overlong line counts as skipped; the two malformed ones do not.
    EXPECT_EQ(source.Connection().SkippedLines(), 1u);
    EXPECT_EQ(reported, std::vector<int>{mmsi});
    ASSERT_TRUE(own.hasFix);
    EXPECT_NEAR(own.position.latDeg, 53.18, 1e-9);
    EXPECT_NEAR(own.motion.courseDeg, 90.0, 1e-9);
    // gpsd gives speed in metres per second: 2.5 * 3600 / 1852 is about 4.86 knots.
    EXPECT_NEAR(own.motion.speedKnots, 2.5 * 3600.0 / 1852.0, 1e-9);
    const TrackedTarget* target = tracker.Find(mmsi);
    ASSERT_NE(target, nullptr);
    // A wider tolerance than for the fix, since AIS carries positions as whole steps of 1/600000
    // degree, about 1.7e-6.
    EXPECT_NEAR(target->position.latDeg, 53.19, 1e-5);
    EXPECT_NEAR(target->motion.courseDeg, 270.0, 1e-9);
}

// A gpsd that takes the connection and then sends nothing: the silence is measured on the caller's clock, and
// after its limit the connection counts as lost, so that the host makes it again. Driven here by given times.
TEST(GpsdConnection, ASilentServerIsLostAfterTheSilenceLimit) {
    FakeGpsd server({{FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5)}});
    ASSERT_NE(server.Port(), 0);
    GpsdConnection connection;
    connection.Open("127.0.0.1", std::to_string(server.Port()), 0.0);
    std::vector<std::string> lines;
    // The connection's clock stands at 0 while connecting, so its own timeout cannot strike; only
    // the real time limit of WaitFor ends a failed attempt.
    ASSERT_TRUE(FakeGpsd::WaitFor(
        [&] { return connection.Poll(0.0, lines, 1000) == GpsdConnection::Event::kConnected; }, kLimitSeconds))
        << connection.Error();
    ASSERT_TRUE(connection.Send(kWatch));
    // The greeting and the fix come at 1 s; then nothing more.
    ASSERT_TRUE(FakeGpsd::WaitFor(
        [&] {
            // Whatever the real delay, the data is stamped 1.0, which makes the sums below exact.
            connection.Poll(1.0, lines, 1000);
            return lines.size() >= 2;
        },
        kLimitSeconds));
    EXPECT_DOUBLE_EQ(connection.SilentSeconds(1.0), 0.0);
    const double shown = 1.0 + GpsdConnection::kSilenceShownSeconds;
    EXPECT_EQ(connection.Poll(shown, lines, 1000), GpsdConnection::Event::kNone);
    EXPECT_DOUBLE_EQ(connection.SilentSeconds(shown), GpsdConnection::kSilenceShownSeconds);
    // With the limit of 60 s this is 60.5: more than 60 s after Open, but only 59.5 s after the
    // last data. Still being connected shows that silence runs from the last data.
    const double justBefore = 1.0 + GpsdConnection::kSilenceLostSeconds - 0.5;
    EXPECT_EQ(connection.Poll(justBefore, lines, 1000), GpsdConnection::Event::kNone);
    EXPECT_EQ(connection.GetState(), GpsdConnection::State::kConnected);
    EXPECT_FALSE(connection.WentSilent());
    EXPECT_EQ(connection.Poll(1.0 + GpsdConnection::kSilenceLostSeconds, lines, 1000), GpsdConnection::Event::kLost);
    EXPECT_TRUE(connection.WentSilent());
    EXPECT_EQ(connection.GetState(), GpsdConnection::State::kClosed);
    EXPECT_EQ(connection.Error(), "nothing came for 60 s");
    // A closed connection has no silence to show; counting on from 1.0 would give 99.
    EXPECT_DOUBLE_EQ(connection.SilentSeconds(100.0), 0.0);
}
