/*
 * Keeps the element tree: who owns each node, which nodes are effectively active, and where their
 * rectangles lie. A node sits in its parent's child list or a scene's root list, and moves by
 * being taken out of one and put into another. Activity, size and world matrix are cached with
 * revision stamps, so code that changes an input must also call StructureChanged, TransformChanged
 * or MarkLayoutDirty, or readers keep old answers. Activity changes run component callbacks, which
 * may alter the tree again, so state is rechecked around them.
 */
#include "platform/core/Node.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

namespace platform {
namespace {
// Nodes reachable through active children, in tree order, starting with `top`.
void CollectActiveSubtree(Node& top, std::vector<Node*>& out) {
    // The top node goes in whatever its own flag says, because on deactivation that flag may
    // already be false when this runs.
    out.push_back(&top);
    for (const auto& child : top.children())
        if (child->activeSelf()) CollectActiveSubtree(*child, out);
}

std::vector<Ref<Component>> ComponentsOf(const std::vector<Node*>& nodes) {
    std::vector<Ref<Component>> refs;
    for (Node* n : nodes)
        for (const auto& c : n->components()) refs.emplace_back(c.get());
    return refs;
}

float SafeDivide(float a, float b) {
    return b == 0.0f ? a : a / b;
}
} // namespace

Node::Node(std::string name) : name_(std::move(name)) {
    StructureChanged();
}

Node::~Node() {
    StructureChanged();
}

Node& Node::CreateRoot(std::string name) {
    return Engine::Get().sceneManager().ActiveScene().CreateRoot(std::move(name));
}

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    StructureChanged();
    MarkLayoutDirty();
    return ref;
}

void Node::Attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    c.node_ = this;
    c.createdFrame_ = Time::frameCount();
    components_.push_back(std::move(owned));
    StructureChanged();
    if (!activeInHierarchy()) return; // Awake waits for the first activation
    Engine& engine = Engine::Get();
    if (engine.deferDepth > 0) {
        engine.deferredAwake.emplace_back(&c);
        return;
    }
    // Awake may destroy the component or deactivate the node, so both are tested before enabling.
    Ref<Component> keep(&c);
    c.RunAwake();
    if (keep && activeInHierarchy()) c.RunEnable();
}

void Node::Destroy(Node* node) {
    if (!node || node->destroying_) return;
    node->MarkSubtreeDestroying();
    if (node->parent_) node->parent_->MarkLayoutDirty();
    auto owned = node->TakeFromOwner();
    // Ownership passes to the engine's queue, so the node has already left its sibling list while
    // the object still exists.
    if (owned) Engine::Get().QueueDestroy(std::move(owned));
}

void Node::Destroy(Component* component) {
    if (!component || component->destroyRequested()) return;
    component->MarkForDestroy();
    StructureChanged();
    Engine::Get().QueueDestroy(*component);
}

void Node::MarkSubtreeDestroying() {
    destroying_ = true;
    MarkDestroyRequested();
    StructureChanged();
    // Flagging descendants makes a later Destroy on one of them return early; otherwise it would
    // be pulled out of the doomed subtree and queued separately.
    for (const auto& child : children_) child->MarkSubtreeDestroying();
}

std::vector<std::unique_ptr<Node>>* Node::OwnerList() {
    if (parent_) return &parent_->children_;
    if (scene_) return &scene_->roots_;
    return nullptr;
}

// Clears both owner links, so the returned pointer is the only owner and the caller must store it.
// Marking the old parent's layout is also left to the caller.
std::unique_ptr<Node> Node::TakeFromOwner() {
    auto* list = OwnerList();
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& n) { return n.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    StructureChanged();
    return self;
}

void Node::PutUnder(Node* parent, Scene* home, std::unique_ptr<Node> self) {
    StructureChanged();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        parent->MarkLayoutDirty();
    } else {
        // A node moved to the top stays in the scene it belonged to.
        Scene& target = home ? *home : Engine::Get().sceneManager().ActiveScene();
        scene_ = &target;
        target.roots_.push_back(std::move(self));
    }
}

