// The HTTP client against a server of our own on 127.0.0.1: how each outcome is classed, what
// reaches the server, and that certificates, schemes and redirects are held to https.

#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/local_https_server.h"
#include "support/net_fixture.h"

namespace {

using engine::WebRequest;
using testsupport::LocalHttpsServer;
using Result = WebRequest::Result;

// Each test gets its own server and so starts with no requests or connections counted.
class WebRequestTest : public testsupport::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Makes the client accept the certificate of the test server. Requests are created after
        // this, and a later change of the setting applies to the requests that follow.
        SetSetting("TOLVAR_CA_FILE", server.CertificateFile());
    }
    // Sends and waits for it; false when it never finished.
    bool Run(WebRequest& request, double seconds = 10) {
        // Sending does not wait. Frames keep running until the request is done or the seconds are
        // up, so the request must stay alive for the whole call.
        request.SendWebRequest();
        return FramesUntil([&request] { return request.isDone(); }, seconds);
    }

    LocalHttpsServer server;
};

// A 302 counts as a success because the client hands redirects back instead of following them. A
// 404 or 500 is a protocol error but still keeps its code and body.
TEST_F(WebRequestTest, StatusesAreClassedAndBodiesKept) {
    struct Case {
        int status;
        Result result;
    };
    const Case cases[] = {{200, Result::Success}, {302, Result::Success}, {404, Result::ProtocolError},
                          {500, Result::ProtocolError}};
    for (const Case& c : cases) {
        // The status is part of the body, so an answer left over from the previous round would not
        // match.
        server.Answer(c.status, "answer " + std::to_string(c.status));
        auto request = WebRequest::Get(server.Url("/status"));
        ASSERT_TRUE(Run(*request)) << c.status;
        EXPECT_EQ(request->result(), c.result) << c.status;
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->text(), "answer " + std::to_string(c.status));
        if (c.result == Result::ProtocolError) {
            EXPECT_NE(request->error().find(std::to_string(c.status)), std::string::npos);
        }
    }
    // Finished requests have left the running count.
    EXPECT_EQ(WebRequest::Running(), 0);
}

TEST_F(WebRequestTest, TheServerReceivesTheMethodHeadersAndBody) {
    const std::string json = R"({"name":"Tolvar","level":4,"text":"строка"})";
    auto post = WebRequest::Post(server.Url("/api/save?x=1"), json, "application/json");
    post->SetRequestHeader("api-version", "1.2");
    post->SetRequestHeader("X-Injected", "a\r\nEvil: 1");  // would start a header of its own: dropped
    ASSERT_TRUE(Run(*post));
    auto head = WebRequest::Head(server.Url("/"));
    ASSERT_TRUE(Run(*head));

    // The first request was waited for before the second was sent, so their order here is certain.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/api/save?x=1");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("api-version"), "1.2");
    // Compared as a whole, non-ASCII text included, so the body must arrive byte for byte.
    EXPECT_EQ(requests[0].Body, json);
    EXPECT_FALSE(requests[0].HasHeader("X-Injected"));
    EXPECT_FALSE(requests[0].HasHeader("Evil"));
    // In HTTP an Expect header lets the client hold back the body until the server agrees; the
    // client must not add one.
    EXPECT_FALSE(requests[0].HasHeader("Expect"));
    EXPECT_EQ(requests[1].Method, "HEAD");
    EXPECT_TRUE(requests[1].Body.empty());
}

TEST_F(WebRequestTest, UnreachableUntrustedAndPlainAddressesAreConnectionErrors) {
    // With false the server speaks plain http, and is there only to show that nobody calls it.
    LocalHttpsServer plain(false);
    const std::string cases[] = {
        "https://127.0.0.1:" + std::to_string(LocalHttpsServer::ClosedPort()) + "/",  // nothing listens
        plain.Url("/"),                                                                 // http is not spoken
        "ftp://127.0.0.1/",
        "",
    };
    // Whatever is wrong with the address, the request still ends as done, with a result and an
    // error text, instead of throwing or hanging.
    for (const std::string& url : cases) {
        auto request = WebRequest::Get(url);
        ASSERT_TRUE(Run(*request)) << url;
        EXPECT_EQ(request->result(), Result::ConnectionError) << url;
        EXPECT_FALSE(request->error().empty()) << url;
    }
    // The http address is turned down before a connection is opened, not after a failed exchange.
    EXPECT_EQ(plain.Connections(), 0);

    SetSetting("TOLVAR_CA_FILE", "");  // the server's own certificate is not trusted by anyone
    auto request = WebRequest::Get(server.Url("/"));
    ASSERT_TRUE(Run(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    // The server may learn of the refused handshake a moment after the client gave up.
    EXPECT_TRUE(FramesUntil([this] { return server.FailedHandshakes() >= 1; }, 5));
    // The handshake failed, so no request line or header was ever handed over.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebRequestTest, ARedirectIsNotFollowed) {
    LocalHttpsServer elsewhere;
    // The target is a second live server, so following the redirect would leave a trace there.
    server.Answer(302, "", {"Location: " + elsewhere.Url("/stolen")});
    auto request = WebRequest::Get(server.Url("/"));
    request->SetRequestHeader("Authorization", "Bearer secret");
    ASSERT_TRUE(Run(*request));
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->responseCode(), 302);
    // Looks at connections and not just at requests, so even an attempt that got no further would
    // count.
    EXPECT_EQ(elsewhere.Connections(), 0);
}

TEST_F(WebRequestTest, ASilentServerTimesOutWithoutHoldingUpFrames) {
    server.NeverAnswer();
    auto request = WebRequest::Get(server.Url("/"));
    // In seconds. The bounds below leave a little room under it for timer precision and more above
    // it for the frames that notice the end.
    request->timeout = 1;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run(*request));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 2.5);
    EXPECT_LT(longestFrame, 0.25);  // the wait happened between frames, never inside one
}

TEST_F(WebRequestTest, DisposingDropsTheTransfer) {
    server.NeverAnswer();
    auto request = WebRequest::Get(server.Url("/"));
    request->SendWebRequest();
    // Waits until the server has the request, so that Dispose meets a transfer truly under way and
    // not one still being set up.
    ASSERT_TRUE(FramesUntil([this] { return !server.Requests().empty(); }));
    EXPECT_EQ(WebRequest::Running(), 1);
    // Takes effect at once: done, classed as a connection error and out of the running count, all
    // without a frame in between.
    request->Dispose();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(WebRequest::Running(), 0);
    // The request is freed before the next frame, so that frame would run into freed memory if the
    // transfer still pointed at it.
    request.reset();
    Frame();  // nothing left to complete
}

TEST_F(WebRequestTest, AnOversizedBodyIsADataError) {
    // One byte over the limit, under a status of 200, so the size alone decides the result.
    server.Answer(200, std::string(WebRequest::MaxResponseBytes + 1, 'x'));
    auto request = WebRequest::Get(server.Url("/"));
    ASSERT_TRUE(Run(*request));
    EXPECT_EQ(request->result(), Result::DataProcessingError);
}

}  // namespace
