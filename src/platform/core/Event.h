#pragma once
// Event<Args...>: a list of handlers invoked in subscription order. Subscribe returns a
// Subscription that unsubscribes when destroyed, so a component that keeps its subscriptions as
// members is unsubscribed automatically. Handlers may subscribe or unsubscribe (themselves or
// others) while the event is being invoked; a handler removed during an invocation is not called
// afterwards, one added during it is first called on the next invocation.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// Owns one registration with an event; move-only. Destroying or resetting it unsubscribes.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Unsubscribes now (a no-op when already empty).
    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, {})();
    }
    /// True while registered.
    explicit operator bool() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Registers `handler`; it stays registered while the returned Subscription lives.
    /// The event may be destroyed before the subscription; unsubscribing then does nothing.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = ++state_->nextId;
        state_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    /// Calls every handler registered before this call and still registered when its turn comes.
    void Invoke(Args... args) {
        auto keep = state_;
        const auto snapshot = keep->entries;
        for (const auto& entry : snapshot) {
            if (!keep->Contains(entry.id)) continue;
            auto handler = entry.handler; // survives the handler unsubscribing itself
            (*handler)(args...);
        }
    }

    /// Number of registered handlers.
    std::size_t Count() const { return state_->entries.size(); }
    /// Drops every registration (their Subscriptions become no-ops).
    void Clear() { state_->entries.clear(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        uint64_t nextId = 0;
        std::vector<Entry> entries;
        bool Contains(uint64_t id) const {
            for (const auto& e : entries)
                if (e.id == id) return true;
            return false;
        }
        void Remove(uint64_t id) {
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->id == id) {
                    entries.erase(it);
                    return;
                }
        }
    };
    std::shared_ptr<State> state_;
};

} // namespace platform