void Node::DontDestroyOnLoad() {
    Node& top = root();
    if (top.destroying_) return;
    Scene& persistent = Engine::Get().sceneManager().PersistentScene();
    if (top.scene_ == &persistent) return;
    auto owned = top.TakeFromOwner();
    if (!owned) return;
    top.scene_ = &persistent;
    persistent.roots_.push_back(std::move(owned));
    StructureChanged();
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

Node& Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        // The first child with the name wins and there is no backtracking: with two children named
        // a, of which only the second holds b, the path a/b answers null.
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Node*>(current);
}

bool Node::IsChildOf(const Node& other) const {
    // The walk starts at the node itself, so a node counts as its own child; SetParent relies on
    // this to refuse a node as its own parent.
    for (const Node* n = this; n; n = n->parent_)
        if (n == &other) return true;
    return false;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (destroying_ || (parent && parent->destroying_)) {
        Log::Error("SetParent: node is being destroyed: " + name_);
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: cannot move a node under itself: " + name_);
        return;
    }
    if (parent == parent_ && (parent || scene_)) return;
    // World values, activity and home scene are read while the old links still stand;
    // TakeFromOwner clears them.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = activeInHierarchy();
    Node* oldParent = parent_;
    Scene* home = scene();
    auto self = TakeFromOwner();
    if (!self) return;
    if (oldParent) oldParent->MarkLayoutDirty();
    PutUnder(parent, home, std::move(self));
    if (keepWorld) {
        // World scale 2 under a parent of scale 4 becomes local 0.5. Size is not compensated, so a
        // node with stretched anchors is resized by its new parent.
        const Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
        localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)};
        TransformChanged();
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    MarkLayoutDirty();
    if (wasActive != activeInHierarchy()) PropagateActivation(!wasActive);
}

int Node::GetSiblingIndex() const {
    auto* list = const_cast<Node*>(this)->OwnerList();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto* list = OwnerList();
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto begin = list->begin();
    // Rotating just the span between the two slots keeps the other siblings in order: in A B C D,
    // moving B from 1 to 3 gives A C D B, while moving D from 3 to 1 gives A D B C.
    if (from < to) std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else std::rotate(begin + to, begin + from, begin + from + 1);
    StructureChanged();
    if (parent_) parent_->MarkLayoutDirty();
}

void Node::SetAsLastSibling() {
    if (auto* list = OwnerList()) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

bool Node::activeInHierarchy() const {
    // The answer rests on activeSelf_, destroying_, the parent link and the scene link, so code
    // that alters one of these must call StructureChanged before the next read.
    if (activeStamp_ == structureRevision_) return activeCached_;
    // Asks the parent's kept answer, so after a tree change each node is worked out once rather
    // than once per descendant. The root must be active too and attached to a scene.
    bool active = activeSelf_ && !destroying_;
    if (active) active = parent_ ? parent_->activeInHierarchy() : scene_ != nullptr;
    activeCached_ = active;
    activeStamp_ = structureRevision_;
    return active;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    StructureChanged();
    MarkLayoutDirty();
    // Under an inactive parent the effective state is false before and after, so the flag changes
    // but no callback runs.
    if (was != activeInHierarchy()) PropagateActivation(!was);
}

void Node::PropagateActivation(bool nowActive) {
    std::vector<Node*> nodes;
    CollectActiveSubtree(*this, nodes);
    Engine& engine = Engine::Get();
    // The handles are gathered before the first callback, so the raw node pointers are not used
    // once callbacks can destroy things; a handle whose component has gone tests false.
    for (Ref<Component>& ref : ComponentsOf(nodes)) {
        if (!ref) continue;
        Component& c = *ref;
        const bool active = c.node_->activeInHierarchy();
        if (!nowActive) {
            // Deactivation ends the node's flows even if a later callback reactivates it.
            c.StopAllSequences();
            if (!active) c.RunDisable();
            continue;
        }
        if (!active || c.destroyRequested()) continue;
        if (!c.awoken_) {
            if (engine.deferDepth > 0) {
                engine.deferredAwake.push_back(ref);
                continue;
            }
            c.RunAwake();
        }
        if (ref && c.node_->activeInHierarchy()) c.RunEnable();
    }
}

// ----- rectangle transform -----

void Node::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    MarkLayoutDirty();
}
void Node::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    MarkLayoutDirty();
}
void Node::SetPivot(Vector2 v) {
    pivot_ = v;
    MarkLayoutDirty();
}
void Node::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = {v.x, v.y, anchoredPosition_.z};
    TransformChanged();
}
void Node::SetAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = v;
    TransformChanged();
}
void Node::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    MarkLayoutDirty();
}
void Node::SetLocalScale(Vector3 v) {
    localScale_ = v;
    TransformChanged();
}
void Node::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    TransformChanged();
}

