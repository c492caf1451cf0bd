/*
 * Runs HTTPS requests without blocking, on one libcurl multi handle shared by the process.
 * SendWebRequest prepares an easy handle and adds it to the multi handle; PumpAll must then be
 * called repeatedly to move data and collect finished transfers. Complete reads the outcome,
 * releases the libcurl resources and passes the result to Finish, which completes the operation
 * once. While a transfer runs, libcurl holds raw pointers to the WebRequest and its error buffer,
 * so the object must stay at its address until Release has run, as the destructor ensures.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/settings.h"

namespace engine {

// The one multi handle of the process and the count of transfers in it.
struct WebClient {
    // Null if libcurl could not create it; SendWebRequest and PumpAll both check for that.
    CURLM* multi = nullptr;
    // Raised when an easy handle joins the multi handle and lowered in Release, so PumpAll can
    // return early at zero.
    int running = 0;

    WebClient() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    static WebClient& I() {
        static WebClient client;
        return client;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        const std::size_t bytes = size * count;
        // Checked before appending, so the stored body never passes the limit, though it may reach
        // it exactly. The flag lets Complete tell this case from other write errors.
        if (request->response.size() + bytes > WebRequest::MaxResponseBytes) {
            request->bOverflow = true;
            return 0;  // curl ends the transfer with a write error
        }
        request->response.append(data, bytes);
        return bytes;
    }

    // Pointers are cleared as they are freed, so a second call does nothing. The easy handle
    // leaves the multi handle before cleanup, and the header list goes last because the easy
    // handle refers to it.
    static void Release(WebRequest& request) {
        if (request.easy) {
            auto* easy = static_cast<CURL*>(request.easy);
            curl_multi_remove_handle(I().multi, easy);
            curl_easy_cleanup(easy);
            request.easy = nullptr;
            --I().running;
        }
        if (request.headerList) {
            curl_slist_free_all(static_cast<curl_slist*>(request.headerList));
            request.headerList = nullptr;
        }
    }

    static void Complete(WebRequest& request, CURLcode code) {
        // The status must be read before Release destroys the easy handle.
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(request.easy), CURLINFO_RESPONSE_CODE, &status);
        request.status = status;
        const std::string detail = request.curlError.c_str();  // curl wrote a C string into it
        Release(request);
        if (code == CURLE_OK) {
            // An HTTP error is still CURLE_OK to libcurl, so the status decides: 404 becomes
            // ProtocolError, while 302 counts as Success because redirects are not followed.
            if (status >= 400) request.Finish(WebRequest::Result::ProtocolError, "HTTP/1.1 " + std::to_string(status));
            else request.Finish(WebRequest::Result::Success, {});
            return;
        }
        const std::string text = detail.empty() ? curl_easy_strerror(code) : detail;
        const bool dataError = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING ||
                               code == CURLE_FILESIZE_EXCEEDED;
        // Overflow is tested first because it also arrives as CURLE_WRITE_ERROR.
        if (request.bOverflow) request.Finish(WebRequest::Result::DataProcessingError, "Response body too large");
        else if (dataError) request.Finish(WebRequest::Result::DataProcessingError, text);
        else request.Finish(WebRequest::Result::ConnectionError, text);
    }
};

namespace {

bool IsHttps(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_unique<WebRequest>(Method::Head, std::move(url));
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_unique<WebRequest>(Method::Get, std::move(url));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::make_unique<WebRequest>(Method::Post, std::move(url));
    request->body = std::move(body);
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

WebRequest::WebRequest(Method method, std::string url) : verb(method), address(std::move(url)) {}

WebRequest::~WebRequest() { WebClient::Release(*this); }

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A line break would start a header of its own.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
        Debug::LogWarning("A request header with a line break or an empty name is dropped: " +
                          (HasLineBreak(name) ? std::string("(unprintable)") : name));
        return;
    }
    // Header names ignore case, so setting "content-type" replaces an earlier "Content-Type"
    // instead of sending both.
    std::erase_if(headers, [&name](const auto& h) {
        return std::equal(h.first.begin(), h.first.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    });
    headers.emplace_back(name, value);
}

// The first outcome wins, so a Dispose after success changes nothing here. Result and error are
// stored before Complete, so they are in place when the operation reports done.
void WebRequest::Finish(Result result, std::string error) {
    if (operation.isDone()) return;
    outcome = result;
    errorText = std::move(error);
    operation.Complete();
}

AsyncOperation WebRequest::SendWebRequest() {
    // A request is sent at most once; later calls return the same operation.
    if (bSent) return operation;
    bSent = true;
    if (!IsHttps(address)) {
        Finish(Result::ConnectionError, "Only https addresses are allowed");
        return operation;
    }
    WebClient& client = WebClient::I();
    CURL* handle = curl_easy_init();
    if (!client.multi || !handle) {
        if (handle) curl_easy_cleanup(handle);
        Finish(Result::ConnectionError, "The HTTP client could not start");
        return operation;
    }
    // libcurl needs a buffer of CURL_ERROR_SIZE bytes that outlives the transfer, so the string is
    // sized before its address is handed over and must not be resized meanwhile.
    curlError.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError.data());
    // Keeps libcurl from using signals for timeouts, which would affect the whole process.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // An extra trust anchor, for a development server with its own certificate.
    if (const std::string ca = Settings::GetString("ca_file"); !ca.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tolvar");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WebClient::OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    if (timeout > 0) {
        // Seconds become milliseconds, so 30 gives 30000. Zero or less leaves libcurl's defaults.
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout) * 1000L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout) * 1000L);
    }
    switch (verb) {
        case Method::Head: curl_easy_setopt(handle, CURLOPT_NOBODY, 1L); break;
        case Method::Get: curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L); break;
        case Method::Post:
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once;
            // without it libcurl would measure the body as a C string and stop at a zero byte.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, body.data());
            break;
    }
    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // no 100-continue round trip
    for (const auto& [name, value] : headers) {
        const std::string line = name + ": " + value;
        // A failed append returns null and leaves the old list intact, so the old head is kept and
        // only this header is lost.
        if (curl_slist* grown = curl_slist_append(list, line.c_str())) list = grown;
    }
    // libcurl does not copy the list, so the request keeps it until Release.
    headerList = list;
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    if (curl_multi_add_handle(client.multi, handle) != CURLM_OK) {
        // The easy member is not set yet, so the handle is freed here; Release then frees only the
        // header list and leaves the running count alone.
        curl_easy_cleanup(handle);
        WebClient::Release(*this);
        Finish(Result::ConnectionError, "The HTTP client refused the request");
        return operation;
    }
    easy = handle;
    ++client.running;
    return operation;
}

void WebRequest::Dispose() {
    // Detaching first means no body data can arrive after the abort is reported.
    WebClient::Release(*this);
    Finish(Result::ConnectionError, "Request aborted");
}

void WebRequest::PumpAll() {
    WebClient& client = WebClient::I();
    if (client.running == 0 || !client.multi) return;
    int stillRunning = 0;
    curl_multi_perform(client.multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(client.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // Complete removes the easy handle, after which the message may no longer be read, so its
        // result is passed by value.
        if (owner) WebClient::Complete(*static_cast<WebRequest*>(owner), message->data.result);
    }
}

int WebRequest::Running() { return WebClient::I().running; }

}  // namespace engine
