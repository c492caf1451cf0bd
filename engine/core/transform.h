#pragma once
// Transform: the placement of a GameObject relative to its parent. The hierarchy itself lives
// on the GameObject; a Transform reads it from there.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The axes a rotation is given in: the object's own, or the world's.
enum class Space { Self, World };

class Transform : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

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
};

}  // namespace engine
