#pragma once
// SceneManager: scenes registered by name with a builder, loaded at the end of the frame (step 9).
// Loading tears down every node of the current scene except those marked DontDestroyOnLoad, then
// builds the new scene inside a DeferAwakeScope.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace platform {

class SceneManager {
public:
    /// Builds a scene's tree in code; called with the fresh, active scene.
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Registers (or replaces) the scene `name`; its build index is its registration order.
    void Register(std::string name, Builder builder);
    /// True when `name` is registered.
    bool HasScene(std::string_view name) const;
    /// Asks for `name` to be loaded at the end of this frame; the last request of a frame wins.
    /// An unknown name logs "LoadScene: unknown scene \"<name>\"" and keeps the current scene.
    void LoadScene(std::string_view name);
    /// LoadScene by build index; an index out of range logs an error and is ignored.
    void LoadScene(int buildIndex);
    /// Loads `name` now. Only outside a frame (start-up, tests); answers false for unknown names.
    bool LoadSceneImmediate(std::string_view name);
    /// True while a load request waits for the end of the frame.
    bool loadPending() const { return !pending_.empty(); }

    /// The name of the active scene ("" before the first load).
    const std::string& ActiveSceneName() const;
    /// The active scene (an empty unnamed scene before the first load).
    Scene& ActiveScene() { return *active_; }
    /// The scene holding nodes that survive loads.
    Scene& PersistentScene() { return *persistent_; }
    /// Raised with the scene's name after a scene was built and its components awoken.
    Event<const std::string&> sceneLoaded;

    /// Engine use: performs the pending load, if any (frame step 9).
    void ProcessPendingLoad();
    /// Engine use: tears down every scene (callbacks run) and forgets registrations.
    void Clear();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    const Entry* FindEntry(std::string_view name) const;
    void DoLoad(const Entry& entry);
    static void TearDownScene(Scene& scene);

    std::vector<Entry> entries_;
    std::string pending_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
};

} // namespace platform
