#pragma once
// UIButtonState: the two looks of a button, active and inactive, keyed to its interactable
// flag, and a locked state shown through two objects. A colour set is read by position:
// 0 outline, 1 outer image, 2 inner image or gradient start, 3 gradient end.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Gradient;
class Image;
class Outline;
}  // namespace engine

namespace Tolvar {

class UIButtonState : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Outline> OuterOutline;
    engine::Ref<engine::Image> OuterImage;
    engine::Ref<engine::Image> InnerImage;
    engine::Ref<engine::Gradient> Gradient;
    engine::Ref<engine::GameObject> LockedStateGO;
    engine::Ref<engine::GameObject> OpenedStateGO;
    std::vector<engine::Color> ActiveColors;
    std::vector<engine::Color> InactiveColors;

    void SwitchTo(bool bActive);
    void SetLocked(bool bLocked);
    [[nodiscard]] bool IsInteractable() const;
};

}  // namespace Tolvar
