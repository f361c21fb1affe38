// Scene field values as JSON for the automation driver's answers, written as a scene file
// would write them: vectors and colours as arrays, enumerations by member name, references
// as object paths, assets as resource paths, event lists as their listeners.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

struct FieldRef;

nlohmann::ordered_json fieldToJson(const FieldRef& field);
// The shortest decimal that reads back as the same float, so 0.1f answers 0.1.
double tidyNumber(float value);

} // namespace engine
