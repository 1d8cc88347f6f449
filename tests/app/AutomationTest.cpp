// The script runner on its own: how lines are read and how commands take their numbers.
#include "app/Automation.h"
#include "app/InputAutomation.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using app::Automation;

// Runs `script` for up to ten frames; the status then and everything it printed.
struct ScriptRun {
    Automation::Status status;
    std::string out;
};
// The caller passes the same stream it built the Automation with, since the printed text is read
// back from it. No engine frame is run here: beforeFrame alone advances the script, 1/60 s at a
// time. A script still waiting after ten calls, about 0.17 s, comes back as Running.
ScriptRun runScript(Automation& a, std::ostringstream& out, const std::string& script) {
    std::string error;
    // A load error is reported but does not stop the helper, so the message shows up next to the
    // caller's own failures.
    EXPECT_TRUE(a.loadText(script, error)) << error;
    Automation::Status s = Automation::Status::Running;
    for (int frame = 0; frame < 10 && s == Automation::Status::Running; ++frame) s = a.beforeFrame(1.f / 60);
    return {s, out.str()};
}

// Checks acceptance, not the value that was read. The whole text has to be a decimal number, so
// spaces, trailing letters and an exponent without digits are refused.
TEST(AutomationNumbers, OnlyPlainDecimalsAreNumbers) {
    struct Case {
        const char* text;
        bool ok;
    };
    // ".5" and "2." pass because a digit on one side of the point is enough, while "." has none.
    // Hexadecimal, "inf" and "nan" are forms the C library's strtod would take, and 1e400 is
    // beyond the range of a double.
    for (const Case& c : {Case{"12", true},
                          {"-0.5", true},
                          {"+3", true},
                          {".5", true},
                          {"2.", true},
                          {"2e3", true},
                          {"1E-2", true},
                          {"0x10", false},
                          {"inf", false},
                          {"nan", false},
                          {"", false},
                          {"3x", false},
                          {" 3", false},
                          {"1e", false},
                          {"-", false},
                          {".", false},
                          {"1e400", false}}) {
        double v = 0;
        EXPECT_EQ(app::parseNumber(c.text, v), c.ok) << '"' << c.text << '"';
    }
}

// Every number a command takes has a range; a value outside it fails the line, never hangs the run.
TEST(AutomationNumbers, OutOfRangeArgumentsFailTheLineAndSayWhy) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The values fail for different reasons. 1e300 is a valid double, so it gets past number
    // parsing and has to be caught by the command's own range. 2147483648 is one more than a
    // 32-bit int holds, and 3.5e38 fits a double but not a float, whose largest value is about
    // 3.4e38. 0x10 is already refused as a number.
    for (const Case& c : {Case{"frames 1e300", "frames: expected a whole number from 1 to"},
                          {"frames 1.5", "frames: expected a whole number"},
                          {"frames 0", "frames: expected a whole number"},
                          {"wait 0x10", "wait: expected a number from 0 to 86400"},
                          {"wait 1e300", "wait: expected a number"},
                          {"wait -1", "wait: expected a number"},
                          {"until scene X timeout 1e300", "until: timeout expected a number"},
                          {"pref set X float 1e300", "pref set: expected a number"},
                          {"pref set X float 3.5e38", "pref set: expected a number"},
                          {"pref set X int 2147483648", "pref set: expected a whole number"},
                          {"pref set X int 1.5", "pref set: expected a whole number"},
                          {"touch begin 0 1e9 5", "touch: expected a number from -100000 to 100000"},
                          {"touch begin -1 5 5", "touch: ID expected a whole number from 0"},
                          {"touch begin 0.5 5 5", "touch: ID expected a whole number"},
                          {"tilt 0 0 1e30", "tilt: expected a number from -100 to 100"},
                          {"tilt 0x1 0 0", "tilt: expected a number"}}) {
        // Made before the Automation, so the engine is still there for the whole script and for
        // the preference check after it.
        engine::Engine engine;
        std::ostringstream out;
        Automation a(out);
        app::registerInputAutomation(a, nullptr);
        const ScriptRun r = runScript(a, out, c.line);
        EXPECT_EQ(r.status, Automation::Status::Failed) << c.line;
        // Looks for a fragment of the output, so the upper limit of `frames` is left open here.
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.line << " printed " << r.out;
        EXPECT_FALSE(engine::prefs().hasKey("X")) << c.line;  // a refused value is not stored
    }
}

