/*
 * Parses the server's text answers without throwing on bad numbers: `readInt` accepts or refuses
 * one whole piece, and both list readers build on it.
 */
#include "ads/AdConfigAnswer.h"

#include <charconv>

namespace ads {

std::optional<int> AdConfigAnswer::readInt(const std::string& piece) {
    const char* first = piece.data();
    const char* last = first + piece.size();
    // `std::from_chars` takes a leading minus but no plus, so a plus is stepped over here.
    if (first != last && *first == '+') ++first;
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // Trailing characters and values outside `int` are refused too: "4x" gives nothing.
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

void AdConfigAnswer::readIdList(const std::string& text, std::vector<int>& list) {
    std::size_t begin = 0;
    // For "6#4", `begin` runs 0, 2, 4 and passes the size, 3; an empty piece ends the loop through
    // `readInt`.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('#', begin), text.size());
        const auto id = readInt(text.substr(begin, end - begin));
        if (!id) return;
        list.push_back(*id);
        begin = end + 1;
    }
}

void AdConfigAnswer::readInterstitial(const std::string& text, std::vector<int>& list, int& mode) {
    const std::size_t lastTilde = text.rfind('~');
    const auto readMode = readInt(lastTilde == std::string::npos ? text : text.substr(lastTilde + 1));
    if (!readMode) return;
    mode = *readMode;
    const std::size_t firstTilde = text.find('~');
    if (firstTilde == std::string::npos) return;
    readIdList(text.substr(0, firstTilde), list);
}

bool AdConfigAnswer::blanksNativeBanner(const std::string& answer, const std::string& sentinel) {
    return answer == sentinel;
}

}  // namespace ads
