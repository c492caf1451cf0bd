#pragma once
// Small builders for interface tests: a canvas and rectangles placed by anchors.

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace testsupport {

// A root overlay canvas (540 x 960 reference, fit to height).
engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);

// A rectangle under parent: anchors, pivot, anchored position and size delta.
engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 anchoredPosition,
                                engine::Vector2 sizeDelta);
// A fixed-size rectangle centred on its anchor point.
engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 size);

// The main camera: orthographic, looking down z from z = -10.
engine::Camera* MakeMainCamera(engine::Vector2 position = {0, 0}, float orthographicSize = 5);

}  // namespace testsupport
