/*
 * Fills the text component beside it with the fetched policy. Enabling clears the old text, shows
 * the waiting note and asks AdmobAds for the policy; the callback passes it to received(), which
 * puts in the shortened text and hides the note.
 */
#include "game/monetisation/PrivacyPolicyText.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/monetisation/AdmobAds.h"

namespace game {
namespace {

bool continuesACharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

void PrivacyPolicyText::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("waiting", waiting);
}

std::string PrivacyPolicyText::shown(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != '\r') {
            kept += c;
        }
    }
    if (kept.size() <= kMaximumBytes) {
        return kept;
    }
    std::size_t cut = kMaximumBytes;
    // kept[cut] is the first byte dropped. While it is a UTF-8 continuation byte, cutting there
    // would split a character: with a three-byte character at bytes 898 to 900, the cut moves from
    // 900 back to 898.
    while (cut > 0 && continuesACharacter(kept[cut])) {
        --cut;
    }
    kept.resize(cut);
    return kept + "…";
}

void PrivacyPolicyText::onEnable() {
    gameObject().getComponent<engine::ui::Text>()->text.clear();
    if (waiting) {
        waiting->setActive(true);
    }
    if (!AdmobAds::instance) {
        engine::Log::warning("PrivacyPolicyText on '{}': there is no AdmobAds to fetch the policy",
                             gameObject().path());
        return;
    }
    AdmobAds::instance->fetchPrivatePolicy(
        [self = engine::Ref<PrivacyPolicyText>(this)](const std::string& text) {
            // The answer may arrive after this component is gone, so the Ref is tested first.
            if (self) {
                self->received(text);
            }
        });
}

void PrivacyPolicyText::received(const std::string& text) {
    gameObject().getComponent<engine::ui::Text>()->text = shown(text);
    if (waiting) {
        waiting->setActive(false);
    }
}

} // namespace game
