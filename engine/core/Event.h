// A multicast event for code subscribers, raised in the order handlers were added. A handler
// is a callable, removed by the id that adding returns, or a receiver's member function,
// removed by naming the same receiver and function again (the most recent such entry goes,
// as the same pair may be added more than once). A raise calls the handlers the event held
// when the raise began: handlers added or removed while it is being raised take effect from
// the next raise.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>

namespace engine {

template <class... Args> class Event {
public:
    using HandlerId = std::uint32_t;

    HandlerId add(std::function<void(Args...)> handler) {
        const HandlerId id = m_nextId++;
        m_handlers.push_back({id, std::move(handler), {}, false});
        return id;
    }

    template <class R> HandlerId add(R* receiver, void (R::*method)(Args...)) {
        const HandlerId id =
            add([receiver, method](Args... args) { (receiver->*method)(args...); });
        m_handlers.back().key = keyOf(receiver, method);
        return id;
    }

    template <class R> void remove(R* receiver, void (R::*method)(Args...)) {
        const Key key = keyOf(receiver, method);
        for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
            if (!it->removed && it->key == key) {
                it->removed = true;
                break;
            }
        }
        compactUnlessRaising();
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
            // Called in place: handlers added meanwhile go to the back, which moves none.
            m_handlers[i].handler(args...);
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
    // A receiver and member function, as bytes: member pointers have no order or hash, but
    // two naming the same function are the same bytes.
    using Key = std::array<unsigned char, sizeof(void*) + 2 * sizeof(void*)>;

    template <class R> static Key keyOf(R* receiver, void (R::*method)(Args...)) {
        static_assert(sizeof(method) <= 2 * sizeof(void*));
        Key key{};
        const void* object = receiver;
        std::memcpy(key.data(), &object, sizeof(object));
        std::memcpy(key.data() + sizeof(object), &method, sizeof(method));
        return key;
    }

    struct Entry {
        HandlerId id;
        std::function<void(Args...)> handler;
        Key key;
        bool removed;
    };

    void compactUnlessRaising() {
        if (m_raising == 0) {
            std::erase_if(m_handlers, [](const Entry& e) { return e.removed; });
        }
    }

    // A deque, so that handlers added during a raise leave the one running where it is.
    std::deque<Entry> m_handlers;
    HandlerId m_nextId = 1;
    int m_raising = 0;
};

} // namespace engine
