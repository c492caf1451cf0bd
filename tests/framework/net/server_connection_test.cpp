// The back-end client against a local server: the connectivity check's answers and its time
// limit, what a request carries, how each failure reaches the caller, and the token's reading.

#include "framework/net/server_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/net/web_request.h"
#include "engine/time/clock.h"
#include "support/local_https_server.h"
#include "support/net_fixture.h"

namespace {

using ZarnPlugin::ResponseData;
using ZarnPlugin::ServerConnection;
using testsupport::LocalHttpsServer;

// Encodes bytes as base64url. A byte adds 8 bits at the low end and an output character takes the
// oldest 6 not yet used. bits is never cleared, since used bits are masked off by 63 or shifted
// out of the top. The byte 'a' (01100001) gives 011000, which is 24 or Y, and leaves 01.
std::string Base64Url(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const unsigned char c : bytes) {
        bits = (bits << 8) | c;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += alphabet[(bits >> count) & 63];
        }
    }
    // The 2 or 4 bits left over are filled up with zeros on the right: the 01 left from 'a'
    // becomes 010000, which is 16 or Q, so 'a' encodes as YQ.
    if (count > 0) out += alphabet[(bits << (6 - count)) & 63];
    return out;  // unpadded, as tokens carry it
}

// Three parts joined by dots; only the payload varies, and the last part is the same whatever the
// payload says.
std::string Token(const std::string& payload) { return Base64Url(R"({"alg":"HS256"})") + "." + Base64Url(payload) + ".c2ln"; }

class ServerConnectionTest : public testsupport::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The local server uses a self-signed certificate, so requests to it only succeed while
        // this setting names that certificate.
        SetSetting("TOLVAR_CA_FILE", server.CertificateFile());
        SetSetting("TOLVAR_SERVER_TOKEN", "");
        connection = engine::GameObject::Create("Server")->AddComponent<ServerConnection>();
        connection->ServerType = ServerConnection::EServerType::DEVELOPMENT;
        connection->DEVELOPMENT_SERVER_URL = server.Url("/api/");
    }

    // One connectivity check to url; nothing when it never answered.
    std::optional<bool> Ping(const std::string& url, double seconds = 10) {
        SetSetting("TOLVAR_CONNECTIVITY_URL", url);
        std::optional<bool> answer;
        connection->StartCoroutine(ServerConnection::Ping([&answer](bool b) { answer = b; }));
        // The callback writes to a local variable, so seconds has to exceed the ping's own limit
        // of about three.
        FramesUntil([&answer] { return answer.has_value(); }, seconds);
        return answer;
    }

    // Counting calls separates a callback that never ran from one that ran without data; data is
    // empty in both cases.
    struct Outcome {
        int calls = 0;
        std::optional<std::string> data;
    };
    // The callback keeps a reference, so the Outcome has to live until the request has settled.
    ZarnPlugin::RequestResultCallback Into(Outcome& outcome) {
        return [&outcome](const std::optional<std::string>& data) {
            ++outcome.calls;
            outcome.data = data;
        };
    }
    // Steps frames until the server has answered and a little more, for what follows the answer.
    void Settle() {
        FramesUntil([] { return engine::WebRequest::Running() == 0; }, 10);
        Frame();
        Frame();
    }

    LocalHttpsServer server;
    ServerConnection* connection = nullptr;
};

TEST_F(ServerConnectionTest, PingAnswersTrueOnlyWhenTheSiteAnswers) {
    struct Case {
        const char* name;
        int status;
        bool answer;
    };
    // A redirect counts as an answer, but a 404 does not even though a server sent it: the status
    // decides, not the mere reply.
    const Case cases[] = {{"ok", 200, true}, {"moved", 301, true}, {"not found", 404, false}, {"server error", 500, false}};
    for (const Case& c : cases) {
        log->Clear();
        server.Answer(c.status);
        EXPECT_EQ(Ping(server.Url("/")), std::optional<bool>(c.answer)) << c.name;
        EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Some problem with connection."), c.answer ? 0 : 1) << c.name;
    }
    EXPECT_EQ(server.Requests().back().Method, "HEAD");
}

