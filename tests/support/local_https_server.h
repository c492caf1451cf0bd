#pragma once
// A small web server on 127.0.0.1 for tests of the HTTP client: TLS with a certificate it makes
// for itself (for 127.0.0.1, written to a file the client can be told to trust), or plain HTTP.
// It records what it receives and answers as told: a status and body, late, or never.
// One connection at a time, on a thread of its own; the destructor stops it.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LocalHttpsServer {
public:
    struct Request {
        std::string Method;
        std::string Path;
        std::vector<std::pair<std::string, std::string>> Headers;  // as received
        std::string Body;
        // The value of a header, matched without regard to case; empty when absent.
        [[nodiscard]] std::string Header(const std::string& name) const;
        [[nodiscard]] bool HasHeader(const std::string& name) const;
    };

    explicit LocalHttpsServer(bool bTls = true);
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    [[nodiscard]] int Port() const noexcept { return port; }
    // "https://127.0.0.1:<port>" + path (http for a plain server).
    [[nodiscard]] std::string Url(const std::string& path = "/") const;
    // The PEM file of the server's own certificate.
    [[nodiscard]] const std::string& CertificateFile() const noexcept { return certFile; }

    // How the next requests are answered.
    void Answer(int status, std::string body = {}, std::vector<std::string> extraHeaderLines = {});
    void AnswerAfter(double seconds);  // delay before answering
    void NeverAnswer();                // read the request, then hold the line open

    [[nodiscard]] std::vector<Request> Requests() const;
    [[nodiscard]] int Connections() const noexcept { return connections.load(); }
    [[nodiscard]] int FailedHandshakes() const noexcept { return failedHandshakes.load(); }

    // A port on 127.0.0.1 where nothing listens.
    [[nodiscard]] static int ClosedPort();

private:
    void Run();
    void Serve(int fd);
    void MakeCertificate();

    bool bTls;
    int listenFd = -1;
    int port = 0;
    std::string certFile;
    void* sslContext = nullptr;
    std::atomic<bool> bStop{false};
    std::atomic<int> connections{0};
    std::atomic<int> failedHandshakes{0};

    mutable std::mutex lock;
    int status = 200;
    std::string body;
    std::vector<std::string> extraHeaders;
    double delaySeconds = 0;
    bool bSilent = false;
    std::vector<Request> received;

    std::thread worker;
};

}  // namespace testsupport
