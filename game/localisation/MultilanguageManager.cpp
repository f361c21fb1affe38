/*
 * Chooses the language index, loads the XML texts and pushes them into the registered text
 * components. Whether a scene's component wakes first or Init is called first, both paths meet in
 * Init, which does its work once per run: language, texts, range check, then the string and sound
 * tables. Lookups read LANG at the time of the call, so a change of language sets LANG before it
 * rewrites the components. The flag and the two tables are reset when the manager that instance
 * points to is destroyed.
 */
#include "game/localisation/MultilanguageManager.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "game/localisation/LocalisationFile.h"
#include "game/localisation/MultilanguageSounds.h"
#include "game/localisation/MultilanguageStrings.h"
#include "game/localisation/MultilanguageText.h"

#include <algorithm>
#include <pugixml.hpp>

namespace game {
namespace {

// All the text inside an entry, its child elements' included, in document order.
std::string textOf(const pugi::xml_node& entry) {
    std::string text;
    // Comments and other node kinds add nothing. An entry <a>x<b>y</b>z</a> gives "xyz": the
    // recursion puts the child's text in its place between its neighbours.
    for (const pugi::xml_node& node : entry.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            text += node.value();
        } else if (node.type() == pugi::node_element) {
            text += textOf(node);
        }
    }
    return text;
}

} // namespace

void MultilanguageManager::awake() {
    // A second manager, such as one from a scene loaded later, removes its whole object and leaves
    // the first one's state alone.
    if (instance) {
        world().destroy(gameObject());
        return;
    }
    // Has to come before Init, which would otherwise find no instance and create another manager
    // object.
    instance = engine::Ref<MultilanguageManager>(this);
    Init();
    world().dontDestroyOnLoad(gameObject());
}

void MultilanguageManager::onDestroy() {
    // A duplicate destroyed by awake also comes through here and must not tear down the tables of
    // the live manager.
    if (instance.get() != this) {
        return;
    }
    // The run is over: the tables, which read this manager's language, go with it.
    initFlag = false;
    MultilanguageStrings::instance.reset();
    MultilanguageSounds::instance.reset();
}

void MultilanguageManager::Init(std::optional<std::vector<engine::SystemLanguage>> list) {
    if (initFlag) {
        return;
    }
    // Raised before the manager is created below: if awake runs from within addComponent, its own
    // call to Init returns at the check above instead of starting a second setup.
    initFlag = true;
    if (!instance) {
        engine::GameObject& object = engine::Engine::world().createObject("[MultilanguageText]");
        instance = engine::Ref<MultilanguageManager>(object.addComponent<MultilanguageManager>());
    }
    instance->langs = list ? std::move(*list) : DEFAULT_LANGS;
    // The order matters: the language is read first, and it can be checked against the number of
    // languages only once the texts are loaded.
    instance->loadLenguagePreference();
    instance->loadData();
    instance->keepLanguageLoaded();
    // The tables take the language just chosen; the parental gate reads the strings' one.
    MultilanguageStrings::Init();
    MultilanguageSounds::Init();
}

void MultilanguageManager::loadLenguagePreference() {
    engine::Preferences& prefs = engine::Engine::prefs();
    if (prefs.hasKey(LANG_KEY)) {
        LANG = prefs.getInt(LANG_KEY);
        return;
    }
    LANG = 0;
    const engine::SystemLanguage device = engine::Engine::input().systemLanguage();
    // Index 0 is the fallback, so the search starts at 1. With DEFAULT_LANGS a Spanish device gets
    // 1, while a French one matches nothing and stays at 0.
    for (std::size_t j = 1; j < langs.size(); ++j) {
        if (langs[j] == device) {
            LANG = static_cast<int>(j);
            prefs.setInt(LANG_KEY, LANG);
            return;
        }
    }
    // Storing the fallback too makes hasKey true on the next run, so the device language is not
    // consulted again.
    prefs.setInt(LANG_KEY, 0);
}

