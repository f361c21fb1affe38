#include "support/EngineTest.h"

#include "support/Logged.h"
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
    std::vector<std::string> errors = logged(engine::LogLevel::Error, m_logFrom);
    m_logFrom = engine::Log::nextSequence();
    return errors;
}

} // namespace testing_support
