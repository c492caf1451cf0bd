/*
 * Registers the builder of the start-up scene. When it runs, it creates the camera, the game
 * instance with its user, localisation, audio and services, the scene's audio, the LoadGame
 * component and then the screen. Data passes both ways between the last two: the screen reads the
 * loader's delay for the progress bar and gives the loader the label for its status text.
 */
#include "game/content/loading_scene.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/audio/audio.h"
#include "framework/locale/locale.h"
#include "framework/locale/locale_text.h"
#include "game/content/game_services.h"
#include "game/content/hud_prefabs.h"
#include "game/content/scene_sounds.h"
#include "game/core/constants.h"
#include "game/core/f_user.h"
#include "game/core/game_instance.h"
#include "game/core/load_game.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr Color Sky = Color::Hex(0x8FD3FF);
constexpr Color Cream = Color::Hex(0xFFF4DC);
constexpr Color Brown = Color::Hex(0x8B5A2B);
constexpr Color Orange = Color::Hex(0xFF9F1C);

// A rectangle centred on a point of the screen given in fractions of its width and height.
RectTransform* Place(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the rectangle's real size and the offset is
    // measured from that point, whatever the parent's size.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    return rect;
}

engine::Text* AddText(RectTransform& rect, const std::string& text, int fontSize, bool bold, Color color) {
    auto* label = rect.gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

engine::Image* AddImage(RectTransform& rect, Color color) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->color = color;
    // Pictures on this screen are display only and take no taps.
    image->raycastTarget = false;
    return image;
}

void BuildCamera() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = Sky;
}

// Puts the instance, the user and the localisation on one object and links them through the
// instance's fields.
void BuildGameInstance() {
    auto* go = GameObject::Create("GameInstance");
    auto* instance = go->AddComponent<GameInstance>();
    instance->Usr = go->AddComponent<User>();
    instance->Locale = go->AddComponent<ZarnPlugin::Locale>();
    instance->AudioManager = BuildAudioManager(*go);
    // Comes last so that the services receive an instance whose user, localisation and audio
    // manager are already set.
    AddGameServices(*go, *instance);
}

void BuildScreen(LoadGame& loader) {
    auto* canvasObject = GameObject::Create("LoadingCanvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();

    // The game's name is a name, the same in every language.
    RectTransform* title = Place(*canvasObject, "Title", {0.5f, 0.5f}, {0, 110}, {500, 120});
    AddText(*title, "Tolvar", 84, true, Color::white());
    auto* titleOutline = title->gameObject().AddComponent<engine::Outline>();
    titleOutline->effectColor = Brown;
    titleOutline->effectDistance = {2, -2};

    // A bar that fills over the start-up's delay: cream track in a brown frame, orange fill.
    RectTransform* frame = Place(*canvasObject, "ProgressFrame", {0.5f, 0.5f}, {0, -150}, {344, 34});
    AddImage(*frame, Brown);
    // Each layer is 8 units smaller than the one around it, 344 x 34, 336 x 26 and 328 x 18, which
    // leaves an even border of 4 on every side.
    RectTransform* track = Place(frame->gameObject(), "ProgressTrack", {0.5f, 0.5f}, {0, 0}, {336, 26});
    AddImage(*track, Cream);
    RectTransform* fillRect = Place(track->gameObject(), LoadingProgressName, {0.5f, 0.5f}, {0, 0}, {328, 18});
    engine::Image* fill = AddImage(*fillRect, Orange);
    // The rectangle keeps its full width and fillAmount decides how much of it is drawn: at 0.5,
    // 164 of the 328 units show.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    // The bar follows the clock, not the work done: it runs from 0 to 1 over the delay the loader
    // holds at this moment. A later change to LoadDelayInSec would not reach this tween.
    engine::DOFillAmount(*fill, 1, loader.LoadDelayInSec).SetEase(engine::Ease::OutQuad);

    // Empty until the localisation has started: a raw id never shows.
    RectTransform* status = Place(*canvasObject, LoadingStatusName, {0.5f, 0.5f}, {0, -200}, {500, 44});
    AddText(*status, "", 26, true, Brown);
    // The localising component sits on the same object as the text, and the loader keeps it to set
    // the status.
    loader.LoadingTextLabel = status->gameObject().AddComponent<ZarnPlugin::LocaleText>();
}

void BuildLoadingScene() {
    BuildCamera();
    BuildGameInstance();
    BuildLoadingSceneAudio();
    // The loader must exist before BuildScreen, which reads its delay and writes its label field.
    auto* loader = GameObject::Create("LoadGame")->AddComponent<LoadGame>();
    BuildScreen(*loader);
    BuildTransitionOverlay(false);  // fades in before "Main" is entered
}

}  // namespace

// Only the function is stored under the scene's name; nothing is created until the scene is
// loaded.
void RegisterLoadingScene() { engine::SceneManager::RegisterScene(Constants::Scenes::Loading, BuildLoadingScene); }

}  // namespace Tolvar::Content
