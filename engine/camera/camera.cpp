/*
 * Maps points between world, viewport and screen for an orthographic camera, and steers that
 * camera from virtual ones. Enabled cameras sign in to two registries, which the lookups for the
 * main and the live camera search. Conversions between world and screen pass through viewport
 * coordinates, so the centred frame's offset is handled only in the screen step. Each LateUpdate,
 * the brain picks the live virtual camera and writes its position and size to the real one,
 * directly or part way through a blend.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace engine {

namespace {
int screenWidth = 540;
int screenHeight = 960;

ComponentRegistry<Camera>& Cameras() {
    static ComponentRegistry<Camera> enabled;
    return enabled;
}
ComponentRegistry<VirtualCamera>& VirtualCameras() {
    static ComponentRegistry<VirtualCamera> enabled;
    return enabled;
}
// Grows with every enabling, so no two activations are equal and a priority tie in Live has one
// winner.
long long nextActivation = 1;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
// Both sizes stay at least 1, since the aspect and the conversions divide by them.
void Screen::SetSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    // An untagged camera is only noted and refused, so the search goes on: a tagged one further
    // along still wins over the first.
    Camera* tagged = Cameras().Find([&first](Camera& c) {
        if (!c.isActiveAndEnabled()) return false;
        if (c.gameObject().tag == "MainCamera") return true;
        if (!first) first = &c;
        return false;
    });
    return tagged ? tagged : first;
}

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
int Camera::pixelWidth() const {
    const int screen = Screen::width();
    // Written as a negated test so that NaN also falls back to the whole screen, along with zero
    // and negative shapes.
    if (!(maxAspect > 0) || !std::isfinite(maxAspect)) return screen;
    // On a 1920 by 1080 screen a maxAspect of 0.5625 gives 607.5, rounded to 608 pixels. The
    // comparison is made in double, so a product too large for int is never cast.
    const double widest = std::round(static_cast<double>(Screen::height()) * maxAspect);
    return widest >= screen ? screen : std::max(1, static_cast<int>(widest));
}
int Camera::pixelHeight() const { return Screen::height(); }

namespace {
// Where the camera's frame starts on the screen: its column is centred.
float FrameLeft(const Camera& camera) {
    // With a 608 pixel frame on a 1920 pixel screen the column starts at 656; without a narrower
    // frame this is 0.
    return 0.5f * static_cast<float>(Screen::width() - camera.pixelWidth());
}
}  // namespace
float Camera::WorldPerPixel() const { return 2.f * orthographicSize / static_cast<float>(pixelHeight()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = transform().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // The camera's centre maps to 0.5 on both axes, and z becomes the distance from the camera;
    // ViewportToWorldPoint undoes exactly this.
    return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f, world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {(s.x - FrameLeft(*this)) / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()) + FrameLeft(*this), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToBoardPoint(Vector2 screen) const {
    Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 0});
    p.z = 0;
    return p;
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    VirtualCameras().ForEach([&best](VirtualCamera& c) {
        if (!c.isActiveAndEnabled()) return;
        if (!best || c.Priority > best->Priority || (c.Priority == best->Priority && c.activation > best->activation))
            best = &c;
    });
    return best;
}

void VirtualCamera::OnEnable() {
    // Enabling again takes a fresh number, which puts this camera ahead of others of equal
    // priority.
    activation = nextActivation++;
    VirtualCameras().Add(this);
}

void VirtualCamera::OnDisable() { VirtualCameras().Remove(this); }

void CameraBrain::LateUpdate() {
    auto* cam = GetComponent<Camera>();
    VirtualCamera* live = VirtualCamera::Live();
    if (!cam || !live) return;
    Transform& t = transform();
    // Depth comes from the brain's own transform, so a virtual camera moves the view only in x and
    // y.
    const Vector3 target{live->transform().position().x, live->transform().position().y, t.position().z};
    if (live != current.Get()) {
        // The first camera is taken as it is; later switches blend from where we are.
        blendFrom = static_cast<bool>(current);
        // Replaced only after blendFrom has read it, or the first camera would count as a switch.
        // A switch during a blend starts a new one from the position and size reached so far.
        current = live;
        fromPosition = t.position();
        fromSize = cam->orthographicSize;
        blendElapsed = 0;
    }
    if (blendFrom && blendElapsed < BlendTime) {
        blendElapsed += Time::deltaTime();
        const float k = Mathf::Clamp01(blendElapsed / std::max(1e-4f, BlendTime));
        // A quarter of the way through, k = 0.25 gives e = 0.0625 * 2.5 = 0.156, so the move
        // starts gently.
        const float e = k * k * (3 - 2 * k);  // ease in and out
        t.SetPosition(Vector3::Lerp(fromPosition, target, e));
        cam->orthographicSize = Mathf::LerpUnclamped(fromSize, live->OrthographicSize, e);
        return;
    }
    // With no blend running the camera sits exactly on its target, following it every frame.
    t.SetPosition(target);
    cam->orthographicSize = live->OrthographicSize;
}

}  // namespace engine