// `focus` tells the game what the window would: the player switched away, or came back.
TEST(AutomationFocus, FocusLostAndGainedReachTheEnginesSignalAndAnythingElseFails) {
    engine::Engine engine;
    // Declared before the subscription whose callback writes to it, so the list is still alive for
    // as long as the subscription is.
    std::vector<bool> heard;
    engine::Subscription s = engine.focusChanged().subscribe([&](bool focused) { heard.push_back(focused); });
    {
        std::ostringstream out;
        Automation a(out);
        app::registerInputAutomation(a, nullptr);
        // Three commands but two changes: the second "focus lost" finds the focus already gone and
        // sends no signal, so the list ends as false, true.
        const ScriptRun r = runScript(a, out, "focus lost\nfocus lost\nfocus gained\n");
        EXPECT_EQ(r.status, Automation::Status::Finished) << r.out;
    }
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));  // a repeat is no news
    // A missing word, an unknown word and one word too many all have to give the usage text.
    for (const char* line : {"focus", "focus away", "focus lost now"}) {
        std::ostringstream out;
        Automation a(out);
        app::registerInputAutomation(a, nullptr);
        const ScriptRun r = runScript(a, out, line);
        EXPECT_EQ(r.status, Automation::Status::Failed) << line;
        EXPECT_NE(r.out.find("usage: focus lost|gained"), std::string::npos) << r.out;
    }
    // The refused lines leave the focus as the first script left it: gained.
    EXPECT_TRUE(engine.focused());
}

TEST(AutomationNumbers, TheLongestWaitsStillCount) {
    std::ostringstream out;
    Automation a(out);
    // Ten million frames is a valid count, unlike the 1e300 refused above. After the helper's ten
    // calls the script must still be waiting, not finished or failed.
    const ScriptRun r = runScript(a, out, "frames 10000000\n");
    EXPECT_EQ(r.status, Automation::Status::Running);
    EXPECT_EQ(r.out, "");
}

// A script saved on Windows runs as it would with plain line ends.
TEST(AutomationScript, CarriageReturnsAreNotPartOfTheWords) {
    std::ostringstream out;
    Automation a(out);
    std::vector<Automation::Args> seen;
    // Records the words it is given, without the command's own name, so the test can compare how
    // each line was split.
    a.addCommand("echo", [&](const Automation::Args& args) {
        seen.push_back(args);
        return std::string();
    });
    // The carriage return must vanish after a closing quote, after a plain word, and at the very
    // end where no line feed follows. The comment line and the blank line call nothing, which
    // leaves three calls. The tab separates words as a space does, and the # inside quotes is
    // text, not the start of a comment.
    const ScriptRun r = runScript(a, out, "echo a \"b c\"\r\necho d\r\n# note\r\n\r\necho\t\"#x\"\r");
    EXPECT_EQ(r.status, Automation::Status::Finished) << r.out;
    EXPECT_EQ(seen, (std::vector<Automation::Args>{{"a", "b c"}, {"d"}, {"#x"}}));
}

TEST(AutomationScript, AnUnterminatedQuoteRefusesTheWholeScript) {
    // In the second and third scripts something valid comes before the open quote: a whole echo
    // line, or a well-quoted first word. Neither may run, so the quotes have to be checked when
    // the script is loaded, not when a line is reached. In the second, the # falls inside the open
    // quote and does not end the line.
    for (const char* script :
         {"expect text X == \"abc\n", "echo\nexpect text X == \"abc # not a comment\n", "echo \"a\" \"b\r\n"}) {
        std::ostringstream out;
        Automation a(out);
        bool ran = false;
        a.addCommand("echo", [&](const Automation::Args&) {
            ran = true;
            return std::string();
        });
        std::string error;
        EXPECT_FALSE(a.loadText(script, error)) << script;
        EXPECT_NE(error.find("unterminated quote"), std::string::npos) << error;
        EXPECT_EQ(a.beforeFrame(0), Automation::Status::Finished);  // nothing of it is left to run
        EXPECT_FALSE(ran);
    }
}

}  // namespace
