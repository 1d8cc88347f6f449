/*
 * Runs HTTP GETs and form posts in the background on one curl multi handle, driven by the caller.
 * get and postForm build a Transfer and start registers it; nothing moves on until poll is called,
 * which also runs the callbacks. Each transfer stays in transfers_ until report removes it and
 * calls its done. A transfer that got no curl handle takes the same way out, as a failure.
 */
#include "engine/net/Http.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/net/CurlLibrary.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool internetReachable = true;
// Puts the flag back to true on a process reset, since it belongs to the process and not to one
// Http.
const bool registered = registerProcessReset([] { internetReachable = true; });

// RFC 3986's unreserved characters stay as they are; every other byte becomes %XX.
void appendEscaped(std::string& out, const std::string& text) {
    constexpr const char* kHex = "0123456789ABCDEF";
    for (const char ch : text) {
        // As a signed char, a byte such as 0xC3 would be negative and index outside kHex;
        // unsigned, it gives %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}
}  // namespace

// Curl holds raw pointers to this object and to its form text, so it must stay at one address
// while its handle lives; hence the unique_ptr.
struct Http::Transfer {
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;
    std::string url;
    bool post = false;
    std::string form;  // kept alive for the post
    std::string body;
    std::size_t maxBody = 0;
    bool overflow = false;
    Done done;
    ~Transfer() {
        if (easy) curl->easyCleanup(easy);
    }
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // A piece that does not fit is refused whole: with a limit of 100 and 90 bytes held, 10
        // more pass and 11 end the transfer.
        if (t.body.size() + n > t.maxBody) {
            t.overflow = true;
            return 0;  // curl ends the transfer with a write error
        }
        t.body.append(data, n);
        return n;
    }
};

Http::Http(HttpLimits limits) : limits_(limits) {}

Http::~Http() {
    // Handles leave the multi handle first, then are freed with their transfers, and the multi
    // handle goes last. Pending callbacks are not called.
    for (auto& t : transfers_)
        if (t->easy) curl_->multiRemoveHandle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    if (multi_) curl_->multiCleanup(static_cast<CURLM*>(multi_));
}

bool Http::ready() {
    if (multi_) return true;
    if (!curl_) curl_ = CurlLibrary::get();
    if (curl_) multi_ = curl_->multiInit();
    return multi_ != nullptr;
}

// The fields keep their order: a = "1 2" and b = "x&y" become a=1%202&b=x%26y.
std::string Http::encodeForm(const HttpFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        appendEscaped(out, key);
        out += '=';
        appendEscaped(out, value);
    }
    return out;
}

void Http::postForm(const std::string& url, const HttpFields& fields, Done done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->post = true;
    t->form = encodeForm(fields);
    t->done = std::move(done);
    start(std::move(t));
}

void Http::get(const std::string& url, Done done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->done = std::move(done);
    start(std::move(t));
}

// Does not call done, even when the start fails, so callers hear of the outcome only from poll.
void Http::start(std::unique_ptr<Transfer> t) {
    t->maxBody = limits_.maxBodyBytes;
    // Without the library the transfer stays handle-less and the next poll reports it failed.
    if (ready()) {
        // Set before easyInit because the destructor frees the handle through this pointer.
        t->curl = curl_;
        t->easy = curl_->easyInit();
    }
    if (CURL* e = t->easy) {
        const auto set = curl_->easySetopt;
        if (t->post) {
            set(e, CURLOPT_POSTFIELDS, t->form.c_str());
            set(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->form.size()));
        }
        set(e, CURLOPT_URL, t->url.c_str());
        set(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
        set(e, CURLOPT_WRITEDATA, t.get());
        set(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        set(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
        set(e, CURLOPT_NOSIGNAL, 1L);
        set(e, CURLOPT_PROTOCOLS_STR, "http,https");
        set(e, CURLOPT_PRIVATE, t.get());
        curl_->multiAddHandle(static_cast<CURLM*>(multi_), e);
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
    // valid.
    transfers_.push_back(std::move(t));
}

void Http::poll() {
    if (transfers_.empty()) return;
    // Comes before the multi_ test, as without the library there is no multi handle and these
    // would wait forever.
    failUnstarted();
    if (!multi_) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_->multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_->multiInfoRead(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_->easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // The result code is passed by value: finish removes the handle, after which msg may no
        // longer be read.
        if (t) finish(*t, static_cast<int>(msg->data.result));
    }
}

// Only those waiting now: a `done` that starts another transfer hears of it at the next poll.
void Http::failUnstarted() {
    const auto unstarted = [](const auto& t) { return !t->easy; };
    for (auto n = std::count_if(transfers_.begin(), transfers_.end(), unstarted); n > 0; --n) {
        // Searched afresh each round, because done may add transfers and so invalidate iterators.
        const auto it = std::find_if(transfers_.begin(), transfers_.end(), unstarted);
        HttpResult r;
        r.error = "no HTTP library";
        report(it, r);
    }
}

void Http::finish(Transfer& t, int code) {
    HttpResult r;
    curl_->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested before the code, since an overflow also reaches us as curl's write error and would
    // get a vaguer message.
    if (t.overflow) r.error = "answer longer than the limit";
    else if (code != CURLE_OK) r.error = curl_->easyStrerror(static_cast<CURLcode>(code));
    else if (r.status < 200 || r.status > 299) r.error = "status " + std::to_string(r.status);
    r.ok = r.error.empty();
    if (r.ok) r.body = std::move(t.body);
    // Must precede report, which destroys the transfer and its easy handle.
    curl_->multiRemoveHandle(static_cast<CURLM*>(multi_), t.easy);
    const auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; });
    report(it, r);
}

void Http::report(std::vector<std::unique_ptr<Transfer>>::iterator it, const HttpResult& r) {
    if (!r.ok) logf("http: {} failed: {}", (*it)->url, r.error);
    // Taken out of the list before the callback runs: done may grow transfers_, and pending() no
    // longer counts this one. The local pointer keeps done alive during its own call.
    std::unique_ptr<Transfer> owned = std::move(*it);
    transfers_.erase(it);
    if (owned->done) owned->done(r);  // may start new transfers
}

std::size_t Http::pending() const { return transfers_.size(); }

bool Http::reachable() { return internetReachable; }

// Only stores the flag; get and postForm start transfers whatever it says.
void Http::setReachable(bool reachable) { internetReachable = reachable; }

}  // namespace engine
