/*
 * Steps the shared language manager to the following index, or only logs a warning when there is
 * no manager or it has no languages.
 */
#include "game/localisation/LanguageButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "game/localisation/MultilanguageManager.h"

namespace game {

void LanguageButton::visitOperations(engine::OperationVisitor& ops) {
    ops("nextLanguage", [this] { nextLanguage(); });
}

void LanguageButton::nextLanguage() {
    MultilanguageManager* manager = MultilanguageManager::instance.get();
    // The zero count must be caught here, since it is the divisor of the remainder below.
    if (manager == nullptr || manager->languageCount() == 0) {
        engine::Log::warning("LanguageButton on '{}': no languages are loaded",
                             gameObject().path());
        return;
    }
    // With 3 languages, index 2 leads to (2 + 1) % 3 = 0; with a single one, index 0 is simply
    // chosen again.
    manager->changeLanguage((manager->language() + 1) % manager->languageCount());
}

} // namespace game
