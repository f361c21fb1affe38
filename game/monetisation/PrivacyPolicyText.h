// The privacy policy's text, fetched from the maker's web server each time it is shown
// (AdmobAds.getPrivatePolicy), into the text component beside it. Until the text arrives, and
// for good when there is no network or the request fails, the text stays empty and `waiting`
// stays shown (a localised note to go online). The server's text is shown as plain words, at
// most kMaximumBytes of it (what the panel holds), so no answer can flood it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {
class GameObject;
}

namespace game {

class PrivacyPolicyText : public engine::Behaviour {
public:
    using RequiredComponents = std::tuple<engine::ui::Text>;

    static constexpr std::size_t kMaximumBytes = 900;

    engine::Ref<engine::GameObject> waiting;

    // The text as shown: carriage returns dropped, and cut at a character's start at most
    // kMaximumBytes in, "…" marking the cut.
    static std::string shown(std::string_view text);

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void onEnable() override;

private:
    void received(const std::string& text);
};

} // namespace game
