#pragma once
// Node: one element of the tree, with the rectangle-transform model of the UI. A node owns its
// children and its components; everything else holds Ref<Node>/Ref<Component>.
//
// Geometry. `anchorMin`/`anchorMax` pick a reference area inside the parent's rect (0..1 of its
// size); the node's size is that area's size plus `sizeDelta`; `pivot` (0..1 of the node's own
// size) is the point `anchoredPosition` places, relative to the anchor reference point
// lerp(anchorMin, anchorMax, pivot). A root node has no parent rect: its size is `sizeDelta` and
// its pivot sits at `anchoredPosition`. Local space has its origin at the pivot; the local-to-
// parent map is translate(localPosition) * rotate(z degrees) * scale(localScale). World space is
// window pixels, origin bottom-left, y up.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Scene;

class Node : public Object {
public:
    /// Engine use: a detached node; create nodes with AddChild or Scene::CreateRoot.
    explicit Node(std::string name);
    ~Node() override;

    /// Creates a root node in the active scene (the scene being built while a scene loads).
    static Node& CreateRoot(std::string name);
    /// Creates a child at the end of the sibling order, with identity geometry, active.
    Node& AddChild(std::string name);

    /// Detaches `node` at once (it is no longer a child and stops taking part in the frame) and
    /// deletes it, with its subtree, at the frame's destruction step. Null or repeats are ignored.
    static void Destroy(Node* node);
    /// Removes one component at the frame's destruction step (it stops taking part at once).
    static void Destroy(Component* component);
    /// Moves this node's root into the scene that survives scene loads.
    void DontDestroyOnLoad();

    const std::string& name() const override { return name_; }
    /// Renames the node.
    void SetName(std::string name) { name_ = std::move(name); }

    // ----- hierarchy -----
    /// The parent, or null for a root (or a detached node).
    Node* parent() const { return parent_; }
    /// The scene holding this node's root, or null while detached.
    Scene* scene() const;
    /// The topmost ancestor (this node for a root).
    Node& root();
    /// Number of children.
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child at `index` in sibling order; null when out of range.
    Node* GetChild(int index) const;
    /// The first direct child named `path`, or a path of names separated by '/'; null if none.
    Node* Find(std::string_view path) const;
    /// True when this node is `other` or lies below it.
    bool IsChildOf(const Node& other) const;
    /// Moves under `parent` (null: becomes a root of the scene it is in) at the end of its
    /// sibling order.
    /// With keepWorld the world position, rotation and scale stay as they were, so the node does
    /// not move; without it the local values are kept. Moving under itself or its own subtree,
    /// or moving a node being destroyed, is refused with a logged error.
    void SetParent(Node* parent, bool keepWorld = true);
    /// Index among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    /// Moves to `index` in the sibling order (clamped to the valid range).
    void SetSiblingIndex(int index);
    /// Moves to the start of the sibling order (drawn first, under its siblings).
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Moves to the end of the sibling order (drawn last, above its siblings).
    void SetAsLastSibling();

    // ----- activity -----
    /// Switches this node; deactivation runs OnDisable below it and stops its components'
    /// sequences, activation runs Awake (first time) and OnEnable below it.
    void SetActive(bool active);
    /// The node's own switch.
    bool activeSelf() const { return activeSelf_; }
    /// Active with every ancestor, attached to a scene and not being destroyed.
    bool activeInHierarchy() const;