Vector2 Node::offsetMin() const {
    // With anchored x 10, size delta 100 and pivot 0.5, the two offsets are -40 and 60.
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 Node::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void Node::SetOffsetMin(Vector2 v) {
    // Shrinks the size by the shift and moves the pivot by its share, so the opposite corner stays
    // put: from offsets -40 and 60 at pivot 0.5, setting -20 gives size 80 and position 20, and
    // the maximum is still 20 + 40 = 60.
    const Vector2 shift = v - offsetMin();
    sizeDelta_ -= shift;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(shift, Vector2{1, 1} - pivot_));
    MarkLayoutDirty();
}

void Node::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - offsetMax();
    sizeDelta_ += shift;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(shift, pivot_));
    MarkLayoutDirty();
}

Vector2 Node::parentSize() const {
    return parent_ ? parent_->rect().size() : Vector2{};
}

Vector2 Node::RectSize() const {
    // Every setter of a size, anchor or pivot marks the layout, and every move changes the tree.
    if (sizeLayoutStamp_ != layoutRevision_ || sizeStructureStamp_ != structureRevision_) {
        // The anchors claim a share of the parent and sizeDelta adjusts it: parent 800, anchors
        // 0.25 to 0.75 and delta -20 give 380. With equal anchors the delta alone is the size.
        sizeCached_ = Vector2::Scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
        sizeLayoutStamp_ = layoutRevision_;
        sizeStructureStamp_ = structureRevision_;
    }
    return sizeCached_;
}

Rect Node::rect() const {
    const Vector2 size = RectSize();
    // The local origin is the pivot: width 100 with pivot 0.25 spans -25 to 75.
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 Node::localPosition() const {
    const Rect pr = parent_ ? parent_->rect() : Rect{};
    // The result is measured from the parent's pivot: a parent 800 wide with pivot 0.5 starts at
    // -400, anchors both at 1 add 800, and an anchored x of -50 gives 350.
    const Vector2 reference = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    const Vector2 p = pr.min() + Vector2::Scale(pr.size(), reference) + anchoredPosition();
    return {p.x, p.y, anchoredPosition_.z};
}

void Node::SetLocalPosition(Vector3 p) {
    const Vector3 now = localPosition();
    // Anchored and local x and y differ by an offset that does not depend on the position, so the
    // same difference moves both; z has no anchor and is stored directly.
    anchoredPosition_ = {anchoredPosition_.x + (p.x - now.x), anchoredPosition_.y + (p.y - now.y), p.z};
    TransformChanged();
}

Affine2D Node::localMatrix() const {
    return Affine2D::TRS(localPosition().xy(), localRotation_, localScale_.xy());
}

Affine2D Node::localToWorldMatrix() const {
    // The matrix depends on moves, sizes and the tree's shape, so one stale stamp is enough to
    // rebuild it; the recursion brings the parent up to date first.
    if (worldTransformStamp_ != transformRevision_ || worldLayoutStamp_ != layoutRevision_ ||
        worldStructureStamp_ != structureRevision_) {
        worldCached_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
        worldTransformStamp_ = transformRevision_;
        worldLayoutStamp_ = layoutRevision_;
        worldStructureStamp_ = structureRevision_;
    }
    return worldCached_;
}

Vector3 Node::position() const {
    return parent_ ? parent_->TransformPoint(localPosition()) : localPosition();
}

void Node::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

float Node::rotation() const {
    // Degrees add up along the chain without wrapping: 350 under a parent at 20 reads 370.
    return localRotation_ + (parent_ ? parent_->rotation() : 0.0f);
}

void Node::SetRotation(float degrees) {
    localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.0f);
    TransformChanged();
}

