#pragma once
// Ref<T>: a non-owning handle to a Node or Component. It tests false once its target has been
// destroyed (deleted at the frame's destruction step, or torn down with its scene), so code may
// keep references across frames and check them, as in "if it still has a dock".

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

template <typename T> class Ref {
public:
    /// An empty reference (tests false).
    Ref() = default;
    /// An empty reference (tests false).
    Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor): implicit by design
    /// Refers to `target` (null gives an empty reference).
    Ref(T* target) : ptr_(target) { // NOLINT(google-explicit-constructor): implicit by design
        if (target) life_ = static_cast<const Object*>(target)->lifeToken();
    }
    /// Refers to `target`.
    Ref(T& target) : Ref(&target) {} // NOLINT(google-explicit-constructor): implicit by design
    /// Converts from a reference to a derived type.
    template <typename U>
    // NOLINTNEXTLINE(google-explicit-constructor): implicit by design
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when empty or destroyed.
    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    /// True while the target exists.
    explicit operator bool() const { return Get() != nullptr; }
    /// Member access; the target must exist.
    T* operator->() const {
        assert(Get() && "Ref: target destroyed or empty");
        return Get();
    }
    /// Dereference; the target must exist.
    T& operator*() const {
        assert(Get() && "Ref: target destroyed or empty");
        return *Get();
    }
    /// Forgets the target.
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    /// A reference to the same target as U when it is one (dynamic_cast), else empty.
    template <typename U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    /// Two references are equal when they point to the same live target (or both to none).
    template <typename U> bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

} // namespace platform
