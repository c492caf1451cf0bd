/*
 * Accepts connections one at a time on a worker thread, reads one HTTP request from each, records
 * it and sends the answer the test has set. Run polls for connections and hands each to Serve,
 * which does the TLS handshake, parses, waits out the delay and replies. The answer settings and
 * the recorded requests are shared with the test's thread under one mutex; the stop flag and the
 * counters are atomic. The socket and the TLS context are used without the lock, so they must be
 * ready before the worker starts and outlive it.
 */
#include "support/local_https_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

// Header names ignore case in HTTP. The four-iterator std::equal also rejects names of different
// length, and the casts are needed because tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Reads and writes one connection, over TLS or not.
struct Line {
    int fd;
    // Null means plain HTTP. Serve owns and frees it.
    SSL* ssl;
    int Read(char* buffer, int size) const { return ssl ? SSL_read(ssl, buffer, size) : static_cast<int>(::recv(fd, buffer, size, 0)); }
    bool Write(const std::string& data) const {
        std::size_t sent = 0;
        // One call may take only part of the data: if 4000 of 10000 bytes went out, the next round
        // goes on from byte 4000.
        while (sent < data.size()) {
            const int n = ssl ? SSL_write(ssl, data.data() + sent, static_cast<int>(data.size() - sent))
                              : static_cast<int>(::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL));
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
};

}  // namespace

std::string LocalHttpsServer::Request::Header(const std::string& name) const {
    // When a header is repeated, the first one received wins.
    for (const auto& [key, value] : Headers)
        if (SameName(key, name)) return value;
    return {};
}

bool LocalHttpsServer::Request::HasHeader(const std::string& name) const {
    return std::any_of(Headers.begin(), Headers.end(), [&name](const auto& h) { return SameName(h.first, name); });
}

LocalHttpsServer::LocalHttpsServer(bool tls) : bTls(tls) {
    // This holds for the whole process. TLS needs it because the library writes to the socket
    // itself, without the MSG_NOSIGNAL used for plain sends.
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up mid-answer must not end the test run
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so servers
    // running side by side do not collide.
    address.sin_port = 0;
    if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd, 8) != 0)
        throw std::runtime_error("local server: cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    if (bTls) MakeCertificate();
    // Started last: the worker uses the listening socket and the TLS context straight away.
    worker = std::thread([this] { Run(); });
}

LocalHttpsServer::~LocalHttpsServer() {
    // The flag comes first, then the join, and only then are the things the worker uses released.
    // Idle waits notice the flag within about 20 ms, but a read in progress can last until its
    // five-second limit.
    bStop = true;
    if (worker.joinable()) worker.join();
    if (listenFd >= 0) ::close(listenFd);
    if (sslContext) SSL_CTX_free(static_cast<SSL_CTX*>(sslContext));
    if (!certFile.empty()) std::remove(certFile.c_str());
}

// A self-signed certificate for 127.0.0.1, good for a day.
void LocalHttpsServer::MakeCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("local server: cannot make a key");
    // The field counts from zero, so 2 means X.509 version 3, which the extensions below require.
    X509_set_version(cert, 2);
    // Every certificate made here has the same issuer name, so the serial, taken from the port,
    // tells servers apart: port 40000 gives 40001.
    ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(port) + 1);
    // Valid from an hour ago, so a small clock difference does not make it "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    // The alternative name is what clients match the address against, and CA:TRUE lets the
    // certificate serve as its own trust root. The key identifier is a hash of the public key, so
    // the key has to be set before this.
    for (const auto& [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                     std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_subject_key_identifier, "hash"}}) {
        if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value)) {
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
    }
    // The signature covers everything set above, so any change to the certificate has to come
    // before it.
    X509_sign(cert, key, EVP_sha256());

    char path[] = "/tmp/tolvar-test-cert-XXXXXX";
    // mkstemp fills in the X characters in place, so path must be a writable array and afterwards
    // holds the real name.
    const int fd = ::mkstemp(path);
    if (fd < 0) throw std::runtime_error("local server: cannot write the certificate");
    // The stream takes over the descriptor, so the fclose below closes both. Only the certificate
    // is written, not the key.
    FILE* file = ::fdopen(fd, "w");
    PEM_write_X509(file, cert);
    std::fclose(file);
    certFile = path;

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, cert);
    SSL_CTX_use_PrivateKey(context, key);
    sslContext = context;
    // The context holds its own references to both, so these can be released.
    X509_free(cert);
    EVP_PKEY_free(key);
}

