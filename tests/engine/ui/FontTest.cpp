/*
 * Loads files that are not fonts and checks that each is refused with exactly one log line, then
 * loads the installed regular font and reads some glyphs and metrics from it.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::ui::Font;
using engine::ui::FontStyle;

// A file of `bytes` in the test's temporary folder, removed with the object.
struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const std::string& name, const std::string& bytes)
        : path(std::filesystem::temp_directory_path() / name) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before anyone opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path); }
};

}  // namespace

TEST(FontFile, WhatIsNoFontIsRefusedWithOneLineAndAFontReadsItsGlyphs) {
    const TempFile empty("zorvik-font-empty.ttf", "");
    const TempFile text("zorvik-font-text.ttf", "not a font at all, just some words in a file");
    // The length is passed because the data starts with a zero byte: without it the string would
    // end there and merely repeat the empty case.
    const TempFile stub("zorvik-font-stub.ttf", std::string("\0\1\0\0", 4));
    for (const std::string& path :
         {std::string("/nonexistent/zorvik.ttf"), empty.path.string(), text.path.string(), stub.path.string()}) {
        std::vector<std::string> lines;
        engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
        Font f;
        EXPECT_FALSE(f.load(path)) << path;
        EXPECT_EQ(lines.size(), 1u) << path;
    }

    Font f;
    // Checked only here, so the refusals above are tested even on a machine without the font.
    if (!std::filesystem::exists(Font::pathOf(FontStyle::Regular))) GTEST_SKIP() << "DejaVu Sans is not installed";
    ASSERT_TRUE(f.load(Font::pathOf(FontStyle::Regular)));
    EXPECT_TRUE(f.hasGlyph(U'A'));
    EXPECT_TRUE(f.hasGlyph(U'\u00e9'));
    EXPECT_GT(f.advanceUnits(U'W'), f.advanceUnits(U'i'));
    EXPECT_GT(f.ascent(32.f), 0.f);
    EXPECT_LT(f.descent(32.f), 0.f);
}
