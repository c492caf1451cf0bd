/*
 * Simulates a rewarded advertisement with timers and an overlay built in code. DesktopAdMediation
 * takes the game's calls and sets flags and times in a shared AdState. AdStandInDriver, a
 * component on an object kept across scene loads, ticks that state from its Update, and the load,
 * display, reward and close callbacks come from there, later than the call that caused them. One
 * advertisement exists at a time: a load has to finish before a showing, and a showing uses the
 * load up.
 */
#include "engine/services/desktop_ads.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::services {

namespace {

constexpr int OverlaySortingOrder = 32000;  // above every canvas of the game
constexpr const char* AdUnitName = "rewarded";

// A number from the settings within [low, high]; the default for anything else.
float SettingNumber(const char* key, float fallback, float low, float high) {
    const std::string text = Settings::GetString(key);
    // An unset or empty setting is ordinary and gives no warning.
    if (text.empty()) return fallback;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "0.5" passes, "0.5s" stops at the s and is refused, and
    // so are "nan", "inf" and 1.5 for a range of 0 to 1. The warning names the key but not the
    // text, since setting values are never logged.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < low || v > high) {
        Debug::LogWarning(std::string("The setting ") + key + " is not a number in range; using its default");
        return fallback;
    }
    return static_cast<float>(v);
}

// Equal anchors place a box of the given size at one point of the parent; anchors {0, 0} and {1,
// 1} with a size of zero stretch it over the whole parent.
RectTransform* AddRect(GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                       Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* AddLabel(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
               const std::string& words) {
    RectTransform* rect = AddRect(parent, name, anchor, anchor, position, size);
    auto* text = rect->gameObject().AddComponent<Text>();
    text->text = words;
    text->fontSize = fontSize;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white();
    return text;
}

// Everything the SDK knows, shared by the SDK object and the component that drives it, so that
// neither outlives what it points at.
struct AdState : std::enable_shared_from_this<AdState> {
    RewardedCallbacks callbacks;
    std::mt19937 random{std::random_device{}()};
    int creatives = 0;
    bool bLoading = false;
    float loadLeft = 0;
    bool bReady = false;
    // Filled by a load and handed to the callbacks of the showing that follows.
    AdInfo loaded;
    // The showing.
    Ref<GameObject> overlay;
    Ref<Text> countdownLabel;
    Ref<Text> closeLabel;
    bool bShowing = false;
    bool bDisplayedSent = false;
    bool bRewarded = false;
    bool bFailPending = false;
    bool bClosePending = false;
    float countdownLeft = 0;

    void Tick(float dt);
    void BuildOverlay();
};

class AdStandInDriver final : public Component {
public:
    std::shared_ptr<AdState> State;
    void Update() override {
        // Unscaled time, so the countdown runs on while the game has slowed or stopped its own
        // time.
        if (State) State->Tick(Time::unscaledDeltaTime());
    }
};

// Handles the load, a failed display and the showing in that order. Each step updates its flags
// before it calls out, so a callback may ask for the next step at once: OnLoaded can show the
// advertisement and OnHidden can load another. Within a showing the order is displayed, reward,
// hidden, even when they fall in one tick.
void AdState::Tick(float dt) {
    if (bLoading) {
        loadLeft -= dt;
        if (loadLeft <= 0) {
            bLoading = false;
            const float fill = SettingNumber("ads_fill_rate", 1.f, 0.f, 1.f);
            // A rate of 0.25 fills when the draw between 0 and 1 is below 0.25, about one load in
            // four, and 0 never fills. The second test makes a rate of 1 certain even if rounding
            // turns a float draw into 1.
            if (std::uniform_real_distribution<float>(0.f, 1.f)(random) < fill || fill >= 1.f) {
                bReady = true;
                loaded = AdInfo{AdUnitName, "desktop-creative-" + std::to_string(++creatives)};
                if (callbacks.OnLoaded) callbacks.OnLoaded(AdUnitName, loaded);
            } else if (callbacks.OnLoadFailed) {
                callbacks.OnLoadFailed(AdUnitName, "No fill");
            }
        }
    }
    if (bFailPending) {
        bFailPending = false;
        if (callbacks.OnDisplayFailed) callbacks.OnDisplayFailed(AdUnitName, "The stand-in was told to fail", loaded);
    }
    if (!bShowing) return;
    if (!overlay) bClosePending = true;  // its canvas went with everything else
    if (!bDisplayedSent) {
        bDisplayedSent = true;
        if (callbacks.OnDisplayed) callbacks.OnDisplayed(AdUnitName, loaded);
    }
    // The flag stops the countdown for good, so one showing grants at most one reward. A close
    // handled while time is left ends the showing without it.
    if (!bRewarded) {
        countdownLeft -= dt;
        if (countdownLeft <= 0) {
            bRewarded = true;
            if (countdownLabel) countdownLabel->text = "Reward granted";
            if (closeLabel) closeLabel->text = "Close";
            if (callbacks.OnRewardReceived) callbacks.OnRewardReceived(AdUnitName, loaded);
        } else if (countdownLabel) {
            // Rounded up, so 4.2 seconds left reads 5 and the last fraction of a second reads 1.
            countdownLabel->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(countdownLeft)));
        }
    }
    if (bClosePending) {
        bClosePending = false;
        bShowing = false;
        if (overlay) Destroy(overlay.Get());
        overlay = nullptr;
        if (callbacks.OnHidden) callbacks.OnHidden(AdUnitName, loaded);
    }
}

