/*
 * Polls the networks once per frame and copies what they show onto two panels: lateUpdate picks
 * the showing network, and follow switches the panel and writes its text. Without an AdEngine the
 * panels stay as they are.
 */
#include "ads/HouseAdView.h"

#include "ads/AdEngine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace ads {

namespace {
// The network showing `format` now, if any.
platform::AdNetwork* showingNetwork(AdEngine& e, AdFormat format) {
    for (int id : {1, 4, 6})
        if (platform::AdNetwork* n = e.network(id); n && n->showing(format)) return n;
    return nullptr;
}

void follow(engine::Ref<engine::GameObject>& panel, engine::Ref<engine::ui::Text>& text, platform::AdNetwork* n,
            AdFormat format) {
    if (!panel) return;
    if (panel->activeSelf() != (n != nullptr)) panel->setActive(n != nullptr);
    if (n && text) text->setText(n->creative(format));
}
}  // namespace

void HouseAdView::lateUpdate() {
    AdEngine* e = AdEngine::_instance.get();
    if (!e) return;
    follow(banner, bannerText, showingNetwork(*e, AdFormat::banner), AdFormat::banner);
    // Rewarded is asked first, so it wins if both formats show. With neither, full stays null and
    // follow hides the card.
    platform::AdNetwork* full = showingNetwork(*e, AdFormat::rewarded);
    const AdFormat fullFormat = full ? AdFormat::rewarded : AdFormat::interstitial;
    if (!full) full = showingNetwork(*e, AdFormat::interstitial);
    follow(fullScreen, fullScreenText, full, fullFormat);
}

}  // namespace ads
