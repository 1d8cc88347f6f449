// HTTP on the main loop against a local server: answers arrive from `poll`, form fields keep
// their order, and a server that fails, hangs or floods ends as a failed transfer within the
// limits instead of holding the request open.
#include "AdTestServer.h"
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Polls as the main loop would, once a millisecond, until the answer is in (at most `limit`,
// generous for a loaded machine; a passing run ends as soon as the answer is in).
std::optional<engine::HttpResult> pollFor(engine::Http& http, std::optional<engine::HttpResult>& got,
                                          std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto until = Clock::now() + limit;
    while (!got && Clock::now() < until) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

TEST(HttpTest, AFormPostArrivesWithItsFieldsInOrderAndTheAnswerComesFromPoll) {
    adtest::AdTestServer server;
    server.answer("/sdk/banner.aspx", "6#4#5");
    engine::Http http;
    std::optional<engine::HttpResult> got;
    http.postForm(server.base() + "/sdk/banner.aspx", {{"id", "a b&c"}, {"AppId", "101"}, {"appver", "0.1"}},
                  [&](const engine::HttpResult& r) { got = r; });
    EXPECT_FALSE(got) << "the answer waits for the loop";
    ASSERT_TRUE(pollFor(http, got));
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->body, "6#4#5");
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    const std::vector<std::pair<std::string, std::string>> fields{{"id", "a b&c"}, {"AppId", "101"}, {"appver", "0.1"}};
    EXPECT_EQ(seen[0].fields, fields);
    EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpTest, AFailingHangingOrFloodingServerEndsAsAFailedTransferWithinTheLimits) {
    struct Case {
        adtest::Behaviour behaviour;
        const char* name;
    };
    for (const Case c : {Case{adtest::Behaviour::fail, "fail"}, Case{adtest::Behaviour::hang, "hang"},
                         Case{adtest::Behaviour::flood, "flood"}}) {
        SCOPED_TRACE(c.name);
        adtest::AdTestServer server;
        server.behave(c.behaviour);
        engine::HttpLimits limits;
        limits.totalTimeoutMs = 300;  // the game's 15 s, shortened for the test
        engine::Http http(limits);
        std::optional<engine::HttpResult> got;
        const auto began = Clock::now();
        http.get(server.base() + "/android/jsads1.aspx", [&](const engine::HttpResult& r) { got = r; });
        ASSERT_TRUE(pollFor(http, got));
        EXPECT_FALSE(got->ok);
        EXPECT_TRUE(got->body.empty());
        EXPECT_FALSE(got->error.empty());
        EXPECT_LT(Clock::now() - began, std::chrono::seconds(10)) << "held open past its limit";
        server.letGo();
    }
}

TEST(HttpTest, NoServerAtTheAddressIsAFailedTransfer) {
    engine::Http http;
    std::optional<engine::HttpResult> got;
    http.get("http://127.0.0.1:1/sdk", [&](const engine::HttpResult& r) { got = r; });
    ASSERT_TRUE(pollFor(http, got));
    EXPECT_FALSE(got->ok);
}

}  // namespace

TEST(HttpTest, FormFieldsEscapeEveryByteButTheUnreservedOnes) {
    EXPECT_EQ(engine::Http::encodeForm({{"device id", "Pixel 7"}, {"name", "\xC3\xA4=1&~._-"}, {"empty", ""}}),
              "device%20id=Pixel%207&name=%C3%A4%3D1%26~._-&empty=");
}
