/*
 * Names each fetch status as text, with "?" for a value outside the enumerators, which a cast
 * could produce.
 */
#include "engine/platform/RemoteConfig.h"

namespace engine::platform {

const char* toString(FetchStatus status) {
    switch (status) {
    case FetchStatus::NoFetchYet:
        return "NoFetchYet";
    case FetchStatus::Pending:
        return "Pending";
    case FetchStatus::Success:
        return "Success";
    case FetchStatus::Failure:
        return "Failure";
    }
    return "?";
}

} // namespace engine::platform