void AdState::BuildOverlay() {
    GameObject* root = GameObject::Create("Advertisement");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = OverlaySortingOrder;
    DontDestroyOnLoad(root);

    // A full-screen backdrop that takes every touch meant for the game below.
    RectTransform* backdrop = AddRect(*root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->gameObject().AddComponent<Image>()->color = Color::Hex(0x1B1F3B, 0.97f);
    GameObject& face = backdrop->gameObject();
    AddLabel(face, "Title", {0.5f, 0.5f}, {0, 220}, {480, 80}, 44, "Advertisement");
    RectTransform* screen = AddRect(face, "Screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {400, 225});
    screen->gameObject().AddComponent<Image>()->color = Color::Hex(0x3A4175);
    AddLabel(screen->gameObject(), "Play", {0.5f, 0.5f}, {0, 0}, {200, 160}, 96, "\u25B6");
    AddLabel(face, "Note", {0.5f, 0.5f}, {0, -115}, {480, 60}, 22, "A stand-in for the advertisement that plays here");
    countdownLabel = AddLabel(face, "Countdown", {0.5f, 0.5f}, {0, -200}, {480, 60}, 34, "");

    RectTransform* close = AddRect(face, "CloseButton", {1, 1}, {1, 1}, {-70, -60}, {110, 64});
    close->gameObject().AddComponent<Image>()->color = Color::Hex(0xFF9F1C);
    auto* button = close->gameObject().AddComponent<Button>();
    closeLabel = AddLabel(close->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {110, 64}, 24, "Skip");
    // The press only leaves a flag for Tick, so the button is not destroyed while its own handler
    // runs. The weak pointer keeps the overlay from holding the state alive, and a press after the
    // state is gone does nothing.
    button->onClick.Add([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->bClosePending = true;
    });
    overlay = root;
}

class DesktopAdMediation final : public IAdMediation {
public:
    // The state has to be owned by a shared_ptr, or the weak_from_this in BuildOverlay would give
    // an empty pointer and the close button would do nothing.
    DesktopAdMediation() : state(std::make_shared<AdState>()) {}

    void Initialize(const std::string& /*sdkKey*/, std::function<void()> onInitialized) override {
        // There is nothing to wait for, so the callback runs before this returns.
        if (onInitialized) onInitialized();
    }
    void SetHasUserConsent(bool) override {}
    void SetVerboseLogging(bool) override {}
    void SetRewardedCallbacks(RewardedCallbacks callbacks) override { state->callbacks = std::move(callbacks); }
    void LoadRewardedAd(const std::string& /*adUnit*/) override {
        // A request made while an advertisement is loading, ready or showing is dropped without a
        // callback.
        if (state->bLoading || state->bReady || state->bShowing) return;
        EnsureDriver();
        state->bLoading = true;
        state->loadLeft = SettingNumber("ads_load_seconds", 1.f, 0.f, 60.f);
    }
    [[nodiscard]] bool IsRewardedAdReady(const std::string& /*adUnit*/) const override {
        return state->bReady && !state->bShowing;
    }
    void ShowRewardedAd(const std::string& /*adUnit*/) override {
        if (!IsRewardedAdReady(AdUnitName)) return;
        EnsureDriver();
        // Cleared before the failure check, so a failed display uses the load up too and a new one
        // has to be requested.
        state->bReady = false;
        if (Settings::GetBool("ads_fail_to_display", false)) {
            // Tick reports this through OnDisplayFailed; bShowing stays false and no overlay is
            // built.
            state->bFailPending = true;
            return;
        }
        state->bShowing = true;
        state->bDisplayedSent = false;
        state->bRewarded = false;
        state->bClosePending = false;
        state->countdownLeft = SettingNumber("ads_countdown_seconds", 5.f, 0.f, 600.f);
        state->BuildOverlay();
        // BuildOverlay has to come first, as it makes this label, with no words in it. Setting
        // them here shows the number before the first tick.
        state->countdownLabel->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(state->countdownLeft)));
    }

private:
    // The component that moves the stand-in on, made again if a reset destroyed it.
    void EnsureDriver() {
        if (driver) return;
        GameObject* go = GameObject::Create("AdvertisementStandIn");
        DontDestroyOnLoad(go);
        auto* made = go->AddComponent<AdStandInDriver>();
        made->State = state;
        driver = made;
    }

    std::shared_ptr<AdState> state;
    Ref<AdStandInDriver> driver;
};

}  // namespace

std::unique_ptr<IAdMediation> MakeDesktopAdMediation() { return std::make_unique<DesktopAdMediation>(); }

}  // namespace engine::services
