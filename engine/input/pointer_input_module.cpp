/*
 * Turns each pointer change into handler calls on game objects. Press and Release go through Move
 * first, so position, hit and hover are current before the press state changes; Scroll uses the
 * hit already stored. One button at a time owns the press, from Press until the matching Release.
 * Handlers are all given the same mutable PointerEventData, so the order in which its fields are
 * set around each call decides what they see, and a handler that changes a field such as
 * useDragThreshold steers the later steps.
 */
#include "engine/input/pointer_input_module.h"

#include <algorithm>

#include "engine/camera/screen.h"
#include "engine/input/execute_events.h"
#include "engine/input/pointer_handlers.h"
#include "engine/input/raycaster.h"
#include "engine/time/time.h"

namespace engine {

namespace {
constexpr float DoubleClickSeconds = 0.3f;

// Climbs from a and returns the first object that is also b or an ancestor of b, which is the
// nearest shared one. Null means separate trees, and HandleEnterExit then walks both up to their
// roots.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width()) && p.y <= static_cast<float>(Screen::height());
}

PointerEventData::InputButton ButtonOf(int button) {
    switch (button) {
        case 1: return PointerEventData::InputButton::Right;
        case 2: return PointerEventData::InputButton::Middle;
        default: return PointerEventData::InputButton::Left;
    }
}
}  // namespace

RaycastResult PointerInputModule::Hit(Vector2 screen) const {
    auto results = Raycaster::RaycastAll(screen);
    if (!results.empty()) return results.front();
    RaycastResult none;
    // The board point is filled in even when nothing is hit, so a drag over empty space still has
    // a world position.
    none.worldPosition = Raycaster::BoardPoint(screen);
    none.screenPosition = screen;
    if (Component* bg = background.Get(); bg && bg->isActiveAndEnabled() && OnScreen(screen))
        none.gameObject = Ref<GameObject>(&bg->gameObject());
    return none;
}

void PointerInputModule::UpdatePosition(Vector2 screen) {
    // The first report has no earlier position to compare with, so its delta is zero instead of a
    // jump from the origin.
    data.delta = known ? screen - data.position : Vector2{};
    data.position = screen;
    known = true;
    data.pointerCurrentRaycast = Hit(screen);
    data.worldPosition = data.pointerCurrentRaycast.worldPosition;
}

void PointerInputModule::HandleEnterExit(GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // The exits run over a copy, so changes to hovered during a handler cannot disturb the
        // loop.
        const auto leaving = hovered;
        hovered.clear();
        for (const auto& h : leaving) ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), &IPointerExitHandler::OnPointerExit, data);
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    GameObject* old = data.pointerEnter.Get();
    // Objects from the common ancestor upward stay hovered and are told nothing. Moving from A to
    // B under one panel sends exit to A and enter to B, but neither to the panel.
    GameObject* common = FindCommonRoot(old, newEnter);
    for (GameObject* t = old; t && t != common; t = t->parent()) {
        std::erase_if(hovered, [t](const Ref<GameObject>& h) { return !h || h.Get() == t; });
        ExecuteEvents::Execute<IPointerExitHandler>(t, &IPointerExitHandler::OnPointerExit, data);
    }
    data.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
        hovered.emplace_back(t);
        ExecuteEvents::Execute<IPointerEnterHandler>(t, &IPointerEnterHandler::OnPointerEnter, data);
    }
}

// Keeps the outgoing press target in lastPress, including when the press is cleared, because the
// next Press compares against it to count quick repeated presses.
void PointerInputModule::SetPress(GameObject* press) {
    if (data.pointerPress && data.pointerPress.Get() != press) data.lastPress = data.pointerPress;
    data.pointerPress = press;
}

void PointerInputModule::Move(Vector2 screen) {
    UpdatePosition(screen);
    HandleEnterExit(data.pointerCurrentRaycast.gameObject.Get());
    if (data.IsPointerMoving()) {
        const auto targets = hovered;
        for (const auto& h : targets) ExecuteEvents::Execute<IPointerMoveHandler>(h.Get(), &IPointerMoveHandler::OnPointerMove, data);
    }
    ProcessDrag();
}

void PointerInputModule::Refresh() {
    if (!known) return;
    // Passing the stored position makes delta zero, so only enter and exit can follow, not move or
    // drag.
    UpdatePosition(data.position);
    HandleEnterExit(data.pointerCurrentRaycast.gameObject.Get());
}

void PointerInputModule::ProcessDrag() {
    if (!pressed || !data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        const Vector2 d = data.pressPosition - data.position;
        // Squares are compared to avoid a root, and reaching the threshold is enough: with 10,
        // travel of 6 and 8 gives 36 + 64 = 100, so the drag begins.
        const bool far = d.x * d.x + d.y * d.y >= dragThreshold * dragThreshold;
        if (data.useDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), &IBeginDragHandler::OnBeginDrag, data);
        data.dragging = true;
        data.eligibleForClick = false;  // a drag is never also a click
    }
    // The press target gets its pointer-up now. Clearing it keeps Release from sending that object
    // a second up or a click.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), &IPointerUpHandler::OnPointerUp, data);
        SetPress(nullptr);
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), &IDragHandler::OnDrag, data);
}

void PointerInputModule::Press(Vector2 screen, int button) {
    // Also ends the first press when a second button goes down. The first button's own release
    // then no longer matches pressedButton and only moves the pointer.
    if (pressed) Release(data.position, pressedButton);  // a release the window never reported
    // Runs while pressed is still false, so travel to the press point cannot start a drag.
    Move(screen);
    pressed = true;
    pressedButton = button;
    data.button = ButtonOf(button);
    data.delta = {};
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* newPress = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, &IPointerDownHandler::OnPointerDown, data);
    if (!newPress) newPress = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::unscaledTime();
    // Presses on one object at 1.00 s and 1.20 s are 0.20 s apart and count 2; another at 1.60 s
    // comes 0.40 s later and starts again at 1.
    if (newPress && newPress == data.lastPress.Get() && now - data.clickTime < DoubleClickSeconds) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;

    SetPress(newPress);
    data.rawPointerPress = over;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.Get(), &IInitializePotentialDragHandler::OnInitializePotentialDrag, data);
}

void PointerInputModule::Release(Vector2 screen, int button) {
    if (!pressed || button != pressedButton) {
        Move(screen);
        return;
    }
    // Travel to the release point still counts as movement, so a drag can begin here and cancel
    // the click tested below.
    Move(screen);
    data.button = ButtonOf(button);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), &IPointerUpHandler::OnPointerUp, data);
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (data.pointerPress && data.pointerPress.Get() == clickTarget && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(clickTarget, &IPointerClickHandler::OnPointerClick, data);
    data.eligibleForClick = false;
    SetPress(nullptr);
    data.rawPointerPress = nullptr;
    pressed = false;
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), &IEndDragHandler::OnEndDrag, data);
    // Cleared only after the end-drag call, so that handler still finds dragging true and
    // pointerDrag set.
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void PointerInputModule::Scroll(Vector2 delta) {
    if (!known) return;
    data.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(), &IScrollHandler::OnScroll, data);
    // Reset so that IsScrolling holds only while the scroll handlers run.
    data.scrollDelta = {};
}

}  // namespace engine
