#pragma once
// The size of the drawing surface in pixels. Screen coordinates start at the bottom-left
// corner with y going up; the window layer turns its mouse positions into this form.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);  // the window layer, on resize
};

}  // namespace engine