void MultilanguageManager::loadData() {
    const std::optional<LocalisationFile> file =
        LocalisationFile::load(DEFAULT_GAME_PATH, DEFAULT_MODEL_PATH);
    if (!file) {
        return;
    }
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_buffer(
            file->text.data(), file->text.size(), pugi::parse_default, pugi::encoding_utf8);
        !parsed) {
        engine::Log::error("'{}' refused: malformed XML at byte {}: {}", file->path, parsed.offset,
                           parsed.description());
        return;
    }
    const pugi::xml_node languages = document.document_element();
    if (std::string_view(languages.name()) != "languages") {
        engine::Log::error("'{}' refused: its document element is <{}>, not <languages>",
                           file->path, languages.name());
        return;
    }
    const auto elements = languages.children("language");
    // Sized from the element count before filling, so data[i] exists for each language and
    // languageCount is right even if a repeated id ends the loading early.
    data.assign(static_cast<std::size_t>(std::distance(elements.begin(), elements.end())), {});
    std::size_t i = 0;
    for (const pugi::xml_node& language : elements) {
        for (const pugi::xml_node& entry : language.children()) {
            if (entry.type() != pugi::node_element) {
                continue;
            }
            // try_emplace keeps the first text of a repeated id. The return leaves this language
            // partly filled and the later ones as empty tables.
            if (!data[i].try_emplace(entry.name(), textOf(entry)).second) {
                engine::Log::error("'{}': the text id '{}' is twice in language {}; the texts "
                                   "after it are not loaded",
                                   file->path, entry.name(), i);
                return;
            }
        }
        ++i;
    }
}

void MultilanguageManager::keepLanguageLoaded() {
    // With no texts loaded there is nothing to check against, so the stored choice is kept for a
    // run in which the file can be read.
    if (data.empty() || (LANG >= 0 && LANG < languageCount())) {
        return;
    }
    engine::Log::error("MultilanguageManager: the stored language {} is not one of the {} "
                       "languages of the text file; language 0 is used",
                       LANG, languageCount());
    LANG = 0;
    engine::Engine::prefs().setInt(LANG_KEY, LANG);
}

const std::string* MultilanguageManager::notFound(const std::string& id) const {
    if (LANG < 0 || LANG >= languageCount()) {
        engine::Log::error("MultilanguageManager: no texts are loaded for language {}", LANG);
    } else {
        engine::Log::error("MultilanguageManager: language {} has no text '{}'", LANG, id);
    }
    return nullptr;
}

void MultilanguageManager::addMultilanguageText(MultilanguageText& mt) {
    const std::string* text = lookUp(mt.nameID);
    if (text == nullptr) {
        return;
    }
    // Shown before it is registered, so a component enters the list only after its id was found in
    // the current language.
    mt.updateText(*text);
    multilanguageTexts.emplace_back(&mt);
}

void MultilanguageManager::removeMultilanguageText(const MultilanguageText& mt) {
    std::erase_if(multilanguageTexts, [&mt](const engine::Ref<MultilanguageText>& registered) {
        // Entries whose component is already gone are dropped in the same pass.
        return registered.get() == &mt || !registered;
    });
}

void MultilanguageManager::changeLanguage(int lang) {
    // While no texts are loaded languageCount is 0, so any index is refused here and the stored
    // preference stays as it was.
    if (lang < 0 || lang >= languageCount()) {
        engine::Log::error("MultilanguageManager: language {} is not one of the {} languages of "
                           "the text file; the language stays {}",
                           lang, languageCount(), LANG);
        return;
    }
    engine::Engine::prefs().setInt(LANG_KEY, lang);
    // lookUp reads LANG, so it has to change before the loop fetches the new texts.
    LANG = lang;
    for (const engine::Ref<MultilanguageText>& registered : multilanguageTexts) {
        MultilanguageText* mt = registered.get();
        if (mt == nullptr) {
            continue;
        }
        const std::string* text = lookUp(mt->nameID);
        if (text == nullptr) {
            return;
        }
        mt->updateText(*text);
    }
}

void MultilanguageManager::visitLiveState(engine::LiveStateVisitor& live) const {
    Component::visitLiveState(live);
    live("language", LANG);
}

void MultilanguageManager::visitOperations(engine::OperationVisitor& ops) {
    ops("changeLanguage", [this](int lang) { changeLanguage(lang); });
}

} // namespace game
