#pragma once
// Orthographic camera looking down the z axis at the board plane (world x = column,
// world y = row). Virtual cameras with priorities drive it through a short blend.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // kept for formulas; drawing is orthographic
    float farClipPlane = 1000;   // kept for formulas, like the field of view
    Color backgroundColor = Color::Hex(0x8FD3FF);
    int depth = 0;
    // The widest view the camera's own frame may take (width / height; 0: the whole screen).
    // On a wider screen its frame is a centred column of this shape: the view keeps the scale it
    // has at this shape and simply shows more of the world to either side, as the interface
    // does, which scales with the screen's height.
    float maxAspect = 0;

    // The enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    // Of the camera's frame (see maxAspect), in screen pixels.
    [[nodiscard]] float aspect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    // screen.z is the distance in front of the camera; ScreenToBoardPoint gives the z = 0 hit.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ScreenToBoardPoint(Vector2 screen) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Viewport coordinates are 0..1 across the camera's frame; outside it they run on.
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // World units per screen pixel.
    [[nodiscard]] float WorldPerPixel() const;

    void OnEnable() override;
    void OnDisable() override;
};

class VirtualCamera : public Component {
public:
    int Priority = 10;
    float OrthographicSize = 5;

    // The live virtual camera with the highest priority (ties: the most recently enabled).
    static VirtualCamera* Live();

    void OnEnable() override;
    void OnDisable() override;

private:
    long long activation = 0;
};

// Sits on the main camera: blends its position and size toward the live virtual camera.
class CameraBrain : public Component {
public:
    float BlendTime = 0.5f;
    void LateUpdate() override;
    [[nodiscard]] bool IsBlending() const { return blendElapsed < BlendTime && blendFrom; }

private:
    Ref<VirtualCamera> current;
    bool blendFrom = false;
    Vector3 fromPosition;
    float fromSize = 0;
    float blendElapsed = 0;
};

}  // namespace engine