std::string LocalHttpsServer::Url(const std::string& path) const {
    return std::string(bTls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + path;
}

void LocalHttpsServer::Answer(int code, std::string text, std::vector<std::string> extraHeaderLines) {
    std::lock_guard guard(lock);
    status = code;
    body = std::move(text);
    extraHeaders = std::move(extraHeaderLines);
    // Ends an earlier NeverAnswer. A delay set with AnswerAfter stays in force.
    bSilent = false;
}

void LocalHttpsServer::AnswerAfter(double seconds) {
    std::lock_guard guard(lock);
    delaySeconds = seconds;
}

void LocalHttpsServer::NeverAnswer() {
    std::lock_guard guard(lock);
    bSilent = true;
}

std::vector<LocalHttpsServer::Request> LocalHttpsServer::Requests() const {
    std::lock_guard guard(lock);
    // A copy made under the lock, so the caller can go through it while the worker records more.
    return received;
}

int LocalHttpsServer::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);  // bound, never listened: a connection is refused
    return ntohs(address.sin_port);
}

void LocalHttpsServer::Run() {
    while (!bStop) {
        pollfd waiting{listenFd, POLLIN, 0};
        // The 20 ms limit is what lets the loop look at bStop when nobody connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Counted before the handshake, so a client that refuses the certificate raises both this
        // and failedHandshakes.
        ++connections;
        // Five seconds for each read or write, so a client that stalls cannot hold the only worker
        // for good.
        timeval limit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        Serve(fd);
        ::close(fd);
    }
}

void LocalHttpsServer::Serve(int fd) {
    SSL* ssl = nullptr;
    if (bTls) {
        ssl = SSL_new(static_cast<SSL_CTX*>(sslContext));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) <= 0) {
            ++failedHandshakes;
            // OpenSSL keeps errors in a queue per thread; left there, they could confuse the
            // result of a later call for another connection.
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
    }
    const Line line{fd, ssl};
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    // The header can arrive in pieces, and the last piece may already carry part of the body. If
    // the client stops before the blank line, nothing is recorded or answered.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const int n = line.Read(buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    if (headerEnd != std::string::npos) {
        Request request;
        std::size_t at = data.find("\r\n");
        const std::string first = data.substr(0, at);
        const auto space = first.find(' ');
        request.Method = first.substr(0, space);
        // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path starts at 4 and is 6 - 3 - 1
        // = 2 characters long.
        request.Path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
        // Here at marks the line break before the next header. The last header ends at headerEnd,
        // which stops the loop, and a request without headers never enters it.
        while (at < headerEnd) {
            const std::size_t next = data.find("\r\n", at + 2);
            const std::string header = data.substr(at + 2, next - at - 2);
            if (const auto colon = header.find(':'); colon != std::string::npos)
                request.Headers.emplace_back(header.substr(0, colon), Trim(header.substr(colon + 1)));
            at = next;
        }
        // Without a Content-Length the text is empty and atol gives 0, so no further body is read.
        const std::size_t length = static_cast<std::size_t>(std::atol(request.Header("Content-Length").c_str()));
        request.Body = data.substr(headerEnd + 4);
        while (request.Body.size() < length) {
            const int n = line.Read(buffer, sizeof buffer);
            if (n <= 0) break;
            request.Body.append(buffer, static_cast<std::size_t>(n));
        }
        int code = 200;
        std::string text;
        std::vector<std::string> extra;
        double delay = 0;
        bool silent = false;
        {
            // Recorded before the reply, so a client that has its answer will find its request in
            // Requests(). The settings are copied so that the lock is free during the wait, and
            // changes made meanwhile apply to later requests.
            std::lock_guard guard(lock);
            received.push_back(request);
            code = status;
            text = body;
            extra = extraHeaders;
            delay = delaySeconds;
            silent = bSilent;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(silent ? 3600.0 : delay);
        // Waiting in small steps, so that a stop or a client that gave up ends the wait.
        while (!bStop && std::chrono::steady_clock::now() < until) {
            pollfd peer{fd, POLLIN, 0};
            if (::poll(&peer, 1, 10) > 0) {
                char probe;
                // Peeking takes nothing out of the stream; a result of zero means the client has
                // closed the connection.
                if (::recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) break;
            }
        }
        if (!silent && !bStop) {
            std::string answer = "HTTP/1.1 " + std::to_string(code) + " " + Reason(code) + "\r\n";
            answer += "Content-Length: " + std::to_string(text.size()) + "\r\nConnection: close\r\n";
            for (const std::string& h : extra) answer += h + "\r\n";
            answer += "\r\n";
            // A HEAD reply still states the length of the text but leaves the text out, as HTTP
            // prescribes.
            if (request.Method != "HEAD") answer += text;
            line.Write(answer);
        }
    }
    if (ssl) {
        // Tells the client that the TLS stream ends here, which has to happen before Run closes
        // the socket.
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}

}  // namespace testsupport
