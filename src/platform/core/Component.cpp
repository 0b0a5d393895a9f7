/*
 * Runs a component's lifecycle hooks and owns the sequences it has started. The Run methods are
 * gated by flags, so Awake and OnDestroy happen once and OnEnable and OnDisable alternate, however
 * often the node or engine asks. Sequences live in heap slots found by id, and the engine calls
 * ResumeSequences to advance them. A slot whose step is executing is marked as stopped rather than
 * erased, because its coroutine frame is still in use.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace platform {
namespace {
uint64_t nextSequenceId = 1;

// `fn` is taken by value, so it lives in the coroutine's frame until the delay has passed.
Sequence InvokeAfter(std::function<void()> fn, double delay) {
    co_await Seconds(delay);
    fn();
}
} // namespace

// The engine's walk lists hold raw component pointers; reporting the change makes them rebuild
// before they are used again.
Component::~Component() {
    if (node_) Node::StructureChanged();
}

const std::string& Component::name() const {
    static const std::string none;
    return node_ ? node_->name() : none;
}

// Keeps what follows the last "::", so "platform::AudioSource" becomes "AudioSource". If
// demangling fails, the mangled name is used. The demangled buffer comes from malloc, hence the
// free.
std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

// Enabling before Awake just records the switch, and the later RunEnable reads it. Disabling needs
// no such check, as RunDisable does nothing unless OnEnable ran.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        RunDisable();
    } else if (node_ && node_->activeInHierarchy() && awoken_) {
        RunEnable();
    }
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (enableCalled_ || !enabled_ || destroyRequested()) return;
    enableCalled_ = true;
    OnEnable();
}

void Component::RunDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    OnDisable();
}

void Component::RunStart() {
    started_ = true;
    Start();
}

// The flag is set before OnDestroy, so a nested call cannot run the hook twice. A component that
// was never awoken gets no OnDestroy.
void Component::RunDestroy() {
    RunDisable();
    StopAllSequences();
    if (destroyCalled_) return;
    destroyCalled_ = true;
    if (awoken_) OnDestroy();
    // Sequences started from OnDestroy have nothing left to run on.
    StopAllSequences();
}

// A sequence that finished in its first step is dropped before the activity check, so it logs no
// error even on an inactive node.
SequenceHandle Component::StartSequence(Sequence sequence) {
    if (sequence.Done()) return {};
    if (!node_ || !node_->activeInHierarchy() || destroyRequested()) {
        Log::Error("StartSequence: the node is inactive: " + name());
        return {};
    }
    auto slot = std::make_unique<SequenceSlot>();
    slot->id = nextSequenceId++;
    slot->sequence = std::move(sequence);
    const SequenceHandle handle{slot->id};
    sequences_.push_back(std::move(slot));
    // The flag keeps a component from being listed twice, however many sequences it starts.
    if (!sequenceListed_) {
        sequenceListed_ = true;
        Engine::Get().sequencesStarted.emplace_back(this);
    }
    return handle;
}

void Component::StopSequence(SequenceHandle handle) {
    for (auto it = sequences_.begin(); it != sequences_.end(); ++it) {
        if ((*it)->id != handle.id) continue;
        if ((*it)->running) {
            (*it)->stopped = true; // ends when it next suspends; its frame is still executing
        } else {
            sequences_.erase(it);
        }
        return;
    }
}

void Component::StopAllSequences() {
    for (auto& slot : sequences_)
        if (slot->running) slot->stopped = true;
    // Running slots stay, since erasing one would destroy a frame that is executing;
    // ResumeSequences removes them after the step.
    std::erase_if(sequences_, [](const auto& slot) { return !slot->running; });
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    return std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& slot) {
        return slot->id == handle.id && !slot->stopped && !slot->sequence.Done();
    });
}

int Component::RunningSequenceCount() const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                          [](const auto& slot) { return !slot->stopped && !slot->sequence.Done(); }));
}

SequenceHandle Component::Invoke(std::function<void()> fn, double delay) {
    return StartSequence(InvokeAfter(std::move(fn), delay));
}

void Component::ResumeSequences(bool endOfFrame) {
    // Ids, not positions: a resumed step may start or stop sequences of this component.
    std::vector<uint64_t> ids;
    ids.reserve(sequences_.size());
    for (const auto& slot : sequences_) ids.push_back(slot->id);
    for (uint64_t id : ids) {
        auto it = std::find_if(sequences_.begin(), sequences_.end(), [&](const auto& s) { return s->id == id; });
        if (it == sequences_.end()) continue;
        // The slot is heap-allocated, so this pointer survives `sequences_` growing during the
        // step. The running mark keeps the stop methods from erasing it.
        SequenceSlot* slot = it->get();
        if (slot->stopped || slot->sequence.WaitsForEndOfFrame() != endOfFrame) continue;
        if (!slot->sequence.ReadyToResume()) continue;
        slot->running = true;
        slot->sequence.Resume();
        slot->running = false;
        if (slot->stopped || slot->sequence.Done())
            std::erase_if(sequences_, [&](const auto& s) { return s.get() == slot; });
        // Deactivation inside the step stopped the rest; nothing more runs this pass.
        if (!node_->activeInHierarchy()) break;
    }
}

} // namespace platform
