#pragma once
// Component: a piece of behaviour attached to a Node. The engine calls its lifecycle hooks in the
// frame order below; a Node owns its components.
//
// Lifecycle:
// - Awake() then OnEnable() at creation when the node is active in the hierarchy (otherwise when
//   it first becomes active; OnEnable only while `enabled`). Inside a DeferAwakeScope (scene
//   building) both wait until the scope ends, so builders may set fields first.
// - Start() once, before the first Update; a component created during a frame starts next frame.
// - Update() every frame (step 4) and LateUpdate() after layout (step 7), in tree order, while
//   enabled, started and active in the hierarchy.
// - OnDisable() when disabled or deactivated; OnDisable() and OnDestroy() at the frame's
//   destruction step after Node::Destroy (only for components that were awoken).
// - Deactivating the node stops the component's sequences; disabling it (`SetEnabled(false)`)
//   does not.

#include <functional>
#include <string>
#include <vector>
#include <memory>

#include "platform/core/ComponentTypeId.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {

class Node;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The node this component is attached to; valid from Awake on.
    Node& node() const { return *node_; }
    /// The node's name.
    const std::string& name() const override;
    /// The component's type name without namespaces (for the automation channel's dumps).
    std::string TypeName() const;

    /// Whether the component takes part in Update/LateUpdate (its own switch).
    bool enabled() const { return enabled_; }
    /// Switches the component; calls OnEnable/OnDisable when that changes its effective state.
    void SetEnabled(bool enabled);
    /// enabled and the node active in the hierarchy (and not being destroyed).
    bool isActiveAndEnabled() const;

    /// Takes ownership of a running sequence (its first step has already run) and keeps resuming
    /// it. A finished sequence, or one on an inactive node, is dropped and answers an empty handle.
    SequenceHandle StartSequence(Sequence sequence);
    /// Ends one sequence of this component (its frame and locals are destroyed); unknown or
    /// finished handles are ignored. A sequence may stop itself; it ends when it next suspends.
    void StopSequence(SequenceHandle handle);
    /// Ends every sequence of this component.
    void StopAllSequences();
    /// True while the sequence is owned and not finished.
    bool IsSequenceRunning(SequenceHandle handle) const;
    /// Number of running sequences.
    int RunningSequenceCount() const;
    /// Calls `fn` once `delay` seconds of scaled time have passed (a one-line sequence).
    SequenceHandle Invoke(std::function<void()> fn, double delay);

    /// Shortcut for node().GetComponent<T>().
    template <typename T> T* GetComponent() const;
    /// This component as a T when it is one (or derives from it), else null: what dynamic_cast
    /// answers, found once per pair of types and then read from a table.
    template <typename T> T* As() { return ComponentTypeId::Cast<T>(this, typeId_); }
    template <typename T> const T* As() const {
        return ComponentTypeId::Cast<const T>(const_cast<Component*>(this), typeId_);
    }

    /// Hook: when the game pauses (true) or resumes (false). Sent to components of active nodes.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    /// Hook: when the game gains (true) or loses (false) focus.
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    /// Hook: when the game quits, before the tree is torn down.
    virtual void OnApplicationQuit() {}
    /// Hook: after the layout pass, when the node's rect size changed since the last notification.
    virtual void OnRectTransformDimensionsChange() {}

protected:
    /// At creation (or first activation), before OnEnable.
    virtual void Awake() {}
    /// Whenever the component becomes enabled and active.
    virtual void OnEnable() {}
    /// Once, before the first Update.
    virtual void Start() {}
    /// Every frame, step 4. This default tells the engine the component has none, so the frame
    /// loop stops calling it.
    virtual void Update() { noUpdate_ = true; }
    /// Every frame, after layout (step 7). The default, like Update's, is called once.
    virtual void LateUpdate() { noLateUpdate_ = true; }
    /// Whenever the component stops being enabled and active.
    virtual void OnDisable() {}
    /// Once, at the destruction step.
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Engine;
    struct SequenceSlot {
        uint64_t id = 0;
        Sequence sequence;
        bool running = false;
        bool stopped = false;
    };

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();
    void ResumeSequences(bool endOfFrame);
    void MarkForDestroy() { MarkDestroyRequested(); }

    Node* node_ = nullptr;
    int typeId_ = 0; ///< ComponentTypeId of the concrete type, set by Node::AddComponent
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false; ///< OnEnable was the last of OnEnable/OnDisable to run
    bool started_ = false;
    bool destroyCalled_ = false;
    uint64_t createdFrame_ = 0;
    std::vector<std::unique_ptr<SequenceSlot>> sequences_;
    // What the engine's per-frame lists know of this component: its Update or LateUpdate is the
    // empty default; it is on (or waiting to join) the list of components with sequences; its
    // place in the walk of the active tree, valid while walkBuild_ matches the engine's.
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool sequenceListed_ = false;
    uint64_t walkBuild_ = 0;
    std::size_t walkIndex_ = 0;
};

} // namespace platform

// Node defines the template members above.
#include "platform/core/Node.h"
