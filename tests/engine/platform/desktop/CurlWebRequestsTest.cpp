// The desktop's web requests against the local services server, a case for every fault it
// can be switched to.
#include "support/LocalServices.h"

#include <future>
#include <gmock/gmock.h>
#include <thread>

using namespace engine::platform;
using testing::HasSubstr;
using testing_support::LocalServicesTest;

namespace {

using Kind = WebRequestSettings::Kind;

struct FaultCase {
    std::string name;
    // Switched on in the server before the request goes out. None stands for an ordinary answer,
    // and the unknown path fails without any fault.
    tools::ServerFault fault;
    std::string path;
    Kind kind;
    bool ok;
    std::string error; // part of the error when not ok
};

class CurlWebRequestsFaultTest : public LocalServicesTest,
                                 public testing::WithParamInterface<FaultCase> {};

TEST_P(CurlWebRequestsFaultTest, AnswersOrSaysWhy) {
    const FaultCase& c = GetParam();
    // The time is passed for every row, and delay_within_limit expects an answer that is 200 ms
    // late still to arrive.
    m_server.setFault(c.fault, std::chrono::milliseconds(200));
    const WebResult result = fetch({.url = url(c.path), .kind = c.kind});
    EXPECT_EQ(result.ok, c.ok) << result.error;
    // Rows that succeed give an empty text, which is part of any string, so this check holds for
    // them whatever the error says.
    EXPECT_THAT(result.error, HasSubstr(c.error));
    if (c.ok && c.kind == Kind::Picture) {
        // Four bytes per pixel: the 4 x 2 icon needs 32. The cast comes first so that the whole
        // product is worked out as std::size_t.
        EXPECT_EQ(result.picture.rgba.size(),
                  std::size_t(result.picture.width) * result.picture.height * 4);
        // An empty picture would pass the size check above, as 0 equals 0 * 0 * 4.
        EXPECT_GT(result.picture.width, 0);
    }
    if (c.ok && c.kind == Kind::Text) {
        EXPECT_FALSE(result.body.empty());
    }
}

const std::string kIcon = "/assets/api/com.pellora.capsules.png";
const std::string kPolicy = "/assets/privacy-policy.txt";

// A picture cut short must report the broken transfer, not a decoding error, so the transfer is
// judged before the bytes are decoded. The oversized row fixes the limit at 1048576 bytes, which
// is 1024 * 1024.
INSTANTIATE_TEST_SUITE_P(
    Faults, CurlWebRequestsFaultTest,
    testing::Values(
        FaultCase{"text", tools::ServerFault::None, kPolicy, Kind::Text, true, ""},
        FaultCase{"picture", tools::ServerFault::None, kIcon, Kind::Picture, true, ""},
        FaultCase{"remote_config", tools::ServerFault::None, "/remote-config.json", Kind::Text,
                  true, ""},
        FaultCase{"unknown_path", tools::ServerFault::None, "/nothing-here", Kind::Text, false,
                  "status 404"},
        FaultCase{"delay_within_limit", tools::ServerFault::Delay, kPolicy, Kind::Text, true, ""},
        FaultCase{"stall", tools::ServerFault::Stall, kPolicy, Kind::Text, false, "Timeout"},
        FaultCase{"server_error", tools::ServerFault::ServerError, kIcon, Kind::Picture, false,
                  "status 500"},
        FaultCase{"truncated", tools::ServerFault::Truncated, kPolicy, Kind::Text, false,
                  "Transferred a partial file"},
        FaultCase{"truncated_picture", tools::ServerFault::Truncated, kIcon, Kind::Picture, false,
                  "Transferred a partial file"},
        FaultCase{"oversized", tools::ServerFault::Oversized, kPolicy, Kind::Text, false,
                  "larger than 1048576 bytes"},
        FaultCase{"not_a_picture", tools::ServerFault::NotAPicture, kIcon, Kind::Picture, false,
                  "neither a PNG nor a JPEG picture"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(LocalServicesTest, ThePictureIsTheServedOneDecoded) {
    const WebResult result = fetch({.url = url(kIcon), .kind = Kind::Picture});
    ASSERT_TRUE(result.ok) << result.error;
    // The fixture's only icon is the 4 x 2 quad.
    EXPECT_EQ(result.picture.width, 4);
    EXPECT_EQ(result.picture.height, 2);
}

TEST_F(LocalServicesTest, AFaultOfOnePathLeavesTheOthersAnswered) {
    // The third argument limits the fault to matching paths, here the icon's but not the policy's.
    m_server.setFault(tools::ServerFault::NotAPicture, {}, "/assets/api/");
    EXPECT_FALSE(fetch({.url = url(kIcon), .kind = Kind::Picture}).ok);
    EXPECT_TRUE(fetch({.url = url(kPolicy)}).ok);
    // Replaces the earlier fault instead of adding to it, so the icon is answered again.
    m_server.setFault(tools::ServerFault::ServerError, {}, "/assets/privacy");
    EXPECT_TRUE(fetch({.url = url(kIcon), .kind = Kind::Picture}).ok);
    // The HTTP status can be read from a failed result as well.
    EXPECT_EQ(fetch({.url = url(kPolicy)}).status, 500);
}

TEST_F(LocalServicesTest, PostsReachTheCollector) {
    // The body holds one JSON object per line, and the collector keeps each line as an entry of
    // its own, without the line break.
    const WebResult result = fetch({.url = url("/collect"),
                                    .postBody = "{\"a\":1}\n{\"b\":2}\n",
                                    .contentType = "application/x-ndjson"});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(m_server.received(), testing::ElementsAre("{\"a\":1}", "{\"b\":2}"));
}

TEST_F(LocalServicesTest, ARequestEndsWithinItsOwnShorterTimeOut) {
    // The answer would come after 800 ms, but the request allows itself only 200 ms. It must
    // therefore fail by its own limit and not by the server's.
    m_server.setFault(tools::ServerFault::Delay, std::chrono::milliseconds(800));
    const WebResult result = fetch({.url = url(kPolicy), .timeoutSeconds = 0.2});
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("Timeout"));
}

TEST_F(LocalServicesTest, OnlyWebAddressesAreFollowed) {
    const WebResult result = fetch({.url = "file:///etc/hostname"});
    EXPECT_FALSE(result.ok);
    // The text shows that the scheme was turned down, rather than that the file could not be read.
    EXPECT_THAT(result.error, HasSubstr("Unsupported protocol"));
}

TEST_F(LocalServicesTest, TheCompletionRunsOnTheWorkerOnceDone) {
    std::promise<std::pair<bool, std::thread::id>> seen;
    std::shared_ptr<const WebRequest> request;
    // The handler holds the promise by reference, so the test waits for the answer below before
    // the promise goes out of scope.
    request = m_web->send({.url = url(kPolicy), .onFinished = [&](const WebResult& result) {
                               seen.set_value({result.ok, std::this_thread::get_id()});
                           }});
    auto answer = seen.get_future();
    // Bounded, so a completion that doesn't come fails the test instead of blocking it for good.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto [ok, thread] = answer.get();
    EXPECT_TRUE(ok);
    EXPECT_NE(thread, std::this_thread::get_id());
    // Read after the handler has reported, so the request has to be marked done before its handler
    // is called. Setting it afterwards would make this a race between the two threads.
    EXPECT_TRUE(request->done());
}

TEST_F(LocalServicesTest, ShuttingDownEndsStalledRequestsAtOnce) {
    m_server.setFault(tools::ServerFault::Stall);
    // Shared ownership keeps the requests readable after the object that sent them is gone.
    std::vector<std::shared_ptr<const WebRequest>> stalled;
    for (int i = 0; i < 5; ++i) {
        stalled.push_back(m_web->send({.url = url(kPolicy)}));
    }
    // Destroying the sender has to finish every open request before it returns, as the loop below
    // checks done() without waiting.
    m_web.reset();
    for (const auto& request : stalled) {
        // Stops at a request that is still open, since the next step reads its result.
        ASSERT_TRUE(request->done());
        EXPECT_THAT(request->result().error, HasSubstr("abandoned at shut-down"));
    }
}

} // namespace
