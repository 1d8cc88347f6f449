// The README tells the truth: its marked shell blocks run, and its tables of options,
// environment variables, key names and riding controls match what the game does.
#include "engine/input/Input.h"
#include "frontend/MenuControls.h"
#include "shell/ControlBindings.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the file byte for byte, whitespace included. A file that cannot be opened gives an empty
// string, not an error, so the checks on the text have to notice it.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The static is filled on the first call, so all tests search one copy and positions found in it
// stay valid.
const std::string& readme() {
    static const std::string text = slurp(fs::path(ZORVIK_SOURCE_DIR) / "README.md");
    return text;
}

// Collects the command's standard output only. A line longer than the buffer arrives in pieces
// that join up again; the exit status is dropped, and a failed popen gives an empty string.
std::string output(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    ::pclose(p);
    return out;
}

// The ```sh blocks with the marker line right above them.
std::vector<std::string> markedBlocks() {
    std::vector<std::string> blocks;
    // The marker includes the newline after the fence, so adding its size lands on the block's
    // first command.
    const std::string marker = "<!-- run by the tests -->\n```sh\n";
    for (std::size_t at = readme().find(marker); at != std::string::npos; at = readme().find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        blocks.push_back(readme().substr(start, readme().find("```", start) - start));
    }
    return blocks;
}

TEST(ReadmeTest, TheMarkedShellBlocksRun) {
    const auto blocks = markedBlocks();
    // Without this floor, a README that lost its markers would pass with nothing run.
    ASSERT_GE(blocks.size(), 2u);
    const fs::path dir = fs::temp_directory_path() / ("zorvik-readme-" + std::to_string(::getpid()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(blocks[i]);
        // Each block starts in an empty directory, so it cannot lean on files an earlier one left.
        fs::remove_all(dir);
        fs::create_directories(dir / "build");
        // build/default stands for the build under test, wherever it is.
        fs::create_directory_symlink(fs::path(ZORVIK_BINARY).parent_path(), dir / "build" / "default");
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before bash reads it. With `set -e` a failure midway fails the block, not just one in
        // its last command.
        std::ofstream(dir / "block.sh") << "set -e\n" << blocks[i];
        // HOME points into the scratch directory to keep the user's own files out of the run, and
        // the offscreen driver needs no display.
        const std::string cmd = "cd " + dir.string() + " && HOME=" + dir.string() +
                                " XDG_DATA_HOME= SDL_VIDEODRIVER=offscreen bash block.sh >out.txt 2>&1";
        const int status = std::system(cmd.c_str());
        // A shell ended by a signal has no exit code, hence the WIFEXITED test first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "out.txt");
    }
    fs::remove_all(dir);
}

TEST(ReadmeTest, EveryOptionIsListed) {
    const std::string help = output(std::string(ZORVIK_BINARY) + " --help");
    const std::regex option("--[a-z][a-z-]+");
    std::set<std::string> seen;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
        seen.insert(it->str());
    // Catches a binary that printed no help, which would leave the loop below nothing to check.
    EXPECT_GE(seen.size(), 10u) << help;
    // Only the opening backtick is matched, so an argument may follow the option inside the same
    // code span.
    for (const std::string& o : seen) EXPECT_NE(readme().find("`" + o), std::string::npos) << o;
}

TEST(ReadmeTest, EveryEnvironmentVariableIsListed) {
    // The `re` delimiter is needed because the pattern itself contains `)"`. This file is scanned
    // too, but the backslash after `getenv` keeps the pattern from matching itself.
    const std::regex getenv(R"re(getenv\("([A-Z_]+)"\))re");
    std::set<std::string> names;
    // A new source folder must be added here, or its variables go unchecked; a folder that no
    // longer exists makes the iterator throw.
    for (const char* folder : {"app", "engine", "platform", "shell", "racemodel", "vehicle", "bike", "opponents", "ads",
                               "frontend", "race", "scenes", "tests", "bench"})
        for (const auto& f : fs::recursive_directory_iterator(fs::path(ZORVIK_SOURCE_DIR) / folder)) {
            if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
            // Kept in a named string because the regex iterators point into it.
            const std::string text = slurp(f.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), getenv); it != std::sregex_iterator(); ++it)
                names.insert((*it)[1].str());
        }
    names.erase("HOME");  // the default profile's "~"
    EXPECT_GE(names.size(), 5u);
    for (const std::string& n : names) EXPECT_NE(readme().find(n), std::string::npos) << n;
}

TEST(ReadmeTest, EveryKeyNameIsListed) {
    const std::string& r = readme();
    const std::size_t from = r.find("Key names (");
    ASSERT_NE(from, std::string::npos);
    // The list ends at the first blank line, so it must stay one paragraph.
    const std::string list = r.substr(from, r.find("\n\n", from) - from);
    // Backticks on both sides make it a whole-name match: `f1` is not found inside `f12`.
    const auto listed = [&](const std::string& s) { return list.find("`" + s + "`") != std::string::npos; };
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k) {
        const std::string name = engine::keyName(static_cast<engine::Key>(k));
        // Runs are written as their ends: `a` … `z`, `0` … `9`, `f1` … `f12`.
        const bool inRun =
            (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])) && listed("a") && listed("z")) ||
            (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])) && listed("0") && listed("9")) ||
            (name.size() > 1 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1])) && listed("f1") &&
             listed("f12"));
        EXPECT_TRUE(listed(name) || inRun) << name;
        // The name must also lead back to the same key, which fails if two keys share one.
        EXPECT_EQ(engine::keyFromName(name), static_cast<engine::Key>(k));
    }
}

// The riding table's own key and pad columns are a new profile's bindings.
TEST(ReadmeTest, TheRidingTableMatchesTheDefaultBindings) {
    using frontend::MenuControls;
    std::istringstream lines(readme());
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar avoids an empty first cell, and the closing bar adds none: "| a
        // | b |" gives "a" and "b".
        std::istringstream cellStream(line.substr(1));
        for (std::string cell; std::getline(cellStream, cell, '|');) {
            const auto a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        rows.push_back(cells);
    }
    for (int i = 0; i < static_cast<int>(engine::Action::Count); ++i) {
        const auto action = static_cast<engine::Action>(i);
        const std::string label = MenuControls::actionLabel(action);
        SCOPED_TRACE(label);
        const engine::Binding b = engine::defaultBinding(action);
        int found = 0;
        for (const auto& cells : rows) {
            // The action's label picks the row; the second cell is not compared.
            if (cells.size() != 4 || cells[0] != label) continue;
            ++found;
            EXPECT_EQ(cells[2], shell::keyLabel(b.key));
            EXPECT_EQ(cells[3], shell::padLabel(b.pad));
        }
        // Zero means the action has no row, two that it is listed twice.
        EXPECT_EQ(found, 1);
    }
}

}  // namespace