TEST_F(ServerConnectionTest, PingWithoutAReachableSiteAnswersFalse) {
    LocalHttpsServer plain(false);
    const std::string cases[] = {
        "https://127.0.0.1:" + std::to_string(LocalHttpsServer::ClosedPort()) + "/",
        plain.Url("/"),  // a plain address is never asked
        "",              // no site configured
    };
    for (const std::string& url : cases) {
        log->Clear();
        EXPECT_EQ(Ping(url), std::optional<bool>(false)) << url;
        EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Some problem with connection."), 1) << url;
    }
    // Without the certificate file the server can't be verified, and the ping has to fail although
    // the server is up.
    SetSetting("TOLVAR_CA_FILE", "");
    EXPECT_EQ(Ping(server.Url("/")), std::optional<bool>(false)) << "self-signed certificate";
    // No connection at all shows that the plain address was turned down before anything was
    // opened.
    EXPECT_EQ(plain.Connections(), 0);
}

TEST_F(ServerConnectionTest, PingGivesUpOnASilentSiteAfterThreeSeconds) {
    server.NeverAnswer();
    const auto start = std::chrono::steady_clock::now();
    // Waiting up to 8 seconds leaves room for the ping's own limit: if only the helper gave up,
    // the result would be empty, not false.
    EXPECT_EQ(Ping(server.Url("/"), 8), std::optional<bool>(false));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 2.8);
    EXPECT_LT(took, 4.5);
    // The wait may not block the game: frames keep running while the ping is pending.
    EXPECT_LT(longestFrame, 0.25);
}

TEST_F(ServerConnectionTest, PingWithoutACallbackSendsNothing) {
    SetSetting("TOLVAR_CONNECTIVITY_URL", server.Url("/"));
    connection->StartCoroutine(ServerConnection::Ping({}));
    Advance(0.2);
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(ServerConnectionTest, RequestsCarryTheVersionTokenAndBody) {
    const std::string token = Token(R"({"sub":"player","exp":4102444800})");  // 2100-01-01
    SetSetting("TOLVAR_SERVER_TOKEN", token);
    server.Answer(200, R"({"ok":true})");
    Outcome get, post;
    connection->StartCoroutine(connection->GetRequest("users/1", "2.0", true, Into(get), nullptr));
    // Letting the first request finish before the next one starts fixes the order in which the
    // server lists them.
    Settle();
    connection->StartCoroutine(connection->PostRequest("users", "2.0", R"({"name":"Ann"})", false, Into(post), nullptr));
    Settle();

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "GET");
    EXPECT_EQ(requests[0].Path, "/api/users/1");
    EXPECT_EQ(requests[0].Header("api-version"), "2.0");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer " + token);
    EXPECT_EQ(requests[1].Method, "POST");
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[1].Body, R"({"name":"Ann"})");
    // A token is set, yet this request passed false for it, so the header has to stay off.
    EXPECT_FALSE(requests[1].HasHeader("Authorization"));
    EXPECT_EQ(get.calls, 1);
    EXPECT_EQ(get.data, std::optional<std::string>(R"({"ok":true})"));
    EXPECT_EQ(post.calls, 1);
    EXPECT_FALSE(log->Contains(token));
}

TEST_F(ServerConnectionTest, FailuresReachTheCallerOrTheRecordAsThePartSays) {
    // A protocol error: logged, nothing called, the status kept.
    server.Answer(404, "missing");
    Outcome outcome;
    auto record = std::make_shared<ResponseData>();
    connection->StartCoroutine(connection->GetRequest("nothing", "1", false, Into(outcome), record));
    Settle();
    // Only the record tells this caller about the 404; the callback stays silent.
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(record->StatusCode, 404);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Get request error. Error: "), 1);

    connection->StartCoroutine(connection->PostRequest("nothing", "1", "{}", false, nullptr, record));
    Settle();
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Post request error. Error: "), 1);
    EXPECT_FALSE(record->DataReceived());

    // No connection: the callback hears nothing, or the record says so.
    connection->DEVELOPMENT_SERVER_URL = "https://127.0.0.1:" + std::to_string(LocalHttpsServer::ClosedPort()) + "/api/";
    connection->StartCoroutine(connection->GetRequest("ping", "1", false, Into(outcome), nullptr));
    Settle();
    // A lost connection does call back, once and without data, unlike the 404 above, which left
    // calls at 0.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.data.has_value());
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Can't connect to the server: Error: "), 1);
    EXPECT_TRUE(log->Contains(" uri = ping"));
    auto offline = std::make_shared<ResponseData>();
    connection->StartCoroutine(connection->GetRequest("ping", "1", false, nullptr, offline));
    Settle();
    EXPECT_TRUE(offline->IsNetworkError);
    EXPECT_EQ(offline->ToString(), "IsNetworkError: True, Data: ");

    // Success into a record.
    connection->DEVELOPMENT_SERVER_URL = server.Url("/api/");
    server.Answer(200, "hello");
    auto fine = std::make_shared<ResponseData>();
    connection->StartCoroutine(connection->GetRequest("hi", "1", false, nullptr, fine));
    Settle();
    EXPECT_TRUE(fine->DataReceived());
    EXPECT_EQ(fine->Data, "hello");
    EXPECT_EQ(fine->StatusCode, 200);
}

