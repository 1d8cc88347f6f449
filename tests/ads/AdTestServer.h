#pragma once
// A configuration server on the loopback address for the ad tests: it answers each path with
// the text it was given, and on command fails (500), hangs (holds the request until told to
// let go, at most 30 s) or floods (an endless-looking body). It records every
// request it saw, with its form fields in the order they arrived.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace adtest {

enum class Behaviour { answer, fail, hang, flood };

struct SeenRequest {
    std::string method, path;
    std::vector<std::pair<std::string, std::string>> fields;  // in the order sent
};

class AdTestServer {
public:
    AdTestServer() {
        server_.set_keep_alive_max_count(1);
        auto handle = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // `stop` ends only a server that is listening already: wait for that (bounded).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!server_.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AdTestServer() {
        letGo();
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void answer(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex_);
        answers_[path] = body;
    }
    void behave(Behaviour b) {
        std::lock_guard lock(mutex_);
        behaviour_ = b;
    }
    /// Ends every hanging request.
    void letGo() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }
    std::vector<SeenRequest> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void serve(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        seen_.push_back({req.method, req.path, fieldsOf(req.body)});
        switch (behaviour_) {
        case Behaviour::fail: res.status = 500; return;
        case Behaviour::hang:
            wake_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
            res.set_content("6", "text/plain");
            return;
        case Behaviour::flood: res.set_content(std::string(1 << 20, '6'), "text/plain"); return;
        case Behaviour::answer: res.set_content(answers_[req.path], "text/plain"); return;
        }
    }
    static std::vector<std::pair<std::string, std::string>> fieldsOf(const std::string& body) {
        std::vector<std::pair<std::string, std::string>> out;
        std::size_t start = 0;
        while (start < body.size()) {
            std::size_t end = body.find('&', start);
            if (end == std::string::npos) end = body.size();
            const std::string pair = body.substr(start, end - start);
            const std::size_t eq = pair.find('=');
            out.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                             eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
            start = end + 1;
        }
        return out;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    Behaviour behaviour_ = Behaviour::answer;
    std::map<std::string, std::string> answers_;
    std::vector<SeenRequest> seen_;
};

}  // namespace adtest
