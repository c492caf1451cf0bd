/*
 * Holds the templates for units, their looks per level, egg pickups and the effects around them.
 * Two routes lead out of it: looks are registered as prefabs by address, one per level, while
 * units, pickups and effects are returned as pool rows. A unit template contains only an empty
 * holder for its look, so the two are built separately. Effects are tied to their users by name:
 * the tag stored in a war unit is also the key of the pool row and the name of the effect's root
 * object.
 */
#include "game/content/unit_prefabs.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "framework/audio/play_audio.h"
#include "framework/pool/pool_object.h"
#include "framework/scene/rotate.h"
#include "framework/ui/click_listener.h"
#include "game/board/drag_and_drop.h"
#include "game/board/grid_object.h"
#include "game/board/human_war_unit.h"
#include "game/board/ps_delay_component.h"
#include "game/board/tank_war_unit.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/board/unit_visual.h"
#include "game/content/board_piece.h"
#include "game/content/grid_cell_indication_prefab.h"
#include "game/content/level_badge_prefab.h"
#include "game/content/scene_sounds.h"
#include "game/core/constants.h"
#include "game/interface/board_effect.h"
#include "game/interface/pulse_effect.h"
#include "game/interface/ui_unit.h"

namespace Tolvar::Content {

namespace {

namespace Prefabs = Constants::GridObjectPrefabs;

// Above the obstacles' looks (5), below the cell markers (10).
constexpr int UnitSortingOrder = 6;

// Adds the renderer to the object it is given, without creating a child, so the sprite shares that
// object's position and scale.
engine::SpriteRenderer* AddSprite(engine::GameObject& on, const std::string& sprite, engine::Vector2 size, int order) {
    auto* renderer = on.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

// The widget keeps a plain pointer to the unit. Both belong to the same template root, so
// BuildUnit has to add the Unit before calling this.
void AddLevelBadge(engine::GameObject& root, Unit& unit) {
    const FLevelBadgeLook look = AddLevelBadgeLook(root, "UIUnit");
    auto* widget = look.Badge->AddComponent<UIUnit>();
    widget->MyUnit = &unit;
    widget->LvlLabel = look.Label;
}

// Makes an empty child that marks a spot. The z of -0.05 used by the callers lies slightly in
// front of the sprite, as smaller z is nearer to the viewer.
engine::Transform& AddVFXPoint(engine::GameObject& on, engine::Vector3 at) {
    auto* point = engine::GameObject::Create("VFXPoint", &on);
    point->transform().localPosition = at;
    return point->transform();
}

// Three of the level's soldier: one in front, two behind; each clash starts a step after the last.
void AddSoldierGroup(engine::GameObject& root, int Level) {
    struct Place {
        engine::Vector3 at;
        float size;
    };
    // The three soldiers share one sorting order, so the first one's z of -0.02 is what places it
    // in front of the two at z 0. It is also larger and stands lower.
    const Place places[] = {{{0, -0.12f, -0.02f}, 0.52f}, {{-0.2f, 0.14f, 0}, 0.42f}, {{0.2f, 0.14f, 0}, 0.42f}};
    for (int i = 0; i < 3; ++i) {
        auto* soldier = engine::GameObject::Create(fmt::format("Soldier_{0}", i), &root);
        soldier->transform().localPosition = places[i].at;
        AddSprite(*soldier, UnitLookSprite(Level), {places[i].size, places[i].size}, UnitSortingOrder);
        AddVFXPoint(*soldier, {-0.16f, 0.02f, -0.05f});
        auto* animator = soldier->AddComponent<engine::Animator>();
        animator->clips = {{"Idle", 1.f, true, {}}, {"Work", 0.4f, true, {}}, {"Happy", 0.8f, false, {}}};
        // States 0 and 1 both play "Idle". The entries refer to clips by name, so renaming a clip
        // above means changing it here as well.
        animator->stateClips = {{0, "Idle"}, {1, "Idle"}, {2, "Work"}, {3, "Happy"}};
        auto* warUnit = soldier->AddComponent<Brasko::HumanWarUnit>();
        warUnit->AnimatorComp = animator;
        // Tells the three otherwise alike war units apart, 0 for the front soldier and 1 and 2 for
        // those behind.
        warUnit->Index = i;
        warUnit->VFXName = SoldierEffectTag;
    }
}

// The level's vehicle with a wheel (rotor for the flying ones) that spins while it works.
void AddVehicle(engine::GameObject& root, int Level) {
    auto* vehicle = engine::GameObject::Create("Vehicle", &root);
    AddSprite(*vehicle, UnitLookSprite(Level), {0.82f, 0.82f}, UnitSortingOrder);
    // Matters only for levels that BuildUnitLook sends here; the first flying level itself already
    // gets a rotor, placed above the centre, where a wheel would sit low on the right.
    const bool bFlies = Level >= FirstFlyingLevel;
    auto* part = engine::GameObject::Create(bFlies ? "Rotor" : "Wheel", vehicle);
    part->transform().localPosition = bFlies ? engine::Vector3{0.02f, 0.3f, -0.03f} : engine::Vector3{0.22f, -0.27f, -0.03f};
    // One order above the vehicle, so the spinning part is not hidden by the body it is attached
    // to.
    AddSprite(*part, bFlies ? RotorSprite : WheelSprite, {0.26f, 0.26f}, UnitSortingOrder + 1);
    auto* spin = part->AddComponent<ZarnPlugin::Rotate>();
    spin->RotateSpeed = {0, 0, -540};
    spin->SetEnabled(false);  // only while working
    AddVFXPoint(*vehicle, {0.36f, -0.18f, -0.05f});
    auto* warUnit = vehicle->AddComponent<Brasko::TankWarUnit>();
    warUnit->VFXName = VehicleEffectTag;
}

// A working effect: a puff that swells and settles while it is shown.
void BuildWorkEffect(engine::GameObject& root, const char* tag, const char* sprite, bool bStaggered) {
    // The tag doubles as the pool key in UnitPoolRows and as VFXName on the war units, so all
    // three have to change together.
    root.name = tag;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* puff = engine::GameObject::Create("Puff", &root);
    auto* look = AddSprite(*puff, sprite, {0.3f, 0.3f}, UnitSortingOrder + 1);
    auto* effect = root.AddComponent<PulseEffect>();
    effect->Look = look;
    effect->Period = 0.2f;
    effect->EndScale = 1.3f;
    auto* system = root.AddComponent<engine::ParticleSystem>();
    system->duration = 0.4f;
    // Only the soldiers' effect asks for the delay component, which is handed the system just
    // created; the vehicle's effect goes without it.
    if (bStaggered) root.AddComponent<Brasko::PSDelayComponent>()->MainPS = {system};
}

}  // namespace

// Level 7, for example, gives "Units/Look_7".
std::string UnitLookSprite(int Level) { return fmt::format("Units/Look_{0}", Level); }

// The format string belongs to Unit, so registration here follows whatever addresses Unit defines.
// fmt::runtime moves the format check from compile time to the call, where a malformed string
// throws fmt::format_error.
std::string UnitLookAddress(int Level) { return fmt::format(fmt::runtime(Unit::VisualAddressFormat), Level); }

// Only the parts common to all levels are made here. "Visual" stays empty and is given to the unit
// as the parent for a look, which BuildUnitLook builds as a separate prefab.
void BuildUnit(engine::GameObject& root) {
    BuildMovablePiece(root, Prefabs::Unit);
    // Carried a little above the finger and in front of everything else on the board.
    root.AddComponent<DragAndDrop>()->Offset = {0, 0.3f, -1};
    auto* unit = root.AddComponent<Unit>();
    auto* visualParent = engine::GameObject::Create("Visual", &root);
    unit->VisualParent = &visualParent->transform();
    AddLevelBadge(root, *unit);
}

// Picks one of three constructions by level. Soldiers run from FirstSoldierLevel up to but not
// including FirstVehicleLevel, vehicles from there through LastVehicleLevel, and any other level
// gets a single sprite on the root itself, with no war unit or effect point.
void BuildUnitLook(engine::GameObject& root, int Level) {
    root.name = fmt::format("UnitVisual_{0}", Level);
    // The war units go first: the visual collects them when it wakes.
    if (Level >= FirstSoldierLevel && Level < FirstVehicleLevel) AddSoldierGroup(root, Level);
    else if (Level >= FirstVehicleLevel && Level <= LastVehicleLevel) AddVehicle(root, Level);
    else AddSprite(root, UnitLookSprite(Level), {0.82f, 0.82f}, UnitSortingOrder);
    root.AddComponent<UnitVisual>();
}

void BuildUnitPickup(engine::GameObject& root) {
    BuildMovablePiece(root, Prefabs::UnitPickup);
    root.AddComponent<ZarnPlugin::ClickListener>();
    root.AddComponent<UnitPickup>()->PlaySoundOnPickup = "Spawn";
    // A warm frame tells a fresh egg from the egg obstacles around it.
    auto* frame = engine::GameObject::Create("Frame", &root);
    // Drawn one order below the egg, so it shows as a border: 0.92 against 0.72 leaves 0.1 visible
    // on each side.
    AddSprite(*frame, CellFrameSprite, {0.92f, 0.92f}, UnitSortingOrder - 1)->color = engine::Color::Hex(0xFFE08A, 0.9f);
    auto* look = engine::GameObject::Create("Look", &root);
    AddSprite(*look, EggSprite, {0.72f, 0.72f}, UnitSortingOrder);
}

// Sets no Lifetime on its pool object, unlike BuildUnitMergeEffect. The glow is drawn one order
// above the units.
void BuildMergeAvailableEffect(engine::GameObject& root) {
    root.name = Constants::VFX::UnitMergeAvailable;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* glow = engine::GameObject::Create("Glow", &root);
    glow->transform().localPosition = {0, 0, -0.05f};
    auto* sprite = AddSprite(*glow, CellFrameSprite, {1.08f, 1.08f}, UnitSortingOrder + 1);
    sprite->color = engine::Color::Hex(0xFFC93C);
    auto* effect = root.AddComponent<PulseEffect>();
    effect->Look = sprite;
    effect->Period = 0.45f;
    effect->EndScale = 1.12f;
}

void BuildUnitMergeEffect(engine::GameObject& root) {
    root.name = Constants::VFX::UnitMerge;
    // The 0.6 lifetime exceeds the burst's Duration of 0.55 set below; keep it the longer of the
    // two, so the animation can finish before the object goes back to the pool.
    root.AddComponent<ZarnPlugin::PoolObject>()->Lifetime = 0.6f;
    root.AddComponent<ZarnPlugin::PlayAudio>()->OnEnableSound = MergeSound;
    auto* burst = engine::GameObject::Create("Burst", &root);
    auto* sprite = AddSprite(*burst, MergeSparkleSprite, {1.1f, 1.1f}, UnitSortingOrder + 2);
    auto* effect = root.AddComponent<BoardEffect>();
    effect->Look = sprite;
    effect->Duration = 0.55f;
    effect->Rise = 0.3f;
    effect->StartScale = 0.6f;
}

// The camera is looked up by path under the parent, so it has to exist there before this runs for
// the spawn point to follow it.
UnitController* BuildUnitController(engine::GameObject& parent) {
    auto* controller = engine::GameObject::Create("UnitController", &parent)->AddComponent<UnitController>();
    controller->EggApeartime = 0.5f;
    controller->EggAppearRotation = {12, 12, 25};
    // The add-unit button sits low in the middle of the screen, on the board's plane.
    engine::Transform* camera = parent.transform().Find("Cameras/Main Camera");
    // With a camera the point is its child, 6 below its centre and 10 ahead. Without one it hangs
    // on the controller at z 0, so a scene lacking that camera still gets a valid location.
    auto* from = engine::GameObject::Create("UnitSpawnerPickupInitialLocation",
                                            camera ? &camera->gameObject() : &controller->gameObject());
    from->transform().localPosition = camera ? engine::Vector3{0, -6, 10} : engine::Vector3{0, -6, 0};
    controller->UnitSpawnerPickupInitialLocation = &from->transform();
    return controller;
}

void RegisterUnitLooks() {
    // Levels start at 1 and include UnitLookLevels. The lambda copies the level because the
    // builder may run long after the loop variable is gone.
    for (int level = 1; level <= UnitLookLevels; ++level)
        engine::Assets::RegisterPrefab(UnitLookAddress(level),
                                       [level](engine::GameObject& root) { BuildUnitLook(root, level); });
}

// Each row's key repeats the name given to its prefab, and the builders name their effect roots
// the same way. The soldier effect's count of 6 equals two groups of three, since every soldier in
// a group asks for its own.
std::vector<ZarnPlugin::Pool> UnitPoolRows() {
    using ZarnPlugin::ResizePolicy;
    // Units and eggs grow: taking back one in use would pull it off the board.
    return {
        {Prefabs::Unit, {engine::Prefab(Prefabs::Unit, &BuildUnit)}, 16, ResizePolicy::GROW},
        {Prefabs::UnitPickup, {engine::Prefab(Prefabs::UnitPickup, &BuildUnitPickup)}, 8, ResizePolicy::GROW},
        GridCellIndicationPoolRow(),
        {Constants::VFX::UnitMergeAvailable,
         {engine::Prefab(Constants::VFX::UnitMergeAvailable, &BuildMergeAvailableEffect)},
         1,
         ResizePolicy::GROW},
        {Constants::VFX::UnitMerge, {engine::Prefab(Constants::VFX::UnitMerge, &BuildUnitMergeEffect)}, 3,
         ResizePolicy::GROW},
        {SoldierEffectTag,
         {engine::Prefab(SoldierEffectTag,
                         [](engine::GameObject& root) { BuildWorkEffect(root, SoldierEffectTag, ClashSprite, true); })},
         6,
         ResizePolicy::GROW},
        {VehicleEffectTag,
         {engine::Prefab(VehicleEffectTag,
                         [](engine::GameObject& root) { BuildWorkEffect(root, VehicleEffectTag, ExhaustSprite, false); })},
         3,
         ResizePolicy::GROW},
    };
}

}  // namespace Tolvar::Content
