#pragma once
// Automation scripts drive the real game through its input and UI, one command a line:
//   wait 2.5            frames 10           until scene Orvel_MainMenu timeout 20
//   expect pref TotalCash == 5000           pref set TotalCash int 0       print state
// Commands run between frames; wait, frames and until let the loop run. Output is one JSON
// object a line on stdout; a failed until or expect prints why and ends the run with code 1.
// Subsystems add their own commands, conditions and state fields (input, UI, race), so the
// runner itself knows none of them.
#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

class Automation {
public:
    enum class Status { Running, Finished, Failed };
    /// The longest `wait` and `until ... timeout`: a day of loop time.
    static constexpr double kMaxSeconds = 86400;
    /// The most frames one `frames` runs.
    static constexpr double kMaxFrames = 10000000;
    /// A command's words after its name ("touch begin 0 10 20" → {"begin","0","10","20"}).
    using Args = std::vector<std::string>;
    /// Runs a command; returns an error text, empty on success.
    using Command = std::function<std::string(const Args&)>;
    /// Tests a condition; `error` explains a malformed one.
    using Condition = std::function<bool(const Args&, std::string& error)>;

    explicit Automation(std::ostream& out);

    /// Loads a script; false (and why, in `error`) when the file cannot be read or a line is
    /// malformed (an unterminated quote). Nothing of a refused script runs.
    bool loadFile(const std::string& path, std::string& error);
    bool loadText(const std::string& text, std::string& error);

    void addCommand(const std::string& name, Command fn);
    void addCondition(const std::string& name, Condition fn);
    /// How `print text` and the `text` condition read a UI object's text (null: no such text).
    void setTextReader(std::function<std::optional<std::string>(const std::string& name)> fn) {
        textReader_ = std::move(fn);
    }
    /// Adds a check made before every command and frame: a reason ends the run as failed (a
    /// scene the game could not build, say), nothing lets it go on.
    void addFailureCheck(std::function<std::optional<std::string>()> fn) { failureChecks_.push_back(std::move(fn)); }
    /// Adds a field to `print state`.
    void addStateField(const std::string& name, std::function<nlohmann::json()> fn);

    /// Called before every frame with the previous frame's unscaled time: runs commands
    /// until one lets frames pass. Returns Finished after the last line.
    Status beforeFrame(float lastFrameSeconds);
    Status status() const { return status_; }
    /// Ends a running script as failed (a stop signal), reporting the line it was on.
    void interrupt(const std::string& why) {
        if (status_ == Status::Running) fail(current_, why);
    }
    /// From inside a command: run `n` frames before the next command (a tap's down and up).
    void letFramesPass(long n) {
        wait_ = Wait::Frames;
        framesLeft_ = n;
    }

    /// Writes one JSON object as a line.
    void emit(const nlohmann::json& j);
    nlohmann::json state() const;
    bool evaluate(const Args& cond, std::string& error) const;

private:
    struct Line {
        int number;
        Args words;
    };
    enum class Wait { None, Seconds, Frames, Until };

    void registerBuiltins();
    std::string runLine(const Line& line);
    void fail(const Line& line, const std::string& why);

    std::ostream& out_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    Status status_ = Status::Running;
    Wait wait_ = Wait::None;
    double waitLeft_ = 0;
    long framesLeft_ = 0;
    double untilTimeout_ = 0;
    Args untilCond_;
    Line current_{};
    std::map<std::string, Command> commands_;
    std::map<std::string, Condition> conditions_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> stateFields_;
    std::function<std::optional<std::string>(const std::string&)> textReader_;
    std::vector<std::function<std::optional<std::string>()>> failureChecks_;
};

/// A float as JSON, written with the game's default number format (NaN and infinities: null).
nlohmann::json floatJson(float v);

/// Reads a whole word as a plain decimal number ("12", "-0.5", "2e3"); false for anything else
/// ("3x", "0x10", "nan", "").
bool parseNumber(const std::string& s, double& out);

/// Reads `s` as a number from `lo` to `hi` (a whole one when `whole`); returns why not, empty on success.
std::string readNumber(const std::string& s, double lo, double hi, bool whole, double& out);

/// Splits a script line into words; "double quoted" words keep their spaces.
std::vector<std::string> splitWords(const std::string& line);

}  // namespace app
