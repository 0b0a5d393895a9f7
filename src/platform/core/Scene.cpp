/*
 * Owns a scene's root nodes and finds them by name with a linear search.
 */
#include "platform/core/Scene.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

Node& Scene::CreateRoot(std::string name) {
    auto node = std::make_unique<Node>(std::move(name));
    // Taken before the move; the node keeps its heap address when roots_ grows.
    Node& ref = *node;
    node->scene_ = this;
    roots_.push_back(std::move(node));
    Node::StructureChanged();
    return ref;
}

Node* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : roots_)
        if (root->name() == name) return root.get();
    return nullptr;
}

} // namespace platform
