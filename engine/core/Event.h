// A multicast event for code subscribers: handlers are added and removed by the id that
// adding returns, and raised in the order they were added. A raise calls the handlers the
// event held when the raise began: handlers added or removed while it is being raised take
// effect from the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using HandlerId = std::uint32_t;

    HandlerId add(std::function<void(Args...)> handler) {
        const HandlerId id = m_nextId++;
        m_handlers.push_back({id, std::move(handler), false});
        return id;
    }

    void remove(HandlerId id) {
        for (Entry& entry : m_handlers) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
        compactUnlessRaising();
    }

    void removeAll() {
        for (Entry& entry : m_handlers) {
            entry.removed = true;
        }
        compactUnlessRaising();
    }

    void operator()(Args... args) {
        ++m_raising;
        const std::size_t count = m_handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied: the handler may add handlers and so move the vector.
            auto handler = m_handlers[i].handler;
            handler(args...);
        }
        --m_raising;
        compactUnlessRaising();
    }

    bool empty() const {
        for (const Entry& entry : m_handlers) {
            if (!entry.removed) {
                return false;
            }
        }
        return true;
    }

private:
    struct Entry {
        HandlerId id;
        std::function<void(Args...)> handler;
        bool removed;
    };

    void compactUnlessRaising() {
        if (m_raising == 0) {
            std::erase_if(m_handlers, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> m_handlers;
    HandlerId m_nextId = 1;
    int m_raising = 0;
};

} // namespace engine
