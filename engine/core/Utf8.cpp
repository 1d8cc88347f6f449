/*
 * Walks and edits UTF-8 text one code point at a time. length(), isValid(), valid() and prefix()
 * all loop over decode(), which moves on by at least one byte even on bad input, so the loops end
 * and agree on what counts as one bad byte. append() does the encoding, while popBack() looks only
 * at byte patterns from the end.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

// Needs pos < s.size(), as the first byte is read without a test. After a false return cp may hold
// a partial value and must not be used.
bool decode(std::string_view s, std::size_t& pos, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        // minimum is the smallest code point that needs this length: C0 80 yields 0, below 0x80,
        // and is rejected later as overlong.
        extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // pos + extra is the index of the last byte needed, so it has to lie inside s.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {  // truncated sequence
        ++pos;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // 0xE9 becomes C3 A9: the top bits go in the lead byte, the low six in the next.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    char32_t cp;
    for (std::size_t pos = 0; pos < s.size(); ++n) decode(s, pos, cp);
    return n;
}

bool isControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F); }

bool popBack(std::string& s) {
    if (s.empty()) return false;
    std::size_t end = s.size() - 1;
    // Step back over continuation bytes to the lead byte (at most three).
    for (int i = 0; i < 3 && end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80; ++i) --end;
    // For a string ending in C3 A9, end has moved from A9 to C3, and both bytes go.
    s.erase(end);
    return true;
}

bool isValid(std::string_view s) {
    char32_t cp;
    for (std::size_t pos = 0; pos < s.size();)
        if (!decode(s, pos, cp)) return false;
    return true;
}

std::string valid(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    char32_t cp;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t at = pos;
        // Good sequences are copied as their original bytes. A bad byte grows to the three bytes
        // of U+FFFD, so the result can be longer than s.
        if (decode(s, pos, cp)) out.append(s.substr(at, pos - at));
        else append(out, 0xFFFD);
    }
    return out;
}

// The result is a view into s, valid only as long as its bytes. It ends where decode() stopped, so
// a valid sequence is not split.
std::string_view prefix(std::string_view s, std::size_t maxCodePoints) {
    std::size_t pos = 0;
    char32_t cp;
    for (std::size_t n = 0; n < maxCodePoints && pos < s.size(); ++n) decode(s, pos, cp);
    return s.substr(0, pos);
}

}  // namespace engine::utf8
