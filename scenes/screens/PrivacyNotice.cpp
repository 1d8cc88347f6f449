/*
 * Returns the notice as one fixed string, its two paragraphs parted by a blank line.
 */
#include "scenes/screens/PrivacyNotice.h"

namespace scenes {

std::string privacyNotice() {
    return "Zorvik keeps your progress, bicycles and settings on this device only.\n\n"
           "Races can show ads. To pick them, our ad partners receive an anonymous identifier made "
           "for this installation, never your name or contacts.";
}

}  // namespace scenes
