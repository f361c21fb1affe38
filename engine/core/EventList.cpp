/*
 * Keeps the run-time callbacks under ids and raises the whole list, finding each scene listener's
 * component by name at the time of the call. A listener that can't be resolved is logged and
 * passed over, so one broken binding doesn't silence the rest.
 */
#include "engine/core/EventList.h"

#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

EventList::ListenerId EventList::addListener(std::function<void()> callback) {
    const ListenerId id = m_nextId++;
    m_runtime.emplace_back(id, std::move(callback));
    return id;
}

void EventList::removeListener(ListenerId id) {
    std::erase_if(m_runtime, [id](const auto& entry) { return entry.first == id; });
}

void EventList::invoke() const {
    // Listeners may change the list while it is raised; this raise calls those it had.
    const std::vector<Listener> persistent = m_persistent;
    const auto runtime = m_runtime;
    for (const Listener& listener : persistent) {
        // Looked up when its turn comes, not when the raise began, so an object gone because of an
        // earlier listener is caught here.
        GameObject* target = listener.target.get();
        if (target == nullptr) {
            Log::error("Event listener '{}.{}' has no target object", listener.componentType,
                       listener.operation);
            continue;
        }
        auto& components = target->components();
        auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) {
            return c->type().name == listener.componentType;
        });
        // With several components of that name, the first one on the object gets the call.
        if (it == components.end()) {
            Log::error("Event listener: '{}' has no component '{}'", target->name(),
                       listener.componentType);
            continue;
        }
        callOperation(**it, listener.operation, listener.argument);
    }
    for (const auto& [id, callback] : runtime) {
        callback();
    }
}

} // namespace engine
