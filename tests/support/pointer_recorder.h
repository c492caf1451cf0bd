/*
 * Turns pointer callbacks into short text entries, so a test can compare a whole sequence of
 * events with a list of strings. Each handler passes its own word to Note, which keeps a copy of
 * the event and appends the entry to the list the test supplied.
 */
#pragma once
// A component that writes every pointer event it receives into a shared list as
// "tag.event", for tests of routing and order.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

namespace testsupport {

class PointerRecorder : public engine::Component,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IScrollHandler {
public:
    // Not owned: the test keeps the list alive for as long as events can arrive. Recorders given
    // the same list interleave their entries in the order the events reached them.
    std::vector<std::string>* log = nullptr;
    // Tells recorders apart in a shared list: with the tag "a", a press and a release add "a.down"
    // and "a.up".
    std::string tag;
    engine::PointerEventData last;  // a copy of the latest event

    void OnPointerEnter(engine::PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(engine::PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("end", e); }
    void OnScroll(engine::PointerEventData& e) override { Note("scroll", e); }

private:
    void Note(const char* what, const engine::PointerEventData& e) {
        // Copied before the null check, so last follows the events even when there is no list.
        last = e;
        if (log) log->push_back(tag + "." + what);
    }
};

}  // namespace testsupport
