#pragma once
// Object: the base of everything in the element tree (nodes and components). It carries an id, a
// name and a life token that `Ref<T>` watches, so a reference tests false once its target is gone.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

/// Shared between an Object and every Ref to it; the Object flips `alive` when it is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A process-unique id, never reused.
    uint64_t id() const { return id_; }
    /// The object's name (a component answers its node's name).
    virtual const std::string& name() const = 0;
    /// True once destruction was requested (the object may still exist until the frame's
    /// destruction step; Refs keep answering true until it is really gone).
    bool destroyRequested() const { return destroyRequested_; }
    /// The token Refs watch; valid for the object's lifetime.
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    /// Marks the object as asked to be destroyed.
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    uint64_t id_;
    bool destroyRequested_ = false;
    std::shared_ptr<LifeToken> life_;
};

} // namespace platform