    // ----- components -----
    /// Creates and attaches a component constructed from `args`; Awake/OnEnable run at once when
    /// the node is active (outside a DeferAwakeScope). The node owns it.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        owned->typeId_ = ComponentTypeId::Of<T>();
        Attach(std::move(owned));
        return component;
    }
    /// The first component of type T (or derived) on this node, or null.
    template <typename T> T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyRequested())
                if (T* match = ComponentTypeId::Cast<T>(c.get(), c->typeId_)) return match;
        return nullptr;
    }
    /// The first T on this node or its ancestors, nearest first; inactive nodes are skipped
    /// unless `includeInactive`.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Node* n = this; n; n = n->parent_)
            if (includeInactive || n->activeInHierarchy())
                if (T* match = n->GetComponent<T>()) return match;
        return nullptr;
    }
    /// Every T on this node and below, in tree order; inactive subtrees only with includeInactive.
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents<T>(found, includeInactive);
        return found;
    }
    /// All components of this node, in creation order (including ones awaiting destruction).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Grows whenever any node or component is created, deleted, attached, moved, reordered or
    /// switched on or off, so per-frame lists of the tree are rebuilt only when it changed.
    static uint64_t StructureRevision() { return structureRevision_; }
    /// Grows whenever any node is marked for layout (MarkLayoutDirty), so a layout pass with
    /// neither this nor StructureRevision changed since the last one has nothing to do.
    static uint64_t LayoutRevision() { return layoutRevision_; }

    // ----- rectangle transform -----
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    /// The pivot's offset from the anchor reference point (x, y).
    Vector2 anchoredPosition() const { return anchoredPosition_.xy(); }
    /// anchoredPosition with the kept z.
    Vector3 anchoredPosition3D() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector3 localScale() const { return localScale_; }
    /// Rotation about z relative to the parent, in degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    /// Sets the lower-left anchor (0..1 of the parent's rect).
    void SetAnchorMin(Vector2 v);
    /// Sets the upper-right anchor.
    void SetAnchorMax(Vector2 v);
    /// Sets the pivot (0..1 of the node's rect); the node's rect moves around the fixed position.
    void SetPivot(Vector2 v);
    /// Sets x, y of anchoredPosition, keeping z.
    void SetAnchoredPosition(Vector2 v);
    /// Sets anchoredPosition including z.
    void SetAnchoredPosition3D(Vector3 v);
    /// Sets sizeDelta.
    void SetSizeDelta(Vector2 v);
    /// Sets localScale.
    void SetLocalScale(Vector3 v);
    /// Sets the local z rotation in degrees.
    void SetLocalRotation(float degrees);
    /// Lower-left corner relative to the anchors (anchoredPosition - sizeDelta * pivot).
    Vector2 offsetMin() const;
    /// Upper-right corner relative to the anchors.
    Vector2 offsetMax() const;
    /// Moves the lower-left corner relative to the anchors, keeping the upper-right.
    void SetOffsetMin(Vector2 v);
    /// Moves the upper-right corner relative to the anchors, keeping the lower-left.
    void SetOffsetMax(Vector2 v);
    /// The node's rectangle in its local space (around the pivot).
    Rect rect() const;

    /// The pivot's position in the parent's local space (z = anchoredPosition z).
    Vector3 localPosition() const;
    /// Places the pivot at a point of the parent's local space.
    void SetLocalPosition(Vector3 p);
    /// The pivot's position in world space.
    Vector3 position() const;
    /// Places the pivot at a world point.
    void SetPosition(Vector3 p);
    /// World z rotation in degrees (sum of the chain's rotations).
    float rotation() const;
    /// Sets the local rotation so the world rotation becomes `degrees`.
    void SetRotation(float degrees);
    /// Product of the local scales up the chain (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const;

    /// Local-to-parent map.
    Affine2D localMatrix() const;
    /// Local-to-world map; kept from the last call while no node moved, resized or changed
    /// place in the tree since (a frame asks it of every drawn node, often several times).
    Affine2D localToWorldMatrix() const;
    /// World-to-local map.
    Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    /// A local point in world space (z passes through).
    Vector3 TransformPoint(Vector3 local) const;
    /// A world point in local space (z passes through).
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// A local direction in world space (no translation).
    Vector2 TransformVector(Vector2 local) const;
    /// A world direction in local space.
    Vector2 InverseTransformVector(Vector2 world) const;
    /// The rect's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The smallest world-space axis-aligned rectangle holding the rect's corners.
    Rect GetWorldBounds() const;
    /// The rect's corners in local space, same order.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The local point under a screen pixel (origin top-left).
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    /// The screen pixel (origin top-left) of a local point.
    Vector2 LocalToScreenPoint(Vector2 local) const;

    /// True when something that affects layout changed (size, anchors, children, activity) since
    /// the layout pass last cleared it.
    bool layoutDirty() const { return layoutDirty_; }
    /// Marks this node and its parent as needing layout.
    void MarkLayoutDirty();
    /// Layout use: clears the flag after laying the node out.
    void ClearLayoutDirty() { layoutDirty_ = false; }
    /// Engine use: true (once) when rect() changed size since the previous call.
    bool ConsumeSizeChange();

    /// Children in sibling order (owned).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Node> TakeFromOwner();
    std::vector<std::unique_ptr<Node>>* OwnerList();
    void PutUnder(Node* parent, Scene* home, std::unique_ptr<Node> self);
    void PropagateActivation(bool nowActive);
    void MarkSubtreeDestroying();
    Vector2 parentSize() const;
    template <typename T> void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectComponentsBelow<T>(out, includeInactive);
    }
    // The walk below a node already known to take part: a child does when its own switch is on.
    template <typename T> void CollectComponentsBelow(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : components_)
            if (!c->destroyRequested())
                if (T* match = ComponentTypeId::Cast<T>(c.get(), c->typeId_)) out.push_back(match);
        for (const auto& child : children_)
            if (includeInactive || (child->activeSelf_ && !child->destroying_))
                child->CollectComponentsBelow<T>(out, includeInactive);
    }

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr; ///< set on roots only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    static void StructureChanged() { ++structureRevision_; }
    static void TransformChanged() { ++transformRevision_; }
    static inline uint64_t structureRevision_ = 0;
    static inline uint64_t layoutRevision_ = 0;
    static inline uint64_t transformRevision_ = 0; // grows with every local position, scale or rotation set
    // localToWorldMatrix as last worked out, valid while all three revisions stay.
    mutable uint64_t worldTransformStamp_ = ~uint64_t{0};
    mutable uint64_t worldLayoutStamp_ = 0;
    mutable uint64_t worldStructureStamp_ = 0;
    mutable Affine2D worldCached_;
    // activeInHierarchy and the rect size as last worked out, valid while the revisions they
    // depend on stay (a tree walk each otherwise, for every hook and every rect).
    mutable uint64_t activeStamp_ = 0;
    mutable bool activeCached_ = false;
    mutable uint64_t sizeLayoutStamp_ = 0;
    mutable uint64_t sizeStructureStamp_ = 0;
    mutable Vector2 sizeCached_;
    Vector2 RectSize() const;

    bool activeSelf_ = true;
    bool destroying_ = false;
    bool layoutDirty_ = true;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    float localRotation_ = 0.0f;
    Vector2 lastNotifiedSize_{};
};

template <typename T> T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

/// While alive, components created (or first activated) run Awake/OnEnable only when the
/// outermost scope ends, in creation order, so a builder can wire fields and references first.
class DeferAwakeScope {
public:
    DeferAwakeScope();
    /// Runs the deferred Awake/OnEnable calls (which may throw, as scene-data errors do); when
    /// the scope ends by an exception they are dropped instead.
    ~DeferAwakeScope() noexcept(false);
    DeferAwakeScope(const DeferAwakeScope&) = delete;
    DeferAwakeScope& operator=(const DeferAwakeScope&) = delete;

private:
    int uncaught_;
};

} // namespace platform
