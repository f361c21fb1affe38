// Small components the engine tests build scenes from.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldRef.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace testing_support {

// Writes each lifecycle call, as "<name>.<step>", to a journal the test reads.
class Recorder : public engine::Behaviour {
public:
    static inline std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    // Runs inside update, for tests that change things mid-frame.
    std::function<void(Recorder&)> onUpdate;

    void visitFields(engine::FieldVisitor& fields) override { fields("label", label); }

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        note("update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* step) {
        if (journal != nullptr) {
            journal->push_back(label + "." + step);
        }
    }
};

// Overrides nothing per frame.
class Idle : public engine::Behaviour {};

enum class Mood { Calm = 0, Happy = 1, Grumpy = 5 };

} // namespace testing_support

template <> struct engine::EnumInfo<testing_support::Mood> {
    static constexpr EnumMember members[] = {{"Calm", 0}, {"Happy", 1}, {"Grumpy", 5}};
};

namespace testing_support {

// One field of every kind a scene file can set, and operations for event lists.
class Everything : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string title;
    engine::Vec2 offset{0, 0};
    engine::Vec3 target{0, 0, 0};
    engine::Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    std::array<float, 3> weights{0, 0, 0};
    std::vector<engine::Ref<engine::Transform>> spots;
    engine::Ref<engine::GameObject> buddy;
    engine::Ref<Everything> other;
    engine::EventList onPoke;

    std::vector<std::string> calls;

    void visitFields(engine::FieldVisitor& fields) override {
        fields("flag", flag);
        fields("count", count);
        fields("speed", speed);
        fields("title", title);
        fields("offset", offset);
        fields("target", target);
        fields("tint", tint);
        fields("mood", mood);
        fields("numbers", numbers);
        fields("weights", weights);
        fields("spots", spots);
        fields("buddy", buddy);
        fields("other", other);
        fields("onPoke", onPoke);
    }

    void visitOperations(engine::OperationVisitor& ops) override {
        ops("Poke", [this] { calls.push_back("Poke"); });
        ops("Add", [this](int n) { calls.push_back("Add " + std::to_string(n)); });
        ops("Scale", [this](float f) { calls.push_back("Scale " + std::to_string(f)); });
        ops("Say", [this](const std::string& s) { calls.push_back("Say " + s); });
        ops("Switch", [this](bool on) { calls.push_back(on ? "Switch on" : "Switch off"); });
        // Does its work and logs an error about it, as an operation given a bad value does.
        ops("Grumble", [this](const std::string& about) {
            calls.push_back("Grumble " + about);
            engine::Log::error("Everything cannot stand {}", about);
        });
    }
};

// Requires an Everything on its object.
class Needy : public engine::Behaviour {
public:
    using RequiredComponents = std::tuple<Everything>;
};

void registerTestComponents(engine::ComponentRegistry& registry);

} // namespace testing_support
