/*
 * Converts placement between local and world space by walking the parent chain, and edits that
 * chain. World values are computed on each call and never cached, so reads cost one step per
 * ancestor. Setters turn a world value into a local one and assign it, and that assignment queues
 * the transform on the shared moved list. Changes to the hierarchy are reported to World as well,
 * since other code depends on knowing when the tree changes.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/world.h"
#include "engine/log.h"

namespace engine {

namespace {
// A zero scale gives 0, so an axis flattened to nothing maps back to 0 instead of to infinity or
// NaN.
float SafeInverse(float s) { return s != 0.f ? 1.f / s : 0.f; }
}  // namespace

Transform::~Transform() {
    // Blanks the slot instead of erasing it, because erasing would shift the entries whose
    // movedIndex points further on. TakeMoved skips the nulls.
    if (moved) Moved()[movedIndex] = nullptr;
}

std::vector<Transform*>& Transform::Moved() noexcept {
    static std::vector<Transform*> list;
    return list;
}

// Call only while moved is false, as PlacementChanged does; a second entry would leave the first
// slot dangling after destruction.
void Transform::Queue() noexcept {
    std::vector<Transform*>& list = Moved();
    moved = true;
    movedIndex = static_cast<std::uint32_t>(list.size());
    list.push_back(this);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

// Scales, rotates and translates, then lets the parent do the same. With scale 2 and position 5 on
// x, local x = 1 becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 v = localRotation * Vector3::Scale(localScale, local) + localPosition;
    const Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

// Undoes the outermost ancestor first, then translation, rotation and scale here, the reverse of
// TransformPoint: 7 becomes (7 - 5) * 0.5 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 v = p ? p->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation.Inverse() * (v - localPosition);
    return {unrotated.x * SafeInverse(localScale.x), unrotated.y * SafeInverse(localScale.y),
            unrotated.z * SafeInverse(localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : Vector3{localPosition};
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : Quaternion{localRotation};
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    localRotation = p ? p->rotation().Inverse() * world : world;
}

// Multiplies scales per axis and ignores rotation, so under a rotated parent with uneven scale it
// is only an approximation.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale) : Vector3{localScale};
}

// Counts a transform as a child of itself, which SetParent relies on to refuse self-parenting. A
// null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    // A cycle would make every walk up the parent chain endless.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot parent an object to itself or to one of its children", this);
        return;
    }
    if (newParent == parent()) return;
    World::StructureChangedAt(&self);  // where it leaves
    // World placement and activity are read before relinking, since all of them depend on the old
    // parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    if (GameObject* old = self.parentObject) std::erase(old->childObjects, &self);
    self.parentObject = newParent ? &newParent->gameObject() : nullptr;
    if (self.parentObject) self.parentObject->childObjects.push_back(&self);
    self.persistent = false;  // a new root belongs to the current scene
    self.RefreshActivity();
    World::ParentChanged();
    if (self.parentObject) World::StructureChangedAt(self.parentObject);  // where it arrives
    else World::StructureChanged();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes 0.5
        // locally.
        localScale = {worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y), worldScale.z * SafeInverse(ps.z)};
    }
    // Comes last, so that links and placement are settled before activation or deactivation
    // begins.
    const bool nowActive = self.activeInHierarchy();
    if (!wasActive && nowActive) World::Activate(self);
    else if (wasActive && !nowActive) World::Deactivate(self);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& kids = gameObject().children();
    if (index < 0 || index >= static_cast<int>(kids.size())) {
        Debug::LogError("Transform child out of bounds", this);
        return nullptr;
    }
    return &kids[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const GameObject* p = gameObject().parent();
    if (!p) return 0;
    const auto& kids = p->children();
    const auto it = std::find(kids.begin(), kids.end(), &gameObject());
    return it == kids.end() ? 0 : static_cast<int>(it - kids.begin());
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = gameObject().parentObject;
    if (!p) return;
    World::StructureChangedAt(p);
    auto& kids = p->childObjects;
    std::erase(kids, &gameObject());
    // The index counts positions among the other siblings, as this one is already removed. With A,
    // B, C, moving A to 5 clamps to 2 and gives B, C, A.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kids.size())));
    kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(at), &gameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// An empty path returns this transform. Each step takes the first living child with the name and
// never backtracks to a later namesake.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (GameObject* child : at->gameObject().children())
            if (IsAlive(child) && child->name == part) {
                next = &child->transform();
                break;
            }
        at = next;
        // Without the npos test, npos + 1 would wrap to 0 and the last name would be searched for
        // again and again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) localRotation = localRotation * turn;
    else SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    // A target at the transform's own position gives a zero direction, and so the identity as
    // world rotation.
    SetRotation(Quaternion::LookRotation(worldPosition - position(), worldUp));
}

}  // namespace engine
