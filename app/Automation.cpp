/*
 * Runs a text script against the game, driven by one beforeFrame call ahead of each frame.
 * loadText turns the text into numbered word lists; beforeFrame settles the wait in progress, then
 * feeds lines to runLine, which looks up the first word in commands_. A waiting command only sets
 * wait_ and its counter, which stops the feeding until a later call. Errors travel as strings,
 * empty meaning success, and the first one goes to fail, which prints it and ends the run.
 * Commands and conditions must be registered before a line that uses them runs.
 */
#include "app/Automation.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <unistd.h>

namespace app {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    // `any` records that a word has begun even when it holds no characters, so `a "" b` gives
    // three words. Quotes are dropped and may open mid-word: `ab"c d"e` is the single word `abc
    // de`.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) words.push_back(cur);
    return words;
}

namespace {
// What the process holds now, for soak runs: resident memory (kB) and open file descriptors.
nlohmann::json processFacts() {
    // statm counts in pages and its second figure is the resident set. With 4096-byte pages, 2500
    // pages become 2500 * 4 = 10000 kB. If the file cannot be opened, the figure stays 0.
    long pages = 0, resident = 0;
    if (std::ifstream statm("/proc/self/statm"); statm) statm >> pages >> resident;
    std::error_code ec;
    long fds = 0;
    // The count includes the descriptor that this directory listing holds open.
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec); !ec && it != std::filesystem::end(it);
         it.increment(ec))
        ++fds;
    return {{"rssKb", resident * (::sysconf(_SC_PAGESIZE) / 1024)}, {"openFiles", fds}};
}
// [+-] digits [. digits] [e [+-] digits]: no hex, no "inf", no spaces.
bool isPlainDecimal(const std::string& s) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while ".", "+"
    // and the empty string do not.
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

std::string boundText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

bool parseNumber(const std::string& s, double& out) {
    // The form is checked first because strtod alone would also take hex, "inf" and leading
    // spaces.
    if (!isPlainDecimal(s)) return false;
    out = std::strtod(s.c_str(), nullptr);
    // "1e999" has a valid form but overflows to infinity, so it is refused here, after `out` has
    // been written.
    return std::isfinite(out);
}

std::string readNumber(const std::string& s, double lo, double hi, bool whole, double& out) {
    const std::string wanted = std::string(whole ? "a whole number" : "a number") + " from " + boundText(lo) + " to " +
                               boundText(hi) + ", got \"" + s + "\"";
    // The order matters: callers pass an uninitialised `out`, and a failed form check leaves it
    // unset, so it may be compared only after parseNumber succeeds. The whole-number test looks at
    // the value and not the spelling: "3.0" and "3e0" pass, "2.5" does not.
    if (!parseNumber(s, out) || out < lo || out > hi || (whole && out != std::floor(out))) return "expected " + wanted;
    return {};
}

// NaN and the infinities become null, since JSON has no number for them.
nlohmann::json floatJson(float v) {
    // 0.7f reads back as 0.7, not 0.699999988: print what the game would show.
    if (!std::isfinite(v)) return nullptr;
    return std::stod(engine::format::number(v));
}

namespace {
nlohmann::json prefValue(const std::string& key) {
    engine::Prefs& p = engine::prefs();
    // A key without a type falls to the String case, where hasKey turns it into null. That keeps
    // an absent pref apart from an empty string.
    switch (p.typeOf(key).value_or(engine::Prefs::Type::String)) {
    case engine::Prefs::Type::Int: return p.getInt(key);
    case engine::Prefs::Type::Float: return floatJson(p.getFloat(key));
    case engine::Prefs::Type::String: return p.hasKey(key) ? nlohmann::json(p.getString(key)) : nlohmann::json();
    }
    return nullptr;
}

std::string prefText(const std::string& key) {
    engine::Prefs& p = engine::prefs();
    // Absent and empty look alike here, so the `pref` condition asks hasKey as well.
    if (!p.hasKey(key)) return "";
    switch (*p.typeOf(key)) {
    case engine::Prefs::Type::Int: return std::to_string(p.getInt(key));
    case engine::Prefs::Type::Float: return engine::format::number(p.getFloat(key));
    case engine::Prefs::Type::String: return p.getString(key);
    }
    return "";
}

std::string join(const std::vector<std::string>& words, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < words.size(); ++i) s += (i > from ? " " : "") + words[i];
    return s;
}
}  // namespace

