#pragma once
// How the ad configuration server's answers read. An id list is decimal network ids joined by
// "#" ("6#4#5"), tried in that order; the interstitial answer adds "~" and the interstitial
// mode ("6#4#1~2"). Reading stops at the first piece that is not a number, keeping the ids
// before it, so a damaged answer still yields its good head.
#include <optional>
#include <string>
#include <vector>

namespace ads {

class AdConfigAnswer {
public:
    /// Appends the ids of `text` to `list`, front to back, up to the first piece that is no number.
    static void readIdList(const std::string& text, std::vector<int>& list);
    /// The interstitial answer: `mode` takes the number after the last "~" (the whole text
    /// without one); the list is read from the text before the first "~". An unreadable mode
    /// leaves both alone; a text without "~" leaves the list empty.
    static void readInterstitial(const std::string& text, std::vector<int>& list, int& mode);
    /// Whether the probe's answer asks for the host's native banner to stay away: only an exact
    /// match with the sentinel counts.
    static bool blanksNativeBanner(const std::string& answer, const std::string& sentinel);
    /// A whole decimal integer (an optional sign, digits only), or nothing.
    static std::optional<int> readInt(const std::string& piece);
};

}  // namespace ads
