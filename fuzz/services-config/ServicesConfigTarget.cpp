// The services configuration that `--services` names, laid over the built-in one as the host
// reads it at start-up.
#include "engine/host/ServicesConfigFile.h"
#include "support/ScratchFolder.h"
#include "support/Target.h"

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    const ScratchFolder& folder = scratchFolder();
    folder.write("services.json", input);
    engine::readServicesConfig(ORV_FUZZ_BUILT_IN_SERVICES, folder.path() / "services.json");
}
