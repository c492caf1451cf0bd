/*
 * Assembles the common pieces of panels and pop-ups on top of the shared layout's rectangles. The
 * small helpers each add one component to a rectangle they are given, and the larger ones combine
 * them into plates, buttons, bars and the whole pop-up shell. Nothing is kept between calls:
 * results come back as pointers to parts the scene holds, or are written into the PopupPanel. The
 * caller then puts its own content under the returned rectangle.
 */
#include "game/content/panel_kit.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/locale/locale_text.h"
#include "framework/ui/button_animation.h"
#include "framework/ui/popup_panel.h"
#include "game/content/popup_layout.h"
#include "game/interface/ui_button_state.h"

namespace Tolvar::Content::PanelKit {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

engine::Image* AddImage(RectTransform& rect, const std::string& sprite, Color color, bool raycast) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycast;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: "UI/Disc" stretches, while a sprite without that prefix keeps its proportions. An
    // empty name stretches too.
    image->preserveAspect = !sprite.empty() && sprite.rfind("UI/", 0) != 0;
    return image;
}

engine::Text* AddText(RectTransform& rect, const std::string& text, int fontSize, Color color,
                      engine::TextAnchor alignment, bool wrap) {
    auto* label = rect.gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = color;
    label->alignment = alignment;
    label->horizontalOverflow = wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
    return label;
}

engine::Text* AddLocalisedText(RectTransform& rect, const std::string& sid, int fontSize, Color color,
                               engine::TextAnchor alignment) {
    engine::Text* label = AddText(rect, sid, fontSize, color, alignment);
    // The component is passed no id, so the id reaches it only as the label's text, which AddText
    // has already set.
    rect.gameObject().AddComponent<ZarnPlugin::LocaleText>();
    return label;
}

engine::Outline* AddOutline(GameObject& on, Color color, float distance) {
    auto* outline = on.AddComponent<engine::Outline>();
    outline->effectColor = color;
    // The y part is negated, so 1.5 becomes (1.5, -1.5).
    outline->effectDistance = {distance, -distance};
    return outline;
}

// The border is simply the brown left uncovered around the inset cream, so content must go under
// the returned part to stay off it.
RectTransform* AddWindowPlate(RectTransform& rect, float border) {
    AddImage(rect, "", Brown);
    RectTransform* inner = Fill(rect.gameObject(), "Cream", border);
    AddImage(*inner, "", Cream);
    return inner;
}

FButton AddButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                  const FButtonColors& colors, const std::string& sid, int fontSize) {
    // The plate, its button and its state come from the pop-up layout; only the label is added
    // here.
    const Popup::FButton plate = Popup::AddLookPlate(parent, name, {0.5f, 0.5f}, position, size, Popup::LookOf(colors));
    FButton made{plate.Rect, plate.Button, plate.State, nullptr};
    if (!sid.empty()) {
        RectTransform* labelRect = Fill(made.Root->gameObject(), "Label", 6);
        made.Label = AddLocalisedText(*labelRect, sid, fontSize, Color::white());
        // The outline exists only with a label. For an empty sid this function leaves both Label
        // and OuterOutline unset.
        made.State->OuterOutline = AddOutline(labelRect->gameObject(), colors.Outline, 2);
    }
    return made;
}

engine::Slider* AddBar(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, Color fillColor,
                       engine::Image** fillOut) {
    RectTransform* track = Place(parent, name, position, size);
    AddImage(*track, "UI/Pill", Color{0.12f, 0.07f, 0.03f, 0.55f});
    // The inset keeps a dark rim around the fill: a track of 200 by 20 leaves 194 by 14.
    RectTransform* area = Fill(track->gameObject(), "Fill Area", 3);
    RectTransform* fill = Fill(area->gameObject(), "Fill");
    engine::Image* fillImage = AddImage(*fill, "UI/Pill", fillColor);
    // Callers that never recolour the fill can leave this out.
    if (fillOut) *fillOut = fillImage;
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->interactable = false;  // it shows, it is not dragged
    slider->transition = engine::Selectable::Transition::None;
    return slider;
}

RectTransform* BuildPopupShell(GameObject& root, ZarnPlugin::PopupPanel& panel, Vector2 size,
                               const std::string& titleSid) {
    root.AddComponent<RectTransform>()->StretchToParent();
    RectTransform* screen = Fill(root, "Background");
    // As the fade leaves it, for a pop-up that appears without its show.
    panel.Background = AddImage(*screen, "", Color{Dim.r, Dim.g, Dim.b, panel.BackgroundAlpha}, true);

    // A sibling of the background and made after it, so it draws on top, and scaling the window
    // leaves the dimmed screen at full size.
    RectTransform* window = Place(root, "Window", {0, 0}, size);
    panel.ScalableRect = window;
    RectTransform* cream = AddWindowPlate(*window);

    if (!titleSid.empty()) {
        // Covers the top 58 of the cream part that is returned, so a panel with a title must start
        // its content below that. Without a title the space is free.
        RectTransform* band = Rect(cream->gameObject(), "TitleBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 58});
        AddImage(*band, "", Orange);
        RectTransform* title = Fill(band->gameObject(), "Title", 6);
        engine::Text* label = AddLocalisedText(*title, titleSid, 28, Color::white());
        AddOutline(label->gameObject(), Brown, 2);
    }
    // Hung from the window, after the cream, so it draws over the title band. Its centre is 8
    // inside the corner and its radius is 24, so it stands out by 16 above and to the right.
    RectTransform* close = Rect(window->gameObject(), "CloseButton", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {48, 48});
    AddImage(*close, "UI/Disc", Red, true);
    RectTransform* cross = Fill(close->gameObject(), "Cross", 6);
    AddText(*cross, "✕", 24, Color::white(), engine::TextAnchor::MiddleCenter, false);
    auto* closeButton = close->gameObject().AddComponent<engine::Button>();
    closeButton->transition = engine::Selectable::Transition::None;
    close->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    // No click handler is added here; the panel receives the button and has to act on it.
    panel.CloseButton = closeButton;
    return cream;
}

}  // namespace Tolvar::Content::PanelKit