TEST_F(ServerConnectionTest, OfflineOrWithoutATokenNothingIsSent) {
    Outcome outcome;
    connection->ServerType = ServerConnection::EServerType::OFFLINE;
    EXPECT_EQ(connection->SERVER_URL(), "");
    connection->StartCoroutine(connection->GetRequest("users", "1", false, Into(outcome), nullptr));
    // There is no request to wait for, so a short stretch of time gives a wrongly sent one the
    // chance to show.
    Advance(0.2);

    connection->ServerType = ServerConnection::EServerType::DEVELOPMENT;
    connection->StartCoroutine(connection->PostRequest("users", "1", "{}", true, Into(outcome), nullptr));  // no token set
    Advance(0.2);
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(outcome.calls, 0);
}

TEST_F(ServerConnectionTest, TokensAreReadAsBase64UrlAndBadOnesAreRefused) {
    // This payload's base64url form holds both '-' and '_' and lacks its padding.
    const std::string odd = Token(R"({"exp":1700000000,"n":"?ÿ>"})");
    // These two characters are where base64url differs from plain base64; the checks keep an
    // edited payload from quietly losing them.
    ASSERT_NE(odd.find('-'), std::string::npos);
    ASSERT_NE(odd.find('_'), std::string::npos);
    connection->SaveToken(odd);
    EXPECT_EQ(connection->Token, odd);
    EXPECT_EQ(connection->TokenEndTime, engine::DateTime::FromUnixSeconds(1700000000));
    EXPECT_EQ(connection->TokenEndTime.Kind(), engine::DateTimeKind::Utc);

    // Covers wrong part counts (one, two and four), characters outside the alphabet, a payload
    // that is not JSON, and an exp that is missing, quoted, fractional or out of range. The last
    // entry's payload is 9 bytes, so 12 characters; the added A makes 13, and a lone leftover
    // character carries 6 bits, less than a byte.
    const std::string bad[] = {
        "not-a-token",
        "a.b",
        Token(R"({"exp":1700000000})") + ".extra",
        Base64Url("{}") + ".!!!!." + Base64Url("x"),
        Token("not json"),
        Token(R"({"sub":"no expiry"})"),
        Token(R"({"exp":"1700000000"})"),
        Token(R"({"exp":1.5})"),
        Token(R"({"exp":99999999999999999999})"),
        Token(R"({"exp":-99999999999999})"),
        Base64Url("{}") + "." + Base64Url(R"({"exp":1})") + "A.sig",  // a length no bytes give
    };
    for (const std::string& token : bad) {
        // A good token goes in first, so that the empty Token below proves the bad one cleared it.
        // Clearing the log afterwards leaves only the bad token's warning to count.
        connection->SaveToken(odd);
        log->Clear();
        connection->SaveToken(token);
        EXPECT_TRUE(connection->Token.empty()) << token;
        EXPECT_EQ(connection->TokenEndTime, engine::DateTime::MinValue()) << token;
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1) << token;
        EXPECT_FALSE(log->Contains(token)) << token;
    }
}

TEST_F(ServerConnectionTest, AnExpiredTokenGivesWayToTheConfiguredOne) {
    // The time lies between the two expiries, 1700000000 and 1900000000, so the first token has
    // expired and the configured one is still valid.
    clock->SetUtcNow(engine::DateTime::FromUnixSeconds(1800000000));
    connection->SaveToken(Token(R"({"exp":1700000000})"));
    const std::string fresh = Token(R"({"exp":1900000000})");
    SetSetting("TOLVAR_SERVER_TOKEN", fresh);
    connection->StartCoroutine(connection->RetrieveToken());
    Frame();
    Frame();
    EXPECT_EQ(connection->Token, fresh);
    EXPECT_EQ(connection->TokenEndTime, engine::DateTime::FromUnixSeconds(1900000000));
}

}  // namespace
