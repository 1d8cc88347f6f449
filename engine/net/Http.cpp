#include "engine/net/Http.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
bool internetReachable = true;
const bool registered = registerProcessReset([] { internetReachable = true; });

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

struct Http::Transfer {
    CURL* easy = nullptr;
    std::string url;
    std::string form;  // kept alive for the post
    std::string body;
    std::size_t maxBody = 0;
    bool overflow = false;
    Done done;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        if (t.body.size() + n > t.maxBody) {
            t.overflow = true;
            return 0;  // curl ends the transfer with a write error
        }
        t.body.append(data, n);
        return n;
    }
};

Http::Http(HttpLimits limits) : limits_(limits) {
    initCurlOnce();
    multi_ = curl_multi_init();
}

Http::~Http() {
    for (auto& t : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string Http::encodeForm(const HttpFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&key, &value}) {
            char* escaped = curl_easy_escape(nullptr, part->c_str(), static_cast<int>(part->size()));
            out += escaped ? escaped : "";
            curl_free(escaped);
            if (part == &key) out += '=';
        }
    }
    return out;
}

void Http::postForm(const std::string& url, const HttpFields& fields, Done done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->form = encodeForm(fields);
    t->done = std::move(done);
    t->easy = curl_easy_init();
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->form.c_str());
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->form.size()));
    start(std::move(t));
}

void Http::get(const std::string& url, Done done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->done = std::move(done);
    t->easy = curl_easy_init();
    start(std::move(t));
}

void Http::start(std::unique_ptr<Transfer> t) {
    t->maxBody = limits_.maxBodyBytes;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
}

void Http::poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (t) finish(*t, static_cast<int>(msg->data.result));
    }
}

void Http::finish(Transfer& t, int code) {
    HttpResult r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (t.overflow) r.error = "answer longer than the limit";
    else if (code != CURLE_OK) r.error = curl_easy_strerror(static_cast<CURLcode>(code));
    else if (r.status < 200 || r.status > 299) r.error = "status " + std::to_string(r.status);
    r.ok = r.error.empty();
    if (r.ok) r.body = std::move(t.body);
    else logf("http: {} failed: {}", t.url, r.error);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; });
    std::unique_ptr<Transfer> owned = std::move(*it);
    transfers_.erase(it);
    if (owned->done) owned->done(r);  // may start new transfers
}

std::size_t Http::pending() const { return transfers_.size(); }

bool Http::reachable() { return internetReachable; }

void Http::setReachable(bool reachable) { internetReachable = reachable; }

}  // namespace engine
