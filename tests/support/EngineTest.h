// A fixture with a running engine (preferences in memory, resources from tests/fixtures) and
// a fixed frame time of 1/60 s, so that frame counts are exact.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr double kFrameTime = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    // Resources from `resourceRoot` instead.
    explicit EngineTest(const std::filesystem::path& resourceRoot);

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::runFrame(m_engine, kFrameTime);
        }
    }
    engine::World& world() { return engine::Engine::world(); }
    engine::Time& time() { return engine::Engine::time(); }
    engine::GameObject& object(std::string name = "Object") {
        return world().createObject(std::move(name));
    }

    // The error lines logged since the fixture began, or since the last call.
    std::vector<std::string> takeErrors();

private:
    static engine::Engine::Options options(std::filesystem::path resourceRoot);
    engine::Engine m_engine;
    std::uint64_t m_logFrom;
};

} // namespace testing_support
