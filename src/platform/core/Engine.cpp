/*
 * Drives the frame: it advances time, then runs the phases in a fixed order, from platform events
 * to destruction. The phases walk cached lists of active components, which are rebuilt when the
 * node structure or the active scene changes. Hooks may change the tree during a walk, so the
 * walks use copies and check each component again before calling it. Destroyed nodes and
 * components wait in queues until the end of the frame, which keeps the copied pointers valid
 * until then.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {
// Lists parents before their children. An inactive node cuts off its whole subtree, even children
// whose own switch is on.
void CollectActive(Node& node, std::vector<Node*>& out) {
    if (!node.activeSelf()) return;
    out.push_back(&node);
    for (const auto& child : node.children()) CollectActive(*child, out);
}

// Unlike CollectActive, this includes inactive nodes, because their components need tearing down
// too.
void CollectAll(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& child : node.children()) CollectAll(*child, out);
}

// One component's failing hook must not stop the frame for everyone else.
template <typename F> void Guarded(Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " failed in " + c.TypeName() + " on " + c.name() + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " failed in " + c.TypeName() + " on " + c.name());
    }
}

// Clears the in-frame flag and phase even when a hook throws.
struct FrameScope {
    bool& flag;
    explicit FrameScope(bool& f) : flag(f) { flag = true; }
    ~FrameScope() {
        flag = false;
        Time::SetPhase(FramePhase::Idle);
    }
};
} // namespace

Engine& Engine::Get() {
    static ProcessLocal<std::unique_ptr<Engine>> instance([](std::unique_ptr<Engine>& e) { e->Shutdown(); },
                                                          std::make_unique<Engine>());
    return **instance;
}

Engine::Engine() : scenes_(std::make_unique<SceneManager>()) {}

Engine::~Engine() = default;

void Engine::RunFrame() {
    RunFrame(Time::NextFrameStep());
}

// A hook that calls this during a frame gets an error and no nested frame. The scope is created
// after that check, so a refused call does not clear the outer frame's flag.
void Engine::RunFrame(double unscaledStep) {
    if (inFrame_) {
        Log::Error("RunFrame: already inside a frame");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    FrameScope scope(inFrame_);
    Time::BeginFrame(unscaledStep);
    SetPhase(FramePhase::PlatformEvents);
    MainThread::Drain();
    if (platformEvents_) platformEvents_();
    SetPhase(FramePhase::Input);
    if (input_) input_();
    SetPhase(FramePhase::Start);
    RunStarts();
    SetPhase(FramePhase::Update);
    RunUpdates(false);
    SetPhase(FramePhase::Sequences);
    ResumeSequences(false);
    SetPhase(FramePhase::Layout);
    if (layout_) layout_();
    NotifySizeChanges();
    SetPhase(FramePhase::LateUpdate);
    RunUpdates(true);
    SetPhase(FramePhase::Render);
    const auto renderStart = Clock::now();
    if (render_) render_();
    const auto renderEnd = Clock::now();
    SetPhase(FramePhase::EndOfFrame);
    ResumeSequences(true);
    SetPhase(FramePhase::Destruction);
    ProcessDestroyQueue();
    // The load runs between two queue passes: the first finishes off what this frame destroyed,
    // and the second handles anything the load queues, without waiting for another frame.
    scenes_->ProcessPendingLoad();
    ProcessDestroyQueue();
    lastFrameTiming_ = {std::chrono::duration<double>(Clock::now() - start).count(),
                        std::chrono::duration<double>(renderEnd - renderStart).count()};
}

// The active scene's roots come before the persistent ones, which fixes the order of updates
// between the two.
std::vector<Node*> Engine::Roots() const {
    std::vector<Node*> roots;
    for (const auto& r : scenes_->ActiveScene().roots()) roots.push_back(r.get());
    for (const auto& r : scenes_->PersistentScene().roots()) roots.push_back(r.get());
    return roots;
}

// Rebuilds the cached walk lists, or returns at once if neither the structure revision nor the
// active scene has moved. Callers that run hooks must call it again before editing a list, since
// the hooks may have changed the tree.
void Engine::RefreshActiveLists() const {
    const Scene* scene = &scenes_->ActiveScene();
    if (activeListsValid_ && activeListsRevision_ == Node::StructureRevision() && activeListsScene_ == scene) return;
    activeNodes_.clear();
    for (Node* root : Roots()) CollectActive(*root, activeNodes_);
    activeComponents_.clear();
    for (Node* n : activeNodes_)
        for (const auto& c : n->components()) activeComponents_.push_back(c.get());
    ++activeListsBuild_;
    toStart_.clear();
    toUpdate_.clear();
    toLateUpdate_.clear();
    withSequences_.clear();
    for (std::size_t i = 0; i < activeComponents_.size(); ++i) {
        Component* c = activeComponents_[i];
        // The index counts only together with the build number. A component left out of this build
        // keeps an older number, which shows that it is off the active tree.
        c->walkBuild_ = activeListsBuild_;
        c->walkIndex_ = i;
        if (!c->started_) toStart_.push_back(c);
        if (!c->noUpdate_) toUpdate_.push_back(c);
        if (!c->noLateUpdate_) toLateUpdate_.push_back(c);
        c->sequenceListed_ = !c->sequences_.empty();
        if (c->sequenceListed_) withSequences_.push_back(c);
    }
    // Everything that started a sequence is on the new list already, or off the tree.
    for (auto& ref : const_cast<Engine*>(this)->sequencesStarted)
        if (ref && ref->walkBuild_ != activeListsBuild_) ref->sequenceListed_ = false;
    const_cast<Engine*>(this)->sequencesStarted.clear();
    activeListsRevision_ = Node::StructureRevision();
    activeListsScene_ = scene;
    activeListsValid_ = true;
}

// Merges components that started sequences since the last call into the list, keeping tree order.
// With indices 2 and 9 listed and 5 newly started, the result is 2, 5, 9. Components without
// sequences drop out and have their flag cleared, so a later StartSequence lists them again.
const std::vector<Component*>& Engine::ComponentsWithSequences() const {
    RefreshActiveLists();
    auto& started = const_cast<Engine*>(this)->sequencesStarted;
    const auto done = [](Component* c) {
        if (!c->sequences_.empty()) return false;
        c->sequenceListed_ = false;
        return true;
    };
    std::erase_if(withSequences_, done);
    if (started.empty()) return withSequences_;
    for (auto& ref : started) {
        if (!ref) continue;
        if (ref->walkBuild_ == activeListsBuild_) withSequences_.push_back(ref.Get());
        else ref->sequenceListed_ = false; // off the tree: a rebuild finds it if it comes back
    }
    started.clear();
    std::sort(withSequences_.begin(), withSequences_.end(),
              [](const Component* a, const Component* b) { return a->walkIndex_ < b->walkIndex_; });
    // A newly merged component may have had its sequences stopped before this call, so the empty
    // ones are removed once more.
    std::erase_if(withSequences_, done);
    return withSequences_;
}

// Copies, as hooks may change the tree while a caller walks its list.
std::vector<Node*> Engine::ActiveNodes() const {
    RefreshActiveLists();
    return activeNodes_;
}

std::vector<Component*> Engine::ActiveComponents() const {
    RefreshActiveLists();
    return activeComponents_;
}

// Pointers in the snapshots stay valid until step 9: nothing is freed earlier in a frame.
// Each walk copies its list: a hook may change the tree, and the lists with it.
void Engine::RunStarts() {
    const uint64_t frame = Time::frameCount();
    RefreshActiveLists();
    const std::vector<Component*> list = toStart_;
    for (Component* c : list) {
        // A component created in frame 10 is passed over in frame 10 and can start in frame 11.
        // One that is disabled stays in `toStart_` and is tried again in later frames.
        if (c->started_ || !c->awoken_ || c->createdFrame_ >= frame || !c->isActiveAndEnabled()) continue;
        if (c->destroyRequested()) continue;
        Guarded(*c, "Start", [c] { c->RunStart(); });
    }
    // Start hooks may have changed the tree, so the lists are brought up to date before the
    // started components are removed.
    RefreshActiveLists();
    std::erase_if(toStart_, [](const Component* c) { return c->started_; });
}

// A component whose Update is the empty default leaves the list after that one call.
void Engine::RunUpdates(bool late) {
    RefreshActiveLists();
    const std::vector<Component*> list = late ? toLateUpdate_ : toUpdate_;
    // Set when a call shows that a component has the empty default; otherwise the cached list
    // needs no edit.
    bool learned = false;
    for (Component* c : list) {
        if (!c->started_ || c->destroyRequested() || !c->isActiveAndEnabled()) continue;
        if (late) Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        else Guarded(*c, "Update", [c] { c->Update(); });
        learned |= late ? c->noLateUpdate_ : c->noUpdate_;
    }
    if (!learned) return;
    RefreshActiveLists();
    if (late) std::erase_if(toLateUpdate_, [](const Component* c) { return c->noLateUpdate_; });
    else std::erase_if(toUpdate_, [](const Component* c) { return c->noUpdate_; });
}

// A sequence started during this walk waits at least for the next phase, so leaving its
// component to the next walk changes nothing.
void Engine::ResumeSequences(bool endOfFrame) {
    const std::vector<Component*> list = ComponentsWithSequences();
    for (Component* c : list) {
        // Checked again for each component, because an earlier sequence may have stopped,
        // destroyed or deactivated this one. The enabled switch is not consulted: sequences keep
        // running on a disabled component.
        if (c->sequences_.empty() || c->destroyRequested() || !c->node().activeInHierarchy()) continue;
        c->ResumeSequences(endOfFrame);
    }
}

void Engine::NotifySizeChanges() {
    // Every rect size is kept against these two revisions: while neither moved, none changed.
    if (sizePassLayoutRevision_ == Node::LayoutRevision() && sizePassStructureRevision_ == Node::StructureRevision())
        return;
    // Recorded before the hooks run, so a layout or structure change made by a hook differs from
    // these values and brings another pass next frame.
    sizePassLayoutRevision_ = Node::LayoutRevision();
    sizePassStructureRevision_ = Node::StructureRevision();
    for (Node* n : ActiveNodes()) {
        // The activity test comes first, so a node deactivated by an earlier hook keeps its size
        // change unconsumed.
        if (!n->activeInHierarchy() || !n->ConsumeSizeChange()) continue;
        // References rather than pointers, so a component that goes away during an earlier hook
        // reads as null and is skipped.
        std::vector<Ref<Component>> comps;
        for (const auto& c : n->components()) comps.emplace_back(c.get());
        for (auto& ref : comps)
            if (ref && ref->awoken_ && ref->isActiveAndEnabled())
                Guarded(*ref, "OnRectTransformDimensionsChange", [&] { ref->OnRectTransformDimensionsChange(); });
    }
}

double Engine::SecondsUntilFrameNeeded() const {
    if (MainThread::PendingCount() > 0) return 0.0;
    double soonest = std::numeric_limits<double>::infinity();
    RefreshActiveLists();
    for (const Component* c : toStart_)
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) return 0.0;
    for (const Component* c : ComponentsWithSequences()) {
        for (const auto& slot : c->sequences_)
            if (!slot->stopped) soonest = std::min(soonest, slot->sequence.SecondsUntilDue());
        if (soonest <= 0.0) return 0.0;
    }
    return soonest;
}

// Goes to awoken components on active nodes, including disabled ones, as the enabled switch is not
// checked.
void Engine::SendApplicationPause(bool paused) {
    for (Component* c : ActiveComponents())
        if (c->awoken_ && !c->destroyRequested())
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    for (Component* c : ActiveComponents())
        if (c->awoken_ && !c->destroyRequested())
            Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    for (Component* c : ActiveComponents())
        if (c->awoken_ && !c->destroyRequested()) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

// Takes ownership, which keeps the node alive until the queue is processed.
void Engine::QueueDestroy(std::unique_ptr<Node> node) {
    destroyQueue_.push_back(std::move(node));
}

// Holds a reference only; the node still owns the component. If the component is gone before its
// turn, the reference is null and is skipped.
void Engine::QueueDestroy(Component& component) {
    componentDestroyQueue_.emplace_back(&component);
}

void Engine::ProcessDestroyQueue() {
    // Teardown callbacks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out first, because OnDestroy may add to it while this batch is being
        // walked. Additions are picked up by the next round of the outer loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (!ref) continue;
            Component& c = *ref;
            c.RunDestroy();
            auto& list = c.node_->components_;
            // Erasing the owner frees the component, so `c` must not be used after this.
            std::erase_if(list, [&](const auto& owned) { return owned.get() == &c; });
        }
        auto nodes = std::move(destroyQueue_);
        destroyQueue_.clear();
        // The whole batch is torn down before any of its nodes is freed, so an OnDestroy can still
        // reach another node in the same batch.
        for (auto& node : nodes) TearDown(*node);
        nodes.clear();
    }
}

// Runs all the OnDisable hooks in the subtree before the first OnDestroy. RunDestroy disables
// again, which does nothing for a component already disabled.
void Engine::TearDown(Node& node) {
    std::vector<Node*> nodes;
    CollectAll(node, nodes);
    std::vector<Ref<Component>> comps;
    for (Node* n : nodes)
        for (const auto& c : n->components()) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (ref) ref->RunDisable();
    for (auto& ref : comps)
        if (ref) ref->RunDestroy();
}

// Repeats until the list is empty, since an Awake may defer more components. Entries that are
// gone, already awoken, marked for destruction or on an inactive node are dropped.
void Engine::RunDeferredAwake() {
    while (!deferredAwake.empty()) {
        auto pending = std::move(deferredAwake);
        deferredAwake.clear();
        for (auto& ref : pending) {
            if (!ref || ref->awoken_ || ref->destroyRequested() || !ref->node().activeInHierarchy()) continue;
            ref->RunAwake();
            // Awake itself may have destroyed the component or deactivated its node, so both are
            // checked again before OnEnable.
            if (ref && ref->node().activeInHierarchy()) ref->RunEnable();
        }
    }
}

// Pending awakes are dropped first, so they do not run during teardown. The queue is processed
// after the scenes are cleared, to finish what clearing them queued, and the frame callbacks are
// released after the teardown hooks have run.
void Engine::Shutdown() {
    deferredAwake.clear();
    sequencesStarted.clear();
    deferDepth = 0;
    scenes_->Clear();
    ProcessDestroyQueue();
    platformEvents_ = input_ = layout_ = render_ = nullptr;
    quitRequested_ = false;
}

} // namespace platform