Automation::Automation(std::ostream& out) : out_(out) { registerBuiltins(); }

bool Automation::loadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {  // opens fine, then reads as an empty script
        error = "script " + path + " is a directory, not a file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss and not on `in`, so it passes this test and loads as a
    // script without lines, which finishes at once.
    if (in.bad()) {
        error = "cannot read script " + path;
        return false;
    }
    if (!loadText(ss.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool Automation::loadText(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();  // a script saved with CRLF line ends
        // '#' starts a comment, unless it sits inside quotes.
        bool quoted = false;
        // For `text A == "#1" # note` the cut falls at the second '#', because the first is inside
        // quotes.
        std::size_t cut = raw.size();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '"') quoted = !quoted;
            if (raw[i] == '#' && !quoted) {
                cut = i;
                break;
            }
        }
        if (quoted) {
            error = "line " + std::to_string(number) + ": unterminated quote";
            // Lines are appended as they are read, so an error must also drop the ones already
            // stored.
            lines_.clear();
            return false;
        }
        auto words = splitWords(raw.substr(0, cut));
        // Blank and comment-only lines are skipped but still counted, so reported numbers match
        // the file. Each stored line therefore has at least one word, which runLine relies on when
        // it reads words[0].
        if (!words.empty()) lines_.push_back({number, std::move(words)});
    }
    return true;
}

// Registering a name again replaces the earlier command; the same goes for conditions.
void Automation::addCommand(const std::string& name, Command fn) { commands_[name] = std::move(fn); }
void Automation::addCondition(const std::string& name, Condition fn) { conditions_[name] = std::move(fn); }
void Automation::addStateField(const std::string& name, std::function<nlohmann::json()> fn) {
    stateFields_.emplace_back(name, std::move(fn));
}

// A bad byte in a script or in the game's text becomes U+FFFD instead of ending the output.
void Automation::emit(const nlohmann::json& j) {
    // The compact form keeps each reply on one line, and the flush makes it readable before the
    // next frame.
    out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

void Automation::fail(const Line& line, const std::string& why) {
    emit({{"error", why}, {"line", line.number}, {"command", join(line.words, 0)}});
    status_ = Status::Failed;
}

nlohmann::json Automation::state() const {
    nlohmann::json s;
    s["scene"] = engine::SceneManager::activeSceneName();
    s["timeScale"] = floatJson(engine::Time::timeScale());
    s["time"] = floatJson(engine::Time::time());
    for (const auto& [name, fn] : stateFields_) s[name] = fn();
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& key : engine::prefs().keys()) prefs[key] = prefValue(key);
    s["prefs"] = prefs;
    return {{"state", s}};
}

// There are two kinds of false. With `error` empty the condition just does not hold yet, and
// `until` goes on waiting; with `error` set the line is wrong and the script fails.
bool Automation::evaluate(const Args& cond, std::string& error) const {
    if (cond.empty()) {
        error = "missing condition";
        return false;
    }
    auto it = conditions_.find(cond[0]);
    if (it == conditions_.end()) {
        error = "unknown condition " + cond[0];
        return false;
    }
    return it->second(Args(cond.begin() + 1, cond.end()), error);
}

