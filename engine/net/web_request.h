#pragma once
// WebRequest: one HEAD, GET or POST over https, sent without blocking a frame. The transfer
// runs inside the engine's HTTP client, pumped at the start of every frame; completion is seen
// on the main thread, so a routine simply waits for it:
//
//     auto request = engine::WebRequest::Head(url);
//     request->timeout = 3;
//     co_await engine::WaitAsync(request->SendWebRequest());
//     if (request->result() != engine::WebRequest::Result::Success) ...
//
// Certificates are always verified (peer and host name), only https is spoken, redirects are
// never followed (so no header goes anywhere it was not addressed). Destroying a request, or
// Dispose(), drops a transfer still running. Header values are never logged.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

class WebRequest {
public:
    enum class Method { Head, Get, Post };
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    // A response body larger than this is a data processing error.
    static constexpr std::size_t MaxResponseBytes = 8 * 1024 * 1024;

    [[nodiscard]] static std::unique_ptr<WebRequest> Head(std::string url);
    [[nodiscard]] static std::unique_ptr<WebRequest> Get(std::string url);
    [[nodiscard]] static std::unique_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    WebRequest(Method method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    int timeout = 0;  // whole seconds for the whole transfer; 0 or below: no limit of our own

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Starts the transfer (once); the operation is done when the request is.
    AsyncOperation SendWebRequest();
    // Drops a running transfer; the request reads as done with a connection error.
    void Dispose();

    [[nodiscard]] bool isDone() const noexcept { return operation.isDone(); }
    [[nodiscard]] Result result() const noexcept { return outcome; }
    [[nodiscard]] std::int64_t responseCode() const noexcept { return status; }
    [[nodiscard]] const std::string& text() const noexcept { return response; }
    [[nodiscard]] const std::string& error() const noexcept { return errorText; }
    [[nodiscard]] const std::string& url() const noexcept { return address; }
    [[nodiscard]] Method method() const noexcept { return verb; }

    // The client, from the frame loop: moves every transfer on and completes the finished ones.
    static void PumpAll();
    // How many transfers are running.
    [[nodiscard]] static int Running();

private:
    friend struct WebClient;
    void Finish(Result result, std::string error);

    Method verb;
    std::string address;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    AsyncOperation operation;
    Result outcome = Result::InProgress;
    std::int64_t status = 0;
    std::string response;
    std::string errorText;
    std::string curlError;      // curl's own words on a failure
    bool bSent = false;
    bool bOverflow = false;
    void* easy = nullptr;       // the transfer, while it runs
    void* headerList = nullptr;
};

}  // namespace engine
