#pragma once
// UTF-8 helpers for text entry, layout, the profile and the automation output. Invalid
// sequences never pass: decoding skips the bad byte and reports it.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// Decodes the code point at `pos` and advances `pos` past it. Returns false (advancing one
/// byte) on an invalid, overlong or surrogate sequence.
bool decode(std::string_view s, std::size_t& pos, char32_t& cp);
/// Appends `cp` encoded as UTF-8 (nothing for invalid code points).
void append(std::string& out, char32_t cp);
/// Number of code points in a valid string (invalid bytes count one each).
std::size_t length(std::string_view s);
/// Control characters are never typed into a field: C0 (< 0x20), DEL and C1 (0x80..0x9F).
bool isControl(char32_t cp);
/// Removes the last code point; false when `s` is empty.
bool popBack(std::string& s);
/// True when every byte of `s` belongs to a valid sequence.
bool isValid(std::string_view s);
/// `s` with every invalid byte replaced by U+FFFD.
std::string valid(std::string_view s);
/// The longest start of `s` with at most `maxCodePoints` code points (invalid bytes count one each).
std::string_view prefix(std::string_view s, std::size_t maxCodePoints);

}  // namespace engine::utf8
