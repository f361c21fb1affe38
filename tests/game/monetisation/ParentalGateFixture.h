// A parental gate on a running engine, with English and Spanish number words, a key sound,
// four text fields (three for the question) and listeners that count unlocks and closes.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisationTest.h"
#include "game/monetisation/ParentalControl.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace gate_testing {

constexpr const char* kStrings = R"({"name": "strings", "laguages": [
    {"language": "English", "stringsGroups": [{"nameID": "numbers", "strings":
        ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight"]}]},
    {"language": "Español", "stringsGroups": [{"nameID": "numbers", "strings":
        ["cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho"]}]}]})";

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kYellow{1, 0xD8 / 255.0f, 0x3A / 255.0f, 1};

class ParentalGateFixture : public localisation_test::LocalisationTest {
protected:
    ParentalGateFixture() {
        write("Game/multilanguage-text.xml", xmlOf({"<a>en</a>", "<a>es</a>"}));
        write("Game/multilanguage-strings.json", kStrings);
        write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
        writeClip("Game/sounds/key");
        initManager();
        engine::World::LifecycleBatch batch(world());
        engine::GameObject& panel = object("Gate");
        panel.setActive(false);
        auto& source = panel.addComponent<engine::AudioSource>();
        source.clip = engine::Engine::resources().load<engine::AudioClip>("Game/sounds/key");
        source.playOnAwake = false;
        m_gate = &panel.addComponent<game::ParentalControl>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& field = object("Number" + std::to_string(i));
            field.transform().setParent(&panel.transform());
            gate().modalLockPassTexts.emplace_back(&field.addComponent<engine::ui::Text>());
        }
        gate().addCompleteCallback([this] { ++m_unlocks; });
        gate().addCloseCallback([this] { ++m_closes; });
    }

    game::ParentalControl& gate() { return *m_gate; }
    engine::ui::Text& text(int i) {
        return *gate().modalLockPassTexts[static_cast<std::size_t>(i)];
    }
    bool shown() { return gate().gameObject().activeSelf(); }

    // Opens the gate, then makes `question` its question by moving those numbers to the
    // front of the order the opening drew.
    void openWith(const std::array<int, 3>& question) {
        gate().openUnlockPanel();
        std::vector<int>& order = gate().passBlockPanel;
        for (std::size_t i = 0; i < question.size(); ++i) {
            std::iter_swap(order.begin() + static_cast<std::ptrdiff_t>(i),
                           std::find(order.begin(), order.end(), question[i]));
        }
        gate().updateQuestionBlockModal(order);
    }
    // Presses the keys one by one; the 1-based number of the key at which the unlock and the
    // close listener first fired (0: never).
    struct Fired {
        int unlockAt = 0;
        int closeAt = 0;
    };
    Fired press(const std::vector<int>& keys) {
        Fired fired;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int unlocks = m_unlocks;
            const int closes = m_closes;
            gate().pressKeyUnlockPanel(keys[i]);
            if (fired.unlockAt == 0 && m_unlocks > unlocks) {
                fired.unlockAt = static_cast<int>(i) + 1;
            }
            if (fired.closeAt == 0 && m_closes > closes) {
                fired.closeAt = static_cast<int>(i) + 1;
            }
        }
        return fired;
    }
    std::vector<bool> yellow() {
        std::vector<bool> lit;
        for (int i = 0; i < 3; ++i) {
            lit.push_back(text(i).color == kYellow);
            EXPECT_TRUE(text(i).color == kYellow || text(i).color == kWhite) << "field " << i;
        }
        return lit;
    }

    int m_unlocks = 0;
    int m_closes = 0;

private:
    game::ParentalControl* m_gate = nullptr;
};

} // namespace gate_testing
