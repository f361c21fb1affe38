// Decides which language the app speaks and holds the texts of the XML text file, one table per
// language. The language is chosen once, at the first start, from the device's language and
// kept in the stored preferences; the text components registered here are rewritten whenever
// it changes. One manager lives for the whole run: the first one made, by a scene or by Init.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class MultilanguageText;

class MultilanguageManager : public engine::Component {
public:
    using TextTable = std::unordered_map<std::string, std::string>;

    static constexpr int ENG = 0;
    static constexpr int SPA = 1;
    static constexpr int POR = 2;
    // langs[i] is the device language that selects language i; langs[0] is never compared, as
    // language 0 is what every other device language gets.
    std::vector<engine::SystemLanguage> langs;
    static inline const std::vector<engine::SystemLanguage> DEFAULT_LANGS{
        engine::SystemLanguage::English, engine::SystemLanguage::Spanish};
    static constexpr std::string_view DEFAULT_MODEL_PATH = "Model/multilanguage-text.xml";
    static constexpr std::string_view DEFAULT_GAME_PATH = "Game/multilanguage-text.xml";
    static constexpr std::string_view LANG_KEY = "LENGUAGE";
    // In the order they registered.
    std::vector<engine::Ref<MultilanguageText>> multilanguageTexts;
    // data[i] maps a text id to its text in language i.
    std::vector<TextTable> data;

    static inline engine::Ref<MultilanguageManager> instance;
    // Set by the first Init of a run; the end of the run (the manager's destruction) clears it,
    // so that a new engine in the same process sets its own manager up.
    static inline bool initFlag = false;

    // Sets the manager up once: a later call changes nothing. Without a list, DEFAULT_LANGS.
    static void Init(std::optional<std::vector<engine::SystemLanguage>> list = std::nullopt);
    void loadLenguagePreference();
    void loadData();

    // Shows mt's text in the current language, then registers it; a text id the language
    // lacks is logged and leaves mt as it was, unregistered.
    void addMultilanguageText(MultilanguageText& mt);
    void removeMultilanguageText(const MultilanguageText& mt);
    // Stores and applies language `lang`, rewriting the registered texts in order; the rewrite
    // stops, logged, at the first whose id the language lacks. An index outside the loaded
    // languages is refused, logged, and nothing changes.
    void changeLanguage(int lang);
    int language() const { return LANG; }
    // How many languages the text file holds.
    int languageCount() const { return static_cast<int>(data.size()); }
    // The text of `id` in the current language, unchanged ("\n" pairs stay as written); none,
    // logged, when the language has no such id.
    std::optional<std::string_view> getText(const std::string& id) const {
        const std::string* text = lookUp(id);
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    }

    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    // The stored language, when the text file has fewer languages, is not one of them.
    void keepLanguageLoaded();
    // In the header, so that a lookup costs the table's find and no call around it.
    const std::string* lookUp(const std::string& id) const {
        if (LANG >= 0 && LANG < languageCount()) [[likely]] {
            const TextTable& table = data[static_cast<std::size_t>(LANG)];
            if (const auto found = table.find(id); found != table.end()) [[likely]] {
                return &found->second;
            }
        }
        return notFound(id);
    }
    // Logs why `id` has no text in the current language; nullptr.
    const std::string* notFound(const std::string& id) const;

    int LANG = 0;
};

} // namespace game
