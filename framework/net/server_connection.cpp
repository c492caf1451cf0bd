/*
 * Sends GET and POST requests to a configurable back-end from coroutines, checks connectivity with
 * a HEAD request, and works out when a bearer token expires. Both request methods hand their
 * arguments to Send, which picks the base URL from ServerType, fetches a token if asked, waits for
 * the answer and reports it. The token comes from the settings through RetrieveToken and
 * SaveToken, and it is kept only if its JWT payload yields an expiry. Token and TokenEndTime are
 * shared state on the component, and they are set or reset together. Ping is static and uses none
 * of that state.
 */
#include "framework/net/server_connection.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/log.h"
#include "engine/net/web_request.h"
#include "engine/settings.h"
#include "engine/time/clock.h"

namespace ZarnPlugin {

namespace {

using engine::DateTime;
using engine::WebRequest;

// A token's segment: base64url, '=' padding optional. Nothing for anything else.
std::optional<std::string> DecodeBase64Url(std::string segment) {
    while (!segment.empty() && segment.back() == '=') segment.pop_back();
    if (segment.size() % 4 == 1) return std::nullopt;  // no byte ends there
    std::string out;
    // The shift pushes old bits out of the top harmlessly, since at most 12 low bits are still
    // wanted. For "TW" the values 19 and 22 give 19 × 64 + 22 = 1238; dropping the low 4 bits
    // leaves 77, the byte 'M'.
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : segment) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        // This also refuses '+' and '/' of ordinary Base64, and an '=' left in the middle.
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    // Leftover bits, 4 after a final pair or 2 after a final triple, are less than a byte and are
    // dropped.
    return out;
}

// The expiry a token's payload names, in UTC; nothing for a token that is not a readable JWT.
std::optional<DateTime> TokenExpiry(const std::string& token) {
    const auto first = token.find('.');
    if (first == std::string::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    // Exactly two dots are required, so the payload is the segment between them.
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
    const auto payload = DecodeBase64Url(token.substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
    // An empty payload ends the same way. An expiry written as a fraction or as text is refused
    // too.
    const nlohmann::json doc = nlohmann::json::parse(*payload, nullptr, false);
    if (!doc.is_object() || !doc.contains("exp") || !doc["exp"].is_number_integer()) return std::nullopt;
    // Both bounds are in seconds relative to 1970. Checking against them first keeps the
    // multiplication into ticks from overflowing and the result inside the range of DateTime.
    constexpr std::int64_t earliest = -DateTime::UnixEpochTicks / DateTime::TicksPerSecond;
    constexpr std::int64_t latest = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    std::int64_t exp = 0;
    // Unsigned values are compared before the cast: 2^64 − 1 would otherwise turn into −1, pass
    // the range check and read as one second before 1970.
    if (doc["exp"].is_number_unsigned()) {
        const auto u = doc["exp"].get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(latest)) return std::nullopt;
        exp = static_cast<std::int64_t>(u);
    } else {
        exp = doc["exp"].get<std::int64_t>();
    }
    if (exp < earliest || exp > latest) return std::nullopt;
    return DateTime(DateTime::UnixEpochTicks + exp * DateTime::TicksPerSecond, engine::DateTimeKind::Utc);
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char outside ASCII can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::string ResponseData::ToString() const {
    return std::string("IsNetworkError: ") + (IsNetworkError ? "True" : "False") + ", Data: " + Data;
}

std::string ServerConnection::Setting(const char* key) { return engine::Settings::GetString(key); }

// Takes a name in any letter case or the digit of the enum value. A missing setting means offline
// without a warning; an unknown one also means offline, but is logged.
ServerConnection::EServerType ServerConnection::ConfiguredServerType() {
    const std::string type = Lower(engine::Settings::GetString("server_type", "offline"));
    if (type == "local" || type == "1") return EServerType::LOCAL;
    if (type == "development" || type == "2") return EServerType::DEVELOPMENT;
    if (type == "release" || type == "3") return EServerType::RELEASE;
    if (type != "offline" && type != "0") engine::Debug::LogWarning("Unknown server type in the settings; staying offline");
    return EServerType::OFFLINE;
}

std::string ServerConnection::SERVER_URL() const {
    switch (ServerType) {
        case EServerType::LOCAL: return LOCAL_SERVER_URL;
        case EServerType::DEVELOPMENT: return DEVELOPMENT_SERVER_URL;
        case EServerType::RELEASE: return RELEASE_SERVER_URL;
        // OFFLINE has no base URL and yields an empty string; Send leaves before asking for one.
        case EServerType::OFFLINE: break;
    }
    return {};
}

engine::Routine ServerConnection::Ping(std::function<void(bool)> Callback) {
    // Without a callback there is nobody to tell, so no request is made.
    if (!Callback) co_return;
    auto request = WebRequest::Head(engine::Settings::GetString("connectivity_url"));
    request->timeout = PingTimeout;
    co_await engine::WaitAsync(request->SendWebRequest());
    const WebRequest::Result result = request->result();
    // Only reaching the site matters: a body that could not be read still means connected.
    const bool bConnected = result != WebRequest::Result::ConnectionError && result != WebRequest::Result::ProtocolError;
    if (!bConnected) engine::Debug::LogWarning("Some problem with connection.");
    // The result has been copied out, so the request can be released before the callback runs and
    // does not stay alive through whatever the callback does.
    request.reset();
    Callback(bConnected);
}

// Arguments are taken by value because a coroutine can outlive the caller's temporaries; a
// reference kept across a suspension could dangle.
engine::Routine ServerConnection::GetRequest(std::string Uri, std::string ApiVersion, bool bSendToken,
                                             RequestResultCallback Callback, std::shared_ptr<ResponseData> Response) {
    co_await Send(false, std::move(Uri), std::move(ApiVersion), {}, bSendToken, std::move(Callback), std::move(Response));
}

engine::Routine ServerConnection::PostRequest(std::string Uri, std::string ApiVersion, std::string Json, bool bSendToken,
                                              RequestResultCallback Callback, std::shared_ptr<ResponseData> Response) {
    co_await Send(true, std::move(Uri), std::move(ApiVersion), std::move(Json), bSendToken, std::move(Callback),
                  std::move(Response));
}

// Callback has priority over Response: with a callback given, only StatusCode is filled in
// Response. While OFFLINE the routine ends at once and touches neither, so a caller must not wait
// for the callback as its only sign of completion.
engine::Routine ServerConnection::Send(bool bPost, std::string Uri, std::string ApiVersion, std::string Json,
                                       bool bSendToken, RequestResultCallback Callback,
                                       std::shared_ptr<ResponseData> Response) {
    if (ServerType == EServerType::OFFLINE) co_return;
    const std::string url = SERVER_URL() + Uri;
    std::unique_ptr<WebRequest> request =
        bPost ? WebRequest::Post(url, std::move(Json), "application/json") : WebRequest::Get(url);
    if (bSendToken) {
        // The token has to be retrieved before the header is built, and may turn out empty if the
        // setting is missing or unreadable.
        co_await RetrieveToken();
        if (Token.empty()) co_return;  // dropped: no callback at all
        request->SetRequestHeader("Authorization", "Bearer " + Token);
    }
    request->timeout = REQUEST_TIMEOUT;
    request->SetRequestHeader("api-version", ApiVersion);
    co_await engine::WaitAsync(request->SendWebRequest());
    // The status is stored before the outcome is sorted, so it is there for failed requests as
    // well.
    if (Response) Response->StatusCode = request->responseCode();
    switch (request->result()) {
        case WebRequest::Result::ConnectionError:
            engine::Debug::LogWarning("Can't connect to the server: Error: " + request->error() + " uri = " + Uri, this);
            if (Callback) Callback(std::nullopt);
            else if (Response) Response->IsNetworkError = true;
            break;
        case WebRequest::Result::Success:
            if (Callback) Callback(request->text());
            else if (Response) Response->Data = request->text();
            break;
        // Other failures are only logged. The callback is not called, and a fresh Response keeps
        // IsNetworkError false and Data empty, so StatusCode is what tells the caller.
        default:
            engine::Debug::LogWarning((bPost ? "Post request error. Error: " : "Get request error. Error: ") + request->error(),
                                      this);
            break;
    }
}

// Suspends for one frame, so Token is up to date only after the routine has been awaited. The
// setting is read anew on each call.
engine::Routine ServerConnection::RetrieveToken() {
    co_await engine::NextFrame{};
    if (engine::Clock::Current().UtcNow() >= TokenEndTime) {
        Token.clear();
        TokenEndTime = DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);
    }
    SaveToken(engine::Settings::GetString("server_token"));
}

void ServerConnection::SaveToken(const std::string& NewToken) {
    // The expiry is worked out before any member changes. An empty token clears the stored one
    // silently; an unreadable one does so with a warning. The minimum time goes with an empty
    // Token and counts as already expired.
    const std::optional<DateTime> expiry = NewToken.empty() ? std::nullopt : TokenExpiry(NewToken);
    if (!expiry) {
        if (!NewToken.empty()) engine::Debug::LogWarning("The server token cannot be read and is not used", this);
        Token.clear();
        TokenEndTime = DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);
        return;
    }
    Token = NewToken;
    TokenEndTime = *expiry;
}

}  // namespace ZarnPlugin
