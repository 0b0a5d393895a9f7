/*
 * Keeps the registered scene builders and switches between scenes. LoadScene only records a name
 * in pending_; ProcessPendingLoad later passes its entry to DoLoad, which LoadSceneImmediate calls
 * directly. DoLoad installs an empty active scene, tears down the old one, runs the builder and
 * then fires sceneLoaded. Loads leave the persistent scene alone; Clear empties it.
 */
#include "platform/core/SceneManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
const char* const kPersistentSceneName = "DontDestroyOnLoad";

// Runs OnDisable/OnDestroy over every root of `scene`, then deletes them.
} // namespace

void SceneManager::TearDownScene(Scene& scene) {
    // Moved out first: callbacks during teardown may add roots to the scene.
    std::vector<std::unique_ptr<Node>> roots = std::move(scene.roots_);
    scene.roots_.clear();
    Node::StructureChanged();
    // All roots are marked before the first one is torn down, so no callback runs while a later
    // root is still unmarked.
    for (auto& root : roots) root->MarkSubtreeDestroying();
    for (auto& root : roots) Engine::TearDown(*root);
    roots.clear();
}

SceneManager::SceneManager()
        : active_(std::make_unique<Scene>("", -1)), persistent_(std::make_unique<Scene>(kPersistentSceneName, -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
    for (auto& e : entries_)
        if (e.name == name) {
            // Replaced in place, so the scene keeps its build index.
            e.builder = std::move(builder);
            return;
        }
    entries_.push_back({std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::HasScene(std::string_view name) const {
    return FindEntry(name) != nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!FindEntry(name)) {
        Log::Error("LoadScene: unknown scene \"" + std::string(name) + "\"");
        return;
    }
    // A later request overwrites an earlier one that is still waiting.
    pending_ = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = entries_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        Log::Error("LoadScene: unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    // A queued load would otherwise replace this scene at the next ProcessPendingLoad.
    pending_.clear();
    DoLoad(*entry);
    return true;
}

const std::string& SceneManager::ActiveSceneName() const {
    return active_->name();
}

void SceneManager::ProcessPendingLoad() {
    if (pending_.empty()) return;
    // Emptied before loading, so a LoadScene call made during DoLoad stays queued for the next
    // ProcessPendingLoad.
    const std::string name = std::exchange(pending_, {});
    if (const Entry* entry = FindEntry(name)) DoLoad(*entry);
}

void SceneManager::DoLoad(const Entry& entry) {
    // Copies: a builder may re-register scenes while it runs.
    const std::string name = entry.name;
    const Builder builder = entry.builder;
    // The position in entries_ is the build index. It is worked out before any callback can grow
    // the vector and leave `entry` dangling.
    const int index = static_cast<int>(&entry - entries_.data());
    // Swapped before teardown, so callbacks of the old scene already find the new one active.
    std::unique_ptr<Scene> old = std::exchange(active_, std::make_unique<Scene>(name, index));
    TearDownScene(*old);
    {
        DeferAwakeScope scope;
        if (builder) builder(*active_);
    }
    sceneLoaded.Invoke(name);
}

void SceneManager::Clear() {
    pending_.clear();
    // Repeated: a teardown callback may create nodes in a scene already emptied.
    for (int pass = 0; pass < 4 && (!active_->roots_.empty() || !persistent_->roots_.empty()); ++pass) {
        TearDownScene(*active_);
        TearDownScene(*persistent_);
    }
    active_ = std::make_unique<Scene>("", -1);
    persistent_ = std::make_unique<Scene>(kPersistentSceneName, -1);
    entries_.clear();
    sceneLoaded.Clear();
}

} // namespace platform
