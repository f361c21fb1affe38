// A designer-bound list of parameterless listeners: operations of components on scene
// objects, set in the scene file, and callbacks that game code adds at run time. Raised in
// order: the scene's listeners first, then the run-time ones.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/OperationArgument.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class EventList {
public:
    struct Listener {
        Ref<GameObject> target;
        std::string componentType;
        std::string operation;
        OperationArgument argument;
    };
    using ListenerId = std::uint32_t;

    void addPersistentListener(Listener listener) { m_persistent.push_back(std::move(listener)); }
    const std::vector<Listener>& persistentListeners() const { return m_persistent; }
    std::vector<Listener>& persistentListeners() { return m_persistent; }

    ListenerId addListener(std::function<void()> callback);
    void removeListener(ListenerId id);
    // Only the run-time listeners; the scene's stay.
    void removeAllListeners() { m_runtime.clear(); }

    // A listener whose object is gone, or whose component or operation is missing, is
    // skipped with an error; the others still run.
    void invoke() const;

private:
    std::vector<Listener> m_persistent;
    std::vector<std::pair<ListenerId, std::function<void()>>> m_runtime;
    ListenerId m_nextId = 1;
};

} // namespace engine
