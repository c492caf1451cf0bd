#pragma once
// Transform: the placement of a GameObject relative to its parent. The hierarchy itself lives
// on the GameObject; a Transform reads it from there.
//
// Its placement fields are Placed<T>: they read and write as plain values, and assigning one
// (whole, or by += and -=) puts the transform on the list of what moved this frame, which the
// interface's layout pass reads instead of searching every rectangle. Writing one component
// through a reference (localPosition.x = 1) is not seen; assign the whole value, or call
// PlacementChanged() after.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The axes a rotation is given in: the object's own, or the world's.
enum class Space { Self, World };

class Transform;

template <class V>
class Placed : public V {
    struct OwnerTag {};

public:
    static constexpr OwnerTag Owner{};
    Placed(OwnerTag, Transform* owner, V value) : V(value), owner(owner) {}
    Placed(const Placed& other) : V(other), owner(nullptr) {}  // a copy is a plain value, nobody's field
    Placed& operator=(const Placed& other) { return *this = static_cast<const V&>(other); }
    Placed& operator=(const V& value) {
        static_cast<V&>(*this) = value;
        Changed();
        return *this;
    }
    Placed& operator+=(const V& d) {
        static_cast<V&>(*this) += d;
        Changed();
        return *this;
    }
    Placed& operator-=(const V& d) {
        static_cast<V&>(*this) -= d;
        Changed();
        return *this;
    }
    Placed& operator*=(float s) {
        static_cast<V&>(*this) *= s;
        Changed();
        return *this;
    }
    // The value itself, for writes that are not a move (the layout placing what it placed).
    [[nodiscard]] V& Raw() noexcept { return *this; }

private:
    inline void Changed() noexcept;
    Transform* owner;
};

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Placed<Vector3> localPosition{Placed<Vector3>::Owner, this, {}};
    Placed<Quaternion> localRotation{Placed<Quaternion>::Owner, this, {}};
    Placed<Vector3> localScale{Placed<Vector3>::Owner, this, Vector3::one()};

    [[nodiscard]] Transform* parent() const;
    // worldPositionStays keeps the world placement (the usual default); false keeps the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(Quaternion world);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    [[nodiscard]] Vector3 lossyScale() const;
    // Turns by Euler angles (degrees) about the object's own axes or the world's.
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    // Points the forward axis at a world point, the up axis toward worldUp.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = {0, 1, 0});

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }

    [[nodiscard]] int childCount() const;
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path "a/b/c" of names.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;

    // A RectTransform, known without a cast.
    [[nodiscard]] bool IsRect() const noexcept { return isRect; }

    // Puts it on the list of what moved (assigning a placement field does this by itself).
    void PlacementChanged() noexcept {
        if (!moved) Queue();
    }
    // Hands every transform that moved since the last call to visit, and forgets them.
    template <class F>
    static void TakeMoved(F&& visit);

    // What the interface's layout pass last learnt about this transform: valid while the tree
    // stands as it was then (World::StructureVersion). Only that pass reads or writes it.
    struct LayoutLink {
        std::uint64_t structure = 0;
        std::uint32_t canvas = 0, node = 0;          // its place in a drawn canvas's tree
        std::uint64_t holderStructure = 0;
        std::uint32_t holderFirst = 0, holderCount = 0;  // the drawn canvases it carries
    };
    LayoutLink layoutLink;

protected:
    bool isRect = false;

private:
    void Queue() noexcept;
    static std::vector<Transform*>& Moved() noexcept;
    bool moved = false;
    std::uint32_t movedIndex = 0;
};

template <class V>
void Placed<V>::Changed() noexcept {
    if (owner) owner->PlacementChanged();
}

template <class F>
void Transform::TakeMoved(F&& visit) {
    std::vector<Transform*>& list = Moved();
    // A visit may move more; those wait for the next call.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Transform* t = list[i]) {
            t->moved = false;
            list[i] = nullptr;
            visit(*t);
        }
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->movedIndex = static_cast<std::uint32_t>(i);
}

}  // namespace engine
