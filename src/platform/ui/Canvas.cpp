#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace platform {

bool Canvas::isRootCanvas() const {
    const Node* p = node().parent();
    return !p || !FindCanvas(*p);
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = FindRootCanvas(node());
    return root ? *root : *this;
}

float Canvas::scaleFactor() const {
    const Canvas* root = FindRootCanvas(node());
    if (!root) root = this;
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

bool Canvas::drawsSeparately() const {
    return isRootCanvas() || overrideSorting;
}

Canvas* Canvas::FindCanvas(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Canvas* Canvas::FindRootCanvas(const Node& node) {
    Canvas* found = nullptr;
    for (const Node* n = &node; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

namespace {

// The canvases on active nodes, in tree order, found again only when the tree changed (a
// deletion changes it too, so the pointers are alive while the revision holds).
const std::vector<Canvas*>& ActiveCanvases() {
    static std::vector<Canvas*> canvases;
    static uint64_t revision = 0;
    static const void* scene = nullptr;
    static bool valid = false;
    const void* activeScene = &Engine::Get().sceneManager().ActiveScene();
    if (valid && revision == Node::StructureRevision() && scene == activeScene) return canvases;
    canvases.clear();
    for (Node* n : Engine::Get().ActiveNodes())
        for (const auto& comp : n->components())
            if (auto* c = comp->As<Canvas>()) canvases.push_back(c);
    revision = Node::StructureRevision();
    scene = activeScene;
    valid = true;
    return canvases;
}

} // namespace

std::vector<Canvas*> Canvas::CanvasesInDrawOrder() {
    std::vector<Canvas*> list;
    for (Canvas* c : ActiveCanvases())
        if (c->isActiveAndEnabled() && c->drawsSeparately()) list.push_back(c);
    // Stable: equal orders keep tree order.
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return list;
}

void Canvas::UpdateRootCanvases() {
    // A copy: fitting a canvas may change the tree.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the point
    const std::vector<Canvas*> canvases = ActiveCanvases();
    const Node* last = nullptr;
    for (Canvas* c : canvases) {
        if (&c->node() == last) continue; // the first canvas of each node, as GetComponent finds
        last = &c->node();
        if (c->node().GetComponent<Canvas>() == c && c->isActiveAndEnabled() && c->isRootCanvas()) c->FitToScreen();
    }
}

void Canvas::Awake() {
    if (isRootCanvas()) FitToScreen();
}

void Canvas::FitToScreen() {
    Node& n = node();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float s = scaleFactor();
    const Vector2 size{w / s, h / s};
    // A root canvas may sit under a plain node; keep its rect independent of the parent.
    if (n.anchorMin() != n.anchorMax()) {
        n.SetAnchorMin({0.5f, 0.5f});
        n.SetAnchorMax({0.5f, 0.5f});
    }
    if (n.pivot() != Vector2{0.5f, 0.5f}) n.SetPivot({0.5f, 0.5f});
    if (n.sizeDelta() != size) n.SetSizeDelta(size);
    if (n.localScale() != Vector3{s, s, 1.0f}) n.SetLocalScale({s, s, 1.0f});
    if (n.localRotation() != 0.0f) n.SetLocalRotation(0.0f);
    n.SetPosition({w * 0.5f, h * 0.5f, 0.0f});
}

} // namespace platform
