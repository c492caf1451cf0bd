#pragma once
// ServerConnection: the web client of a game back-end. GET and POST against the base URL of the
// server type, with the "api-version" header, an optional bearer token and a 3 s time-out; and
// the connectivity check Ping, which is all the game itself uses. Base URLs, the token and the
// connectivity address are settings; with none set the connection is OFFLINE and sends nothing.
//
//     StartCoroutine(ServerConnection::Ping([self](bool bConnected) { ... }));

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/time/date_time.h"

namespace ZarnPlugin {

// Filled by a request made without a callback.
struct ResponseData {
    bool IsNetworkError = false;
    std::string Data;
    std::int64_t StatusCode = 0;

    [[nodiscard]] bool DataReceived() const { return !IsNetworkError && !Data.empty(); }
    [[nodiscard]] std::string ToString() const;
};

// The response body; nothing when the server could not be reached.
using RequestResultCallback = std::function<void(const std::optional<std::string>& Data)>;

class ServerConnection : public engine::Component {
public:
    enum class EServerType { OFFLINE = 0, LOCAL = 1, DEVELOPMENT = 2, RELEASE = 3 };

    static constexpr int PingTimeout = 3;

    EServerType ServerType = ConfiguredServerType();
    std::string LOCAL_SERVER_URL = Setting("server_local_url");
    std::string DEVELOPMENT_SERVER_URL = Setting("server_development_url");
    std::string RELEASE_SERVER_URL = Setting("server_release_url");
    std::int32_t REQUEST_TIMEOUT = 3;
    std::string Token;
    engine::DateTime TokenEndTime = engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);  // UTC

    [[nodiscard]] std::string SERVER_URL() const;

    // Answers whether the connectivity address could be reached (a HEAD with a 3 s time-out).
    [[nodiscard]] static engine::Routine Ping(std::function<void(bool)> Callback);

    virtual engine::Routine GetRequest(std::string Uri, std::string ApiVersion, bool bSendToken,
                                       RequestResultCallback Callback, std::shared_ptr<ResponseData> Response);
    virtual engine::Routine PostRequest(std::string Uri, std::string ApiVersion, std::string Json, bool bSendToken,
                                        RequestResultCallback Callback, std::shared_ptr<ResponseData> Response);
    virtual engine::Routine RetrieveToken();
    // A token that cannot be read is not kept: Token ends up empty.
    void SaveToken(const std::string& NewToken);

    [[nodiscard]] static EServerType ConfiguredServerType();

private:
    [[nodiscard]] static std::string Setting(const char* key);
    engine::Routine Send(bool bPost, std::string Uri, std::string ApiVersion, std::string Json, bool bSendToken,
                         RequestResultCallback Callback, std::shared_ptr<ResponseData> Response);
};

}  // namespace ZarnPlugin
