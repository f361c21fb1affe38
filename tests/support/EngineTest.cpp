#include "support/EngineTest.h"

#include "support/TestComponents.h"

namespace testing_support {

engine::Engine::Options EngineTest::options() {
    engine::Engine::Options options;
    options.resourceRoot = ORV_TEST_RESOURCES;
    options.seed = 1;
    return options;
}

EngineTest::EngineTest() : m_engine(options()), m_logFrom(engine::Log::nextSequence()) {
    registerTestComponents(engine::Engine::components());
}

std::vector<std::string> EngineTest::takeErrors() {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : engine::Log::linesSince(m_logFrom)) {
        if (line.level == engine::LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    m_logFrom = engine::Log::nextSequence();
    return errors;
}

} // namespace testing_support