Automation::Status Automation::beforeFrame(float lastFrameSeconds) {
    if (status_ != Status::Running) return status_;
    // These run on each call, even in the middle of a wait, and blame the line that ran last.
    for (const auto& check : failureChecks_)
        if (const auto why = check()) {
            fail(current_, *why);
            return status_;
        }
    switch (wait_) {
    case Wait::Seconds:
        // The frame just played is charged to the wait. `wait 0.5` with frames of 0.25 s lets two
        // frames pass; the small tolerance keeps a rounding remainder from costing one more. `wait
        // 0` still lets one frame pass.
        waitLeft_ -= lastFrameSeconds;
        if (waitLeft_ > 1e-9) return status_;
        break;
    case Wait::Frames:
        // `frames 3` counts 3 to 2, 2 to 1, then 1 to 0 and goes on, so exactly three frames have
        // passed.
        if (--framesLeft_ > 0) return status_;
        break;
    case Wait::Until: {
        std::string error;
        const bool holds = evaluate(untilCond_, error);
        if (!error.empty()) {
            fail(current_, error);
            return status_;
        }
        // The condition was tested before the time is judged, so one that comes true on the last
        // call still passes. With a timeout of 1 and frames of 0.5 s the rest goes 0.5, 0, -0.5,
        // and the third call fails.
        untilTimeout_ -= lastFrameSeconds;
        if (!holds) {
            if (untilTimeout_ < 0) fail(current_, "timed out waiting for " + join(untilCond_, 0));
            return status_;
        }
        break;
    }
    case Wait::None: break;
    }
    wait_ = Wait::None;
    // Lines run back to back within one call until one sets a wait, so commands that do not wait
    // all act before the same frame.
    while (status_ == Status::Running && wait_ == Wait::None) {
        if (next_ >= lines_.size()) {
            status_ = Status::Finished;
            break;
        }
        // Kept as a member because a wait may fail many frames later and must still name its line.
        current_ = lines_[next_++];
        const std::string error = runLine(current_);
        // If the command has itself ended the run, that status stands and no second error is
        // printed.
        if (!error.empty() && status_ == Status::Running) fail(current_, error);
    }
    return status_;
}

std::string Automation::runLine(const Line& line) {
    auto it = commands_.find(line.words[0]);
    if (it == commands_.end()) return "unknown command " + line.words[0];
    return it->second(Args(line.words.begin() + 1, line.words.end()));
}

