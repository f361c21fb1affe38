/*
 * Starts an engine with a fixed seed and reads the log from a moving mark.
 */
#include "support/EngineTest.h"

#include "support/Logged.h"
#include "support/TestComponents.h"

namespace testing_support {

engine::Engine::Options EngineTest::options(std::filesystem::path resourceRoot) {
    engine::Engine::Options options;
    options.resourceRoot = std::move(resourceRoot);
    options.seed = 1;
    return options;
}

EngineTest::EngineTest() : EngineTest(ORV_TEST_RESOURCES) {}

// The mark is taken after the engine is built, so errors logged during its construction are not
// reported by takeErrors.
EngineTest::EngineTest(const std::filesystem::path& resourceRoot)
    : m_engine(options(resourceRoot)), m_logFrom(engine::Log::nextSequence()) {
    registerTestComponents(engine::Engine::components());
}

std::vector<std::string> EngineTest::takeErrors() {
    std::vector<std::string> errors = logged(engine::LogLevel::Error, m_logFrom);
    m_logFrom = engine::Log::nextSequence();
    return errors;
}

} // namespace testing_support
