#pragma once
// HTTP on libcurl's multi interface (the library is loaded by the first transfer), driven from
// the main loop: `poll` moves every transfer on
// without waiting and calls the finished ones' `done` on the caller's thread, so no request
// ever holds up a frame. Every transfer is bounded: a server that never answers, answers
// slowly or floods is cut off by the limits below and reported as a failed transfer.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct CurlLibrary;

struct HttpResult {
    bool ok = false;    // the transfer completed and the server answered 2xx
    long status = 0;    // the HTTP status, 0 when none arrived
    std::string body;   // the answer's body (empty on failure)
    std::string error;  // why it failed, for the log
};

struct HttpLimits {
    long connectTimeoutMs = 5000;          // to open the connection
    long totalTimeoutMs = 15000;           // for the whole transfer
    std::size_t maxBodyBytes = 64 * 1024;  // a longer answer fails the transfer

    /// The default limits with the whole transfer cut to `seconds` (and the connection with it).
    static HttpLimits within(double seconds) {
        HttpLimits l;
        l.totalTimeoutMs = std::min(l.totalTimeoutMs, static_cast<long>(seconds * 1000.0));
        l.connectTimeoutMs = std::min(l.connectTimeoutMs, l.totalTimeoutMs);
        return l;
    }
};

using HttpFields = std::vector<std::pair<std::string, std::string>>;

class Http {
public:
    using Done = std::function<void(const HttpResult&)>;

    explicit Http(HttpLimits limits = {});
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;
    ~Http();

    /// Posts `fields` URL-encoded, in their order. `done` runs from a later `poll`.
    void postForm(const std::string& url, const HttpFields& fields, Done done);
    /// A plain get. `done` runs from a later `poll`.
    void get(const std::string& url, Done done);
    /// Moves the transfers on without blocking and reports the finished ones.
    void poll();
    /// Transfers not yet reported.
    std::size_t pending() const;

    /// "a=1&b=x%20y": the fields escaped and joined in order.
    static std::string encodeForm(const HttpFields& fields);

    /// Whether the internet can be reached (the desktop assumes it can; tests say otherwise).
    static bool reachable();
    static void setReachable(bool reachable);

private:
    struct Transfer;
    using Transfers = std::vector<std::unique_ptr<Transfer>>;
    bool ready();
    void start(std::unique_ptr<Transfer> t);
    void failUnstarted();
    void finish(Transfer& t, int code);
    void report(Transfers::iterator it, const HttpResult& r);

    HttpLimits limits_;
    const CurlLibrary* curl_ = nullptr;  // loaded by the first transfer
    void* multi_ = nullptr;              // CURLM*
    Transfers transfers_;
};

}  // namespace engine
