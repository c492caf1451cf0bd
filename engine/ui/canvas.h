#pragma once
// Canvas: the root of a tree of interface rectangles. Screen-space canvases cover the screen;
// the layout is authored at 540 x 960 and scaled uniformly to fit the window's height.
// World-space canvases stay where they are placed and are seen through the camera.
//
// Drawing and hit order between root canvases: world-space, then camera, then overlay; within a
// kind by sortingOrder; then by creation (a later canvas is drawn above an earlier one).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class RectTransform;
namespace UI {
class Layout;
struct LayoutPass;
}

// Changing writes to any canvas's order keys so far.
struct CanvasOrderWrites {
    static inline std::uint64_t count = 0;
};

// A field of a canvas that decides its drawing order. It reads and writes as the plain value;
// a write that changes it is counted, so the layout sorts the canvases again only after one.
template <class T>
class CanvasOrderKey {
public:
    CanvasOrderKey(T v = T{}) noexcept : value(v) {}  // NOLINT: stands for the plain value
    CanvasOrderKey(const CanvasOrderKey&) = default;
    CanvasOrderKey& operator=(T v) noexcept {
        if (!(v == value)) {
            value = v;
            ++CanvasOrderWrites::count;
        }
        return *this;
    }
    CanvasOrderKey& operator=(const CanvasOrderKey& other) noexcept { return *this = other.value; }
    operator T() const noexcept { return value; }  // NOLINT

private:
    T value;
};

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    CanvasOrderKey<RenderMode> renderMode = RenderMode::ScreenSpaceOverlay;
    CanvasOrderKey<int> sortingOrder = 0;
    Vector2 referenceResolution{540, 960};
    // The camera of ScreenSpaceCamera and WorldSpace canvases; Camera::main() when unset.
    Ref<Camera> worldCamera;
    float planeDistance = 100;  // ScreenSpaceCamera: how far in front of the camera the canvas lies

    // Screen pixels per canvas unit of a screen-space canvas (1 for world space).
    [[nodiscard]] float scaleFactor() const;
    [[nodiscard]] bool isRootCanvas() const;
    // The camera a screen point goes through: null for an overlay (or when there is no camera).
    [[nodiscard]] Camera* eventCamera() const;

    // A root screen-space canvas follows the screen (and its camera): size, position and scale.
    void UpdateTransform();
    [[nodiscard]] Vector2 WorldToScreen(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorld(Vector2 screen, float worldZ) const;

    // Ordering key: world-space 0, camera 1, overlay 2.
    [[nodiscard]] int LayerRank() const;

    // Every canvas that has woken and is not destroyed, in no particular order: what the
    // layout, drawing and hit testing start from every frame instead of every object in the world.
    // (A canvas on an object never yet active has not woken; nothing under it is drawn either.)
    [[nodiscard]] static std::vector<Canvas*> AwakeCanvases();
    [[nodiscard]] static ComponentRegistry<Canvas>& Registry();

    void Awake() override;
    void OnDestroy() override;

private:
    friend class UI::Layout;
    friend struct UI::LayoutPass;
    // UpdateTransform for a canvas already known to be a root.
    void FollowScreen();
    // Whether the placement of whatever holds this canvas changed since the last ask.
    bool HolderMoved();

    std::array<Vector3, 3> holderFrame{};
    bool holderFrameKnown = false;
};

}  // namespace engine
