/*
 * Links a text component on the same object to the manager. At start it finds the component and
 * registers, upon which the manager calls updateText at once and again at each language change; on
 * destruction it takes itself off the list.
 */
#include "game/localisation/MultilanguageText.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/localisation/MultilanguageManager.h"

namespace game {

void MultilanguageText::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("nameID", nameID);
}

void MultilanguageText::start() {
    if (auto* canvasText = gameObject().getComponent<engine::ui::Text>()) {
        text = engine::Ref<engine::ui::Text>(canvasText);
    } else if (auto* meshText = gameObject().getComponent<engine::TextMesh>()) {
        worldText = engine::Ref<engine::TextMesh>(meshText);
    } else {
        engine::Log::error("MultilanguageText '{}' on '{}' needs a Text or a TextMesh beside it",
                           nameID, gameObject().path());
        return;
    }
    if (!MultilanguageManager::instance) {
        engine::Log::error("MultilanguageText '{}' on '{}': there is no MultilanguageManager",
                           nameID, gameObject().path());
        return;
    }
    // Comes last because registering writes the text straight away, which needs the component
    // found above.
    MultilanguageManager::instance->addMultilanguageText(*this);
}

void MultilanguageText::onDestroy() {
    // The manager may be destroyed before this component, and then there is no list to leave.
    if (MultilanguageManager::instance) {
        MultilanguageManager::instance->removeMultilanguageText(*this);
    }
}

void MultilanguageText::updateText(std::string_view s) {
    std::string shownText;
    shownText.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The file's four characters a\nb become three, with a line break in the middle. A
        // backslash at the very end has no partner and is copied as it is.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            shownText += '\n';
            ++i;
        } else {
            shownText += s[i];
        }
    }
    if (engine::ui::Text* canvasText = text.get()) {
        canvasText->text = std::move(shownText);
    } else if (engine::TextMesh* meshText = worldText.get()) {
        meshText->text = std::move(shownText);
    }
}

} // namespace game
