#pragma once
// Engine: owns the scenes and runs one frame in this order:
//   1. platform events (hook), after the main-thread queue is drained
//   2. input handling (hook: the EventSystem delivers pointer events)
//   3. Start() for components created before this frame that have not started
//   4. Update() in tree order
//   5. sequences waiting for the next frame, for time or for a condition resume
//   6. layout (hook), then OnRectTransformDimensionsChange for nodes whose size changed
//   7. LateUpdate() in tree order
//   8. render (hook), then sequences waiting for the end of the frame resume
//   9. deferred destruction (OnDisable/OnDestroy), then a requested scene load
// Walks use a snapshot of the tree, so creating, moving or destroying nodes from any hook is safe;
// memory is only freed at step 9. The engine is process-wide; ResetProcessState() tears it down.
// Steps 3, 4, 5 and 7 walk short lists kept beside the snapshot, in its order: the components not
// yet started, those with an Update (or LateUpdate) of their own, those running sequences; step 6
// walks the nodes only when a size may have changed. Inert nodes cost a frame nothing.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace platform {

/// How long the last frame's work took on the wall clock (the main thread's frame, not the wait
/// for the next one), and the part of it spent drawing.
struct FrameTiming {
    double seconds = 0.0;
    double renderSeconds = 0.0;
};

class Engine {
public:
    using Phase = std::function<void()>;

    /// The process-wide engine, created on first use.
    static Engine& Get();

    /// The scene manager.
    SceneManager& sceneManager() { return *scenes_; }

    /// Hook for step 1: read platform events (input state, window size, pause/focus/quit).
    void SetPlatformEventsPhase(Phase phase) { platformEvents_ = std::move(phase); }
    /// Hook for step 2: deliver pointer events.
    void SetInputPhase(Phase phase) { input_ = std::move(phase); }
    /// Hook for step 6: the layout pass (reads and clears Node::layoutDirty).
    void SetLayoutPhase(Phase phase) { layout_ = std::move(phase); }
    /// Hook for step 8: draw the frame (must not change the tree).
    void SetRenderPhase(Phase phase) { render_ = std::move(phase); }

    /// Runs one frame with the clock's own step (the fixed step, or the wall-clock time).
    void RunFrame();
    /// Runs one frame lasting `unscaledStep` seconds. Not re-entrant.
    void RunFrame(double unscaledStep);

    /// Seconds from the start of the last frame until the game needs another one by itself: 0
    /// when a component waits to start, a job was posted or a sequence waits for a frame or a
    /// condition; else the nearest timed wait; infinity when only outside events can change
    /// anything. Components that poll in Update are not seen: the loop wakes them now and then.
    double SecondsUntilFrameNeeded() const;

    /// The timing of the last frame that ran to its end.
    const FrameTiming& lastFrameTiming() const { return lastFrameTiming_; }

    /// Calls OnApplicationPause(paused) on the components of active nodes.
    void SendApplicationPause(bool paused);
    /// Calls OnApplicationFocus(focused) on the components of active nodes.
    void SendApplicationFocus(bool focused);
    /// Calls OnApplicationQuit() on the components of active nodes.
    void SendApplicationQuit();
    /// Asks the app to quit after this frame (the main loop reads quitRequested()).
    void RequestQuit() { quitRequested_ = true; }
    /// True once RequestQuit was called.
    bool quitRequested() const { return quitRequested_; }

    /// Root nodes of the active scene, then of the surviving scene, in order.
    std::vector<Node*> Roots() const;
    /// Every active node in tree order (active scene, then the surviving scene).
    std::vector<Node*> ActiveNodes() const;
    /// Tears down every scene (OnDisable/OnDestroy run), drops hooks and pending work.
    void Shutdown();

    /// Engine use: queues a detached node (or a component) for deletion at step 9.
    void QueueDestroy(std::unique_ptr<Node> node);
    void QueueDestroy(Component& component);
    /// Engine use: deletes everything queued, running OnDisable/OnDestroy first.
    void ProcessDestroyQueue();
    /// Engine use: runs OnDisable/OnDestroy over a subtree about to be deleted.
    static void TearDown(Node& node);

    /// Engine use: the DeferAwakeScope depth and the components waiting for it.
    int deferDepth = 0;
    std::vector<Ref<Component>> deferredAwake;
    /// Engine use: runs Awake/OnEnable for the deferred components still active.
    void RunDeferredAwake();
    /// Engine use: components that started a sequence while off the list of those running one.
    std::vector<Ref<Component>> sequencesStarted;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

private:
    void RunStarts();
    void RunUpdates(bool late);
    void ResumeSequences(bool endOfFrame);
    void NotifySizeChanges();
    void SetPhase(FramePhase phase) { Time::SetPhase(phase); }
    std::vector<Component*> ActiveComponents() const;

    // The active nodes and their components as of a structure revision and active scene.
    void RefreshActiveLists() const;
    // The active components running sequences, in walk order, with the newly started joined.
    const std::vector<Component*>& ComponentsWithSequences() const;

    std::unique_ptr<SceneManager> scenes_;
    mutable std::vector<Node*> activeNodes_;
    mutable std::vector<Component*> activeComponents_;
    mutable uint64_t activeListsRevision_ = 0;
    mutable const Scene* activeListsScene_ = nullptr;
    mutable bool activeListsValid_ = false;
    mutable uint64_t activeListsBuild_ = 0; // grows with each rebuild; Component::walkBuild_ names one
    // Subsets of activeComponents_ in its order: not started yet, Update or LateUpdate not known to
    // be the empty default, running sequences (or stopped since the list was last pruned).
    mutable std::vector<Component*> toStart_, toUpdate_, toLateUpdate_, withSequences_;
    // The revisions a size pass last started at: sizes change only with one of them.
    uint64_t sizePassLayoutRevision_ = ~uint64_t{0};
    uint64_t sizePassStructureRevision_ = ~uint64_t{0};
    Phase platformEvents_, input_, layout_, render_;
    std::vector<std::unique_ptr<Node>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool inFrame_ = false;
    FrameTiming lastFrameTiming_;
    bool quitRequested_ = false;
};

} // namespace platform