void Automation::registerBuiltins() {
    addCommand("wait", [this](const Args& a) -> std::string {
        if (a.size() != 1) return "usage: wait SECONDS";
        double s;
        if (auto bad = readNumber(a[0], 0, kMaxSeconds, false, s); !bad.empty()) return "wait: " + bad;
        wait_ = Wait::Seconds;
        waitLeft_ = s;
        return {};
    });
    addCommand("frames", [this](const Args& a) -> std::string {
        if (a.size() != 1) return "usage: frames N";
        double n;
        // The minimum is 1 because beforeFrame counts down before it tests.
        if (auto bad = readNumber(a[0], 1, kMaxFrames, true, n); !bad.empty()) return "frames: " + bad;
        wait_ = Wait::Frames;
        framesLeft_ = static_cast<long>(n);
        return {};
    });
    addCommand("until", [this](const Args& a) -> std::string {
        Args cond = a;
        untilTimeout_ = 60;
        // In `until scene Boot timeout 5` the last two words are taken off, leaving `scene Boot`
        // to test for 5 seconds. Without them the limit is 60.
        if (cond.size() >= 2 && cond[cond.size() - 2] == "timeout") {
            double t;
            if (auto bad = readNumber(cond.back(), 0, kMaxSeconds, false, t); !bad.empty())
                return "until: timeout " + bad;
            untilTimeout_ = t;
            cond.resize(cond.size() - 2);
        }
        std::string error;
        if (evaluate(cond, error)) return {};  // already true: no frame passes
        // A misspelt condition fails on its first test and not after the timeout.
        if (!error.empty()) return error;
        wait_ = Wait::Until;
        untilCond_ = std::move(cond);
        return {};
    });
    addCommand("expect", [this](const Args& a) -> std::string {
        std::string error;
        if (evaluate(a, error)) return {};
        // A condition that is merely false leaves no text, so one is made here; a real error is
        // passed on as it is.
        return error.empty() ? "expected " + join(a, 0) : error;
    });
    addCommand("pref", [this](const Args& a) -> std::string {
        engine::Prefs& p = engine::prefs();
        if (a.size() == 2 && a[0] == "get") {
            emit({{"pref", a[1]}, {"value", prefValue(a[1])}});
            return {};
        }
        if (a.size() == 2 && a[0] == "delete") {
            p.deleteKey(a[1]);
            return {};
        }
        if (a.size() == 4 && a[0] == "set") {
            double v;
            if (a[2] == "string") {
                p.setString(a[1], a[3]);
            } else if (a[2] == "int") {
                // The range is checked before the cast, since converting a double outside int's
                // range is undefined.
                if (auto bad = readNumber(a[3], INT_MIN, INT_MAX, true, v); !bad.empty()) return "pref set: " + bad;
                p.setInt(a[1], static_cast<int>(v));
            } else if (a[2] == "float") {
                if (auto bad = readNumber(a[3], -FLT_MAX, FLT_MAX, false, v); !bad.empty()) return "pref set: " + bad;
                p.setFloat(a[1], static_cast<float>(v));
            } else {
                return "usage: pref set KEY int|float|string VALUE";
            }
            return {};
        }
        return "usage: pref get KEY | pref set KEY int|float|string VALUE | pref delete KEY";
    });
    addCommand("print", [this](const Args& a) -> std::string {
        if (a.size() == 1 && a[0] == "state") {
            emit(state());
            return {};
        }
        if (a.size() == 1 && a[0] == "process") {
            emit({{"process", processFacts()}});
            return {};
        }
        if (a.size() == 2 && a[0] == "active") {
            emit({{"active", a[1]}, {"value", engine::GameObject::find(a[1]) != nullptr}});
            return {};
        }
        if (a.size() == 2 && a[0] == "text") {
            std::string error;
            if (!textReader_) return "no UI to read text from";
            const auto text = textReader_(a[1]);
            if (!text) return "no text object " + a[1];
            emit({{"text", a[1]}, {"value", *text}});
            return {};
        }
        return "usage: print state | print text NAME | print active NAME | print process";
    });

    addCondition("scene", [](const Args& a, std::string& error) {
        if (a.size() != 1) error = "usage: scene NAME";
        return a.size() == 1 && engine::SceneManager::activeSceneName() == a[0];
    });
    addCondition("active", [](const Args& a, std::string& error) {
        if (a.size() != 1) error = "usage: active NAME";
        return a.size() == 1 && engine::GameObject::find(a[0]) != nullptr;
    });
    addCondition("inactive", [](const Args& a, std::string& error) {
        if (a.size() != 1) error = "usage: inactive NAME";
        // The exact opposite of `active`: a name that find does not know counts as inactive too.
        return a.size() == 1 && engine::GameObject::find(a[0]) == nullptr;
    });
    addCondition("pref", [](const Args& a, std::string& error) {
        if (a.size() != 3 || a[1] != "==") {
            error = "usage: pref KEY == VALUE";
            return false;
        }
        // Compares text and not numbers: an int pref of 5 equals "5" but not "05".
        return engine::prefs().hasKey(a[0]) && prefText(a[0]) == a[2];
    });
    addCondition("text", [this](const Args& a, std::string& error) {
        if (a.size() != 3 || a[1] != "==") {
            error = "usage: text NAME == \"S\"";
            return false;
        }
        // Without a reader the text can never match, so this is an error. A text object that is
        // not found is just false below, which lets `until` wait for it to appear.
        if (!textReader_) {
            error = "no UI to read text from";
            return false;
        }
        const auto text = textReader_(a[0]);
        return text && *text == a[2];
    });
}

}  // namespace app
