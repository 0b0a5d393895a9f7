#pragma once
// Scene: a named set of root nodes. The scene manager builds a scene by calling its registered
// builder, which creates the element tree in code; one extra scene holds the nodes that survive
// scene loads.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Node.h"

namespace platform {

class Scene {
public:
    /// Engine use: an empty scene called `name` with the given build index (-1 for none).
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The registered name ("DontDestroyOnLoad" for the surviving scene).
    const std::string& name() const { return name_; }
    /// Registration order of the scene (-1 for scenes that were not registered).
    int buildIndex() const { return buildIndex_; }
    /// Creates a root node at the end of this scene's roots, active, identity geometry.
    Node& CreateRoot(std::string name);
    /// The root nodes in order (owned).
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    /// The first root named `name`, or null.
    Node* FindRoot(const std::string& name) const;

private:
    friend class Node;
    friend class Engine;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Node>> roots_;
};

} // namespace platform