Vector3 Node::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Node::TransformPoint(Vector3 local) const {
    const Vector2 p = localToWorldMatrix().MultiplyPoint(local.xy());
    // Depth adds up along the chain and ignores scale, unlike x and y.
    return {p.x, p.y, local.z + position().z};
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
    const Vector2 p = worldToLocalMatrix().MultiplyPoint(world.xy());
    return {p.x, p.y, world.z - position().z};
}

Vector2 Node::TransformVector(Vector2 local) const {
    return localToWorldMatrix().MultiplyVector(local);
}

Vector2 Node::InverseTransformVector(Vector2 world) const {
    return worldToLocalMatrix().MultiplyVector(world);
}

std::array<Vector3, 4> Node::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin()}, Vector3{r.xMin(), r.yMax()}, Vector3{r.xMax(), r.yMax()},
            Vector3{r.xMax(), r.yMin()}};
}

std::array<Vector3, 4> Node::GetWorldCorners() const {
    const Affine2D m = localToWorldMatrix();
    std::array<Vector3, 4> corners = GetLocalCorners();
    // The 2D result is widened back to three components, so z comes out 0.
    for (Vector3& c : corners) c = m.MultiplyPoint(c.xy());
    return corners;
}

Rect Node::GetWorldBounds() const {
    const auto corners = GetWorldCorners();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 Node::ScreenToLocalPoint(Vector2 screen) const {
    return InverseTransformPoint(Screen::ScreenToWorld(screen)).xy();
}

Vector2 Node::LocalToScreenPoint(Vector2 local) const {
    return Screen::WorldToScreen(TransformPoint(local).xy());
}

void Node::MarkLayoutDirty() {
    // The new revision makes cached sizes and matrices stale, while the dirty flag reaches just
    // this node and its direct parent.
    ++layoutRevision_;
    layoutDirty_ = true;
    if (parent_) parent_->layoutDirty_ = true;
}

bool Node::ConsumeSizeChange() {
    const Vector2 size = rect().size();
    // Compares with the last size reported, so a change is told once, and one undone between calls
    // is not told at all.
    if (size == lastNotifiedSize_) return false;
    lastNotifiedSize_ = size;
    return true;
}

// ----- deferred awake -----

DeferAwakeScope::DeferAwakeScope() : uncaught_(std::uncaught_exceptions()) {
    // The count of exceptions in flight, saved at entry, lets the destructor tell a failure inside
    // this scope from an unwinding already under way.
    ++Engine::Get().deferDepth;
}

// Destructors are noexcept by default, so without this an exception leaving the deferred run would
// end the process.
DeferAwakeScope::~DeferAwakeScope() noexcept(false) {
    Engine& engine = Engine::Get();
    // A nested scope just counts down, say from 2 to 1, and leaves the queue to the outermost one.
    if (--engine.deferDepth > 0) return;
    if (std::uncaught_exceptions() > uncaught_) {
        engine.deferredAwake.clear(); // a failed build: its components never wake
        return;
    }
    engine.RunDeferredAwake();
}

} // namespace platform
