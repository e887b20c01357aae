/*
 * Keeps the object tree: parent and child links, positions stored relative to the parent, and an
 * active flag handed down the tree. World-space values are not cached but rebuilt by climbing the
 * parent chain. A change of parent or of an object's own flag ends in a recursive pass that runs
 * component hooks through the World, so such a call can run component code before it returns.
 */
#include <algorithm>

#include "platform/engine/Assert.h"
#include "platform/engine/World.h"

namespace Engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Object::~Object() = default;

void Object::AttachComponent(Component* c, bool wantsUpdate, bool wantsStart) {
    INKDOTS_ASSERT(!destroyPending_, "Add on a destroyed object");
    // The back pointer must be set before Register, which outside a Build may run Awake and
    // OnEnable at once.
    c->object_ = this;
    components_.push_back(c);
    world_->Register(c, wantsUpdate, wantsStart);
}

Vec3 Object::WorldPosition() const {
    Vec3 p = localPosition_;
    // Each ancestor scales the result so far, then adds its own position; a local x of 2 under a
    // parent at 10 with scale 3 gives 16.
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->localPosition_ + p.Scaled(o->localScale_);
    return p;
}

Vec3 Object::WorldScale() const {
    Vec3 s = localScale_;
    for (const Object* o = parent_; o; o = o->parent_) s = s.Scaled(o->localScale_);
    return s;
}

namespace {
float SafeDiv(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}
}  // namespace

void Object::SetWorldPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    const Vec3 pp = parent_->WorldPosition();
    const Vec3 ps = parent_->WorldScale();
    // Inverts WorldPosition: world x 16 under a parent at 10 with scale 3 gives 2. An axis with
    // zero scale has no inverse and gets 0.
    localPosition_ = {SafeDiv(p.x - pp.x, ps.x), SafeDiv(p.y - pp.y, ps.y),
                      SafeDiv(p.z - pp.z, ps.z)};
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    // Has to be read before relinking, while the old parent chain still defines it.
    const Vec3 world = WorldPosition();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        world_->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world_->AddRoot(this);
    }
    if (keepWorldPosition) SetWorldPosition(world);
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::FindChild(std::string_view name) const {
    for (Object* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// Walks one name per slash; an empty path returns this object, and a missing name ends the walk
// with null.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (current && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        current = current->FindChild(head);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this object's state alone, so an unchanged result ends the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may add components or children; walk by index and re-check each step.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->destroyed_ || c->pendingCreation_) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have deactivated the object or destroyed the component, so the state is
            // read again.
            if (activeInHierarchy_ && c->enabled_ && !c->destroyed_) world_->EnableComponent(c);
        } else {
            world_->DisableComponent(c);
            world_->StopSequencesOf(c);
        }
    }
    // Passes the current field, not the local copy, because a hook may have switched the object
    // meanwhile.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(activeInHierarchy_);
}

void Object::DontDestroyOnLoad() {
    // Only whole trees survive a scene load, so a child becomes a root first.
    if (parent_) SetParent(nullptr, true);
    dontDestroyOnLoad_ = true;
}

bool Object::SurvivesSceneLoad() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->dontDestroyOnLoad_;
}

}  // namespace Engine
