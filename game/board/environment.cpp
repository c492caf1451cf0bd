/*
 * Builds a level's board from its level data or from a save. Load starts LoadRoutine, which waits
 * for the configs, chooses LData, creates the grid and lets GBBuilder build before any object is
 * loaded; after the objects come the ground cells and then EventOnEnvLoaded. Objects load one
 * after another: StartLoadingEnvObject takes each from the pool or the asset loader, and
 * PlaceNewLoadedObject puts it on the grid and passes it to the hook for its type. Unset hooks are
 * skipped, so they have to be in place before Load for the controllers to hear of the objects.
 */
#include "game/board/environment.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/debug_draw.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time/clock.h"
#include "framework/core/extension_methods.h"
#include "framework/core/utils.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/camera_drag.h"
#include "game/board/cell_obj_generator.h"
#include "game/board/ground_border_builder.h"
#include "game/board/level_record_texts.h"
#include "game/board/obstacle.h"
#include "game/core/all_levels_so.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;
using FLevelObject = FLevelEnvironment::FLevelObject;
namespace Prefabs = Constants::GridObjectPrefabs;

namespace {

// Soft obstacles past this level share one template.
constexpr int MaxSoftObstacleTemplateLevel = 20;

// Saturates instead of wrapping, so a level computed in 64 bits keeps its sign when it is
// narrowed.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// These names become folder names in GetObjectAddress, so renaming one changes where its assets
// are looked up. A value outside the enum gives null, and the address then uses the number.
const char* ETypeName(GridObject::EType Type) {
    switch (Type) {
        case GridObject::EType::NONE: return "NONE";
        case GridObject::EType::UNIT: return "UNIT";
        case GridObject::EType::CELL_HOLDER: return "CELL_HOLDER";
        case GridObject::EType::OBSTACLE: return "OBSTACLE";
        case GridObject::EType::BUILDING: return "BUILDING";
        case GridObject::EType::PICKUP: return "PICKUP";
        case GridObject::EType::BOMB: return "BOMB";
        case GridObject::EType::TBA: return "TBA";
    }
    return nullptr;
}

// With a null container the object keeps the parent it has.
void ParentUnder(GameObject& object, const engine::Ref<engine::Transform>& container) {
    if (container) object.transform().SetParent(container.Get());
}

}  // namespace

// ---- Creation and frames ----

void Environment::Awake() {
    // The two lookups differ in weight: without CameraDrag only InitCamera is skipped, while
    // without the border builder LoadRoutine stops before any object is loaded.
    CamMovement = engine::FindObjectOfType<CameraDrag>(true);
    if (!CamMovement) engine::Debug::LogError("Unable to find CameraDrag component on the scene!", this);
    GBBuilder = GetComponent<GroundBorderBuilder>();
    if (!GBBuilder) engine::Debug::LogError("Unable to find GroundBoundsBuilder Component!", &gameObject());

    UnitsContainer = transform().Find("Units");
    BuildingsContainer = transform().Find("Buildings");
    ObstaclesContainer = transform().Find("Obstacles");
    PickupsContainer = transform().Find("Pickups");
    OtherContainer = transform().Find("Other");
    DecorContainer = transform().Find("Decor");
    GroundBoundsContainer = transform().Find("GroundBounds");
}

void Environment::Update() {
    const Grid* grid = Grid2D();
    if (!grid) return;
    if (bDragDebuGrid) grid->DrawDebugGrid();
    if (bDragGridStateGizmos) DrawGridStateGizmos();
}

void Environment::DrawGridStateGizmos() const {
    const Grid* grid = Grid2D();
    constexpr float radius = 0.1f;
    for (int x = 0; x < grid->Width(); ++x) {
        for (int y = 0; y < grid->Height(); ++y) {
            if (!grid->IsValidGridPos(x, y)) continue;
            // Shifted in z so the mark does not lie in the same plane as the cell's centre.
            const Vector3 c = CellCentre({x, y}) + Vector3{0, 0, -0.25f};
            // Red marks an occupied cell, green an empty one.
            const engine::Color color = grid->GetGridObject(x, y) ? engine::Color(1, 0, 0) : engine::Color(0, 1, 0);
            // A small diamond stands in for the editor's sphere.
            const Vector3 left = c + Vector3{-radius, 0, 0}, right = c + Vector3{radius, 0, 0};
            const Vector3 down = c + Vector3{0, -radius, 0}, up = c + Vector3{0, radius, 0};
            engine::DebugDraw::Line(left, up, color);
            engine::DebugDraw::Line(up, right, color);
            engine::DebugDraw::Line(right, down, color);
            engine::DebugDraw::Line(down, left, color);
        }
    }
}

// The validity flag is dropped here, so callers check the cell with IsValidGridPos first. Without
// a grid the result is the zero vector.
Vector3 Environment::CellCentre(Vector2Int Cell) const {
    bool bValid = false;
    return Grid2D() ? Vector3(Grid2D()->GetWorldPosition(Cell, bValid)) : Vector3{};
}

// ---- Loading ----

void Environment::Load(int CurrentLevelIndex, std::shared_ptr<FLevelEnvironmentSave> SaveFile) {
    // Stored before the routine starts, because InitLDataAndGrid reads the save from this member.
    SaveData = std::move(SaveFile);
    LoadHandle = StartCoroutine(LoadRoutine(CurrentLevelIndex));
}

engine::Routine Environment::LoadRoutine(int CurrentLevelIndex) {
    if (!Configs::Exist()) {
        // The bundle lives under the game mode, our parent, and goes with the level's scene.
        co_await ZarnPlugin::Utils::LoadConfigPrefab(transform().parent());
    }
    // A failed load ends here without EventOnEnvLoaded, so listeners must not count on the event
    // coming.
    if (!InitLDataAndGrid(CurrentLevelIndex)) co_return;
    if (!GBBuilder) co_return;

    // The flag is shared with the handler, so it outlives this routine if the routine is dropped
    // while waiting. The handler is added before Build so that a build which completes within the
    // call is noticed too.
    auto built = std::make_shared<bool>(false);
    const engine::EventToken token = GBBuilder->EventOnBuildComplete.Add([built] { *built = true; });
    GBBuilder->Build(this);
    while (!*built) co_await engine::NextFrame{};
    // The builder may have gone during the wait, hence the second check.
    if (GBBuilder) GBBuilder->EventOnBuildComplete.Remove(token);

    // A local owner keeps the save alive through the waits below, even if another Load replaces
    // the member.
    const std::shared_ptr<FLevelEnvironmentSave> save = SaveData;
    // A save whose index differs from its level data's index is not restored; the level is then
    // generated as new from that same data.
    const bool bSavedRoad = bSavedMapValid && save && LData && save->Index == LData->Index;
    if (bSavedRoad) co_await LoadSavedLevel(save);
    else co_await LoadNewLevel();

    // The builder runs its own pass, so it stops with it if the builder goes first.
    if (GBBuilder) {
        const engine::Coroutine groundPass = GBBuilder->StartCoroutine(GBBuilder->AddGroundCells());
        co_await groundPass;
    }
    // Listeners get a pointer into the save, or null for a new level. The local owner above covers
    // the raise only, so a listener that needs the data later has to copy it.
    EventOnEnvLoaded.Raise(this, bSavedRoad ? &save->UnitsOnObstacles : nullptr);
}

bool Environment::InitLDataAndGrid(int CurrentLevelIndex) {
    // Validity is settled first because it decides where the level data comes from: a valid save
    // brings its own, and CurrentLevelIndex is then not used.
    bSavedMapValid = IsValid(SaveData);
    if (bSavedMapValid) LData = SaveData->LData;
    else if (Configs::Exist() && Configs::I().AllLevels) LData = Configs::I().AllLevels->Get(CurrentLevelIndex);
    else LData = nullptr;
    if (!LData) {
        engine::Debug::LogError("Level Data is null! ", &gameObject());
        return false;
    }
    // Replaces any earlier grid, so a load starts from an empty one.
    GridData.emplace(LData->GridSize.x, LData->GridSize.y, LData->GridCellSize);
    return true;
}

engine::Routine Environment::LoadNewLevel() {
    const std::shared_ptr<FLevelEnvironment> level = LData;  // held across the waits
    if (!level) co_return;
    // One object at a time, each waited for here rather than in a routine of its own: a nested
    // routine would cost every object a frame more.
    for (std::size_t i = 0; i < level->Objects.size(); ++i) {
        const std::shared_ptr<bool> done = StartLoadingEnvObject(level->Objects[i], {});
        while (!*done) co_await engine::NextFrame{};
    }
    // Runs after the authored objects are placed, since it fills only the cells they left free.
    co_await GenerateAndPlaceSoftObstacles(level);
    InitCamera();
    // A new level counts from now, while a restored one takes the time stored in its save.
    LastSaveTime = engine::Clock::Current().UtcNow();
}

// Rebuilds the board from two sources: cell holders come from the level data, and what the save
// recorded is loaded after them. No soft obstacles are generated here. An empty save is logged,
// yet the camera is still set up and loading goes on.
engine::Routine Environment::LoadSavedLevel(std::shared_ptr<FLevelEnvironmentSave> Save) {
    const std::shared_ptr<FLevelEnvironment> level = LData;
    if (level) {
        for (std::size_t i = 0; i < level->Objects.size(); ++i) {
            // Other authored objects are passed over, as their current state comes from the save.
            if (level->Objects[i].Type != GridObject::EType::CELL_HOLDER) continue;
            const std::shared_ptr<bool> done = StartLoadingEnvObject(level->Objects[i], {});
            while (!*done) co_await engine::NextFrame{};
        }
    }
    if (!Save || Save->Objects.empty()) {
        engine::Debug::LogError("Well well well... Corrupted save file detected!", &gameObject());
    } else {
        for (std::size_t i = 0; i < Save->Objects.size(); ++i) {
            const std::shared_ptr<bool> done = StartLoadingEnvObject(Save->Objects[i], Save->Objects[i].UID);
            while (!*done) co_await engine::NextFrame{};
        }
    }
    InitCamera();
    if (Save) LastSaveTime = Save->SaveTime;
}

// Walks the free cells row by row from ObstacleStartY and puts an obstacle on each, soft unless
// the dice change its type. Each one is placed before the next cell is tested, so a footprint that
// covers several cells blocks them for the rest of the walk.
engine::Routine Environment::GenerateAndPlaceSoftObstacles(std::shared_ptr<FLevelEnvironment> Level) {
    if (!Level || !Grid2D()) co_return;
    // Rows and columns off the grid hold no free cell, so the walk keeps to the board.
    const long long firstRow = std::max<long long>(Level->ObstacleStartY, 0);
    // The limit is inclusive, so the level's top row gets no generated obstacle: with a height of
    // 12 and a start row of 7, rows 7 to 10 are filled.
    const long long lastRow = std::min<long long>(std::int64_t{Level->GridSize.y} - 2, Grid2D()->Height() - 1LL);
    const long long columns = std::min<long long>(Level->GridSize.x, Grid2D()->Width());
    for (long long y = firstRow; y <= lastRow; ++y) {
        for (long long x = 0; x < columns; ++x) {
            const Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
            // The grid is fetched again for each cell because the wait below can span frames in
            // which it changes.
            if (!Grid2D() || !Grid2D()->IsCellFree(cell)) continue;
            FLevelObject obstacle = GetSoftObstacleLO(cell.x, cell.y, Level->Index);
            RollTheDiceForOtherObstacleType(obstacle, *Level);
            const std::shared_ptr<bool> done = StartLoadingEnvObject(std::move(obstacle), {});
            while (!*done) co_await engine::NextFrame{};
        }
    }
}

// Builds the record for one soft obstacle, whose level grows with the distance from
// ObstacleStartY. Random variation applies from LevelIndex 3 on, or once the computed level
// reaches 3, and only then is the result kept at 1 or more. Without LData the default settings are
// used.
FLevelObject Environment::GetSoftObstacleLO(int x, int y, int LevelIndex) const {
    const FLevelEnvironment defaults;
    const FLevelEnvironment& level = LData ? *LData : defaults;
    FLevelObject LO;
    LO.Type = GridObject::EType::OBSTACLE;
    LO.UID = Prefabs::ObstacleSoft;
    LO.Size = {1, 1};
    LO.GridPosition = {x, y};
    LO.Index = 0;

    // The step is rounded on its own and added to the base: rows 7 to 13 of the default
    // settings give 1, 1, 2, 3, 3, 3, 4.
    const auto rows = static_cast<float>(std::int64_t{y} - level.ObstacleStartY);
    long long lvl = std::int64_t{level.ObstacleBaseLevel} + SafeNumbers::RoundToInt32(level.ObstacleDiffStep * rows);
    // The first levels keep their easy obstacles exactly as computed.
    if (!(LevelIndex <= 2 && lvl < 3)) lvl = std::max(lvl + engine::Random::Range(-1, 2), 1LL);
    LO.Level = ClampToInt(lvl);
    return LO;
}

// One roll decides between all the types, so the chances are stacked into rising limits. With
// chances of 10, 5, 20 and 5 the limits are 10, 15, 35 and 40: a roll of 12 gives elixir, 30 gives
// hard, and 41 or more leaves the obstacle soft. When the chances add up to more than 100, the
// later types lose their share.
void Environment::RollTheDiceForOtherObstacleType(FLevelObject& Obstacle, const FLevelEnvironment& Level) {
    const long long r = engine::Random::Range(1, 101);
    const long long egg = Level.EggObstacleChance;
    const long long elixir = egg + Level.ElixirObstalceChange;
    const long long hard = elixir + Level.HardObstacleChange;
    const long long box = hard + Level.BoxObstacleChange;
    const auto becomes = [&Obstacle](const char* UID, int levelUp) {
        Obstacle.UID = UID;
        // At INT_MAX the level stays as it is, since adding to it would overflow.
        if (Obstacle.Level < INT_MAX) Obstacle.Level += levelUp;
    };
    if (r <= egg) becomes(Prefabs::ObstacleEgg, 0);
    else if (r <= elixir) becomes(Prefabs::ObstacleElixir, 1);
    else if (r <= hard) becomes(Prefabs::ObstacleHard, 1);
    else if (r <= box) becomes(Prefabs::ObstacleBox, 1);
}

// The tag is both the pool key and the file name of the template. A soft obstacle's tag carries
// its level, capped at 20: level 7 ends in _7, level 35 in _20. That case ignores OverrideUID, so
// a saved soft obstacle finds its template by level as well. The record keeps its full level.
std::string Environment::GetObjectTag(const FLevelObject& LO, const std::string& OverrideUID) {
    if (LO.Type == GridObject::EType::OBSTACLE && LO.UID == Prefabs::ObstacleSoft)
        return fmt::format("{0}_{1}", LO.UID, std::min(LO.Level, MaxSoftObstacleTemplateLevel));
    return OverrideUID.empty() ? LO.UID : OverrideUID;
}

// A UNIT with tag T gives GridObjPath followed by UNIT/T.prefab.
std::string Environment::GetObjectAddress(GridObject::EType Type, const std::string& Tag) {
    const char* folder = ETypeName(Type);
    const std::string folderName = folder ? std::string(folder) : std::to_string(static_cast<int>(Type));
    return std::string(Prefabs::GridObjPath) + folderName + "/" + Tag + ".prefab";
}

GameObject* Environment::LoadObjectFromPool(const std::string& Tag) { return ZarnPlugin::TheObjectPool::Get(Tag, true); }

engine::Routine Environment::LoadEnvObjectAndPlace(std::optional<FLevelObject> LO, std::string OverrideUID) {
    const std::shared_ptr<bool> done = StartLoadingEnvObject(std::move(LO), OverrideUID);
    while (!*done) co_await engine::NextFrame{};
}

// Returns a flag that turns true once the attempt is over, whether or not an object was placed.
// With an empty tag or a pooled object it is already true on return, so the caller's wait loop
// takes no frame; otherwise the loader's callback sets it.
std::shared_ptr<bool> Environment::StartLoadingEnvObject(std::optional<FLevelObject> LO, const std::string& OverrideUID) {
    auto done = std::make_shared<bool>(false);
    // An absent record gives an empty tag and leaves below, so the later code can rely on LO
    // having a value.
    const std::string tag = LO ? GetObjectTag(*LO, OverrideUID) : std::string{};
    if (tag.empty()) {
        *done = true;
        return done;
    }
    if (ZarnPlugin::TheObjectPool::Has(tag)) {
        PlaceNewLoadedObject(*LO, LoadObjectFromPool(tag));
        *done = true;
        return done;
    }
    // Placed as the loader hands it over, so the waiting routine goes on in that same frame.
    const engine::Ref<Environment> self(this);
    engine::Assets::InstantiateAsync(GetObjectAddress(LO->Type, tag), nullptr,
                                     [self, record = std::move(*LO), done](GameObject* made) {
                                         if (self) self->PlaceNewLoadedObject(record, made);
                                         else ZarnPlugin::ExtensionMethods::CustomDestroy(made);
                                         *done = true;
                                     });
    return done;
}

void Environment::PlaceNewLoadedObject(const FLevelObject& LO, GameObject* NewObject) {
    // A failed load ends here quietly; the caller's flag is still set, so one missing object does
    // not hold up the level.
    if (!engine::IsAlive(NewObject)) return;
    // The footprint comes from the record and is set before the object goes onto the grid.
    if (auto* gridObject = NewObject->GetComponent<GridObject>()) gridObject->SizeInCells = LO.Size;

    const Grid* grid = Grid2D();
    if (!grid || !grid->IsValidGridPos(LO.GridPosition)) {
        engine::Debug::Log("Wrong position for " + NewObject->name);
        // Not left lying about the scene where no query can see it.
        ZarnPlugin::ExtensionMethods::CustomDestroy(NewObject);
        return;
    }
    // PlaceObjOnGrid is given no cell below, so the object has to stand on its own cell first.
    NewObject->transform().SetPosition(CellCentre(LO.GridPosition));
    if (!PlaceObjOnGrid(NewObject)) {
        engine::Debug::LogError("Unable place obj on the grid!", NewObject);
        ZarnPlugin::ExtensionMethods::CustomDestroy(NewObject);
        return;
    }

    switch (LO.Type) {
        case GridObject::EType::UNIT: PlaceUnitRoutine(*NewObject, LO); break;
        case GridObject::EType::CELL_HOLDER: ParentUnder(*NewObject, DecorContainer); break;
        case GridObject::EType::OBSTACLE: PlaceObstacleRoutine(*NewObject, LO); break;
        case GridObject::EType::BUILDING: PlaceBuildingRoutine(*NewObject, LO); break;
        case GridObject::EType::PICKUP: PlacePickup(*NewObject, LO); break;
        case GridObject::EType::BOMB: PlaceBomb(*NewObject, LO); break;
        default: break;
    }
    // The hooks receive the object and may destroy it, so it is checked again before the builder
    // uses it.
    if (GBBuilder && engine::IsAlive(NewObject)) GBBuilder->ValidateGroundBlock(LO, NewObject);
}

void Environment::PlaceUnitRoutine(GameObject& NewObject, const FLevelObject& LO) {
    ParentUnder(NewObject, UnitsContainer);
    if (Hooks.OnNewUnit) Hooks.OnNewUnit(NewObject, LO);
}

void Environment::PlaceObstacleRoutine(GameObject& NewObject, const FLevelObject& LO) {
    ParentUnder(NewObject, ObstaclesContainer);
    auto* obstacle = NewObject.GetComponent<Obstacle>();
    if (!obstacle) return;
    // Level and progress are filled in before the hook runs, so its receiver sees the restored
    // values. Only the first entry of AdditionalData is read, and text that does not parse leaves
    // the progress unchanged.
    obstacle->Lvl = LO.Level;
    if (LO.AdditionalData && !LO.AdditionalData->empty())
        if (const auto progress = ParseProgressText01(LO.AdditionalData->front())) obstacle->SavedProgressPercent = *progress;
    if (Hooks.OnNewObstacle) Hooks.OnNewObstacle(*obstacle);
}

void Environment::PlaceBuildingRoutine(GameObject& NewObject, const FLevelObject& LO) {
    // With a hook set, choosing the building's parent is left to the hook.
    if (Hooks.OnNewBuilding) Hooks.OnNewBuilding(*this, NewObject, LO);
    else ParentUnder(NewObject, BuildingsContainer);
}

void Environment::PlacePickup(GameObject& NewObject, const FLevelObject& LO) {
    // Restored before it is moved under the container, so the hook still sees the object's earlier
    // parent.
    if (Hooks.RestorePickup) Hooks.RestorePickup(NewObject, LO);
    ParentUnder(NewObject, PickupsContainer);
}

void Environment::PlaceBomb(GameObject& NewObject, const FLevelObject& LO) {
    if (Hooks.OnNewBomb) Hooks.OnNewBomb(NewObject, LO);
    ParentUnder(NewObject, OtherContainer);
}

// Moves each live object to another row of its own column: one at column 3 with Row 12 goes to
// cell (3, 12).
void Environment::PlaceLevelGateObjects(const std::vector<GridObject*>& ObstacledGridObjects, int Row) {
    for (GridObject* object : ObstacledGridObjects)
        if (engine::IsAlive(object)) PlaceObjOnGrid(object, {object->CurrentGridPos.x, Row});
}

// Gives a record for a single-cell holder with a random look, or nothing when there is no
// generator or it has no entry for a 1x1 footprint. The record only describes the holder; loading
// it is a separate step.
std::optional<FLevelObject> Environment::GetCellHolderLO(int x, int y) const {
    if (!CellObjGenerator) return std::nullopt;
    const std::optional<std::string> name = CellObjGenerator->GetName(Prefabs::CellHolder, {1, 1});
    if (!name) return std::nullopt;
    FLevelObject LO;
    LO.Type = GridObject::EType::CELL_HOLDER;
    LO.UID = *name;
    LO.Size = {1, 1};
    LO.GridPosition = {x, y};
    LO.Level = -1;
    return LO;
}

// Called after the level's objects are placed, because the forge's height is asked for through a
// hook. Without that hook the height is 0.
void Environment::InitCamera() {
    if (!CamMovement || !LData) return;
    CamMovement->Init(LData->GridSize, Hooks.GetForgeYPos ? Hooks.GetForgeYPos() : 0.f);
}

// False means the reward is not a pickup and has not been touched, so it remains the caller's to
// deal with.
bool Environment::PlaceRewardPickup(GameObject& Reward, Obstacle& From) {
    if (!Hooks.IsPickup || !Hooks.IsPickup(Reward)) return false;
    // The reward takes the obstacle's cell over; the obstacle is released right after.
    PlaceObjOnGrid(&Reward);
    ParentUnder(Reward, PickupsContainer);
    if (Hooks.OnRewardPickupPlaced) Hooks.OnRewardPickupPlaced(Reward, From);
    return true;
}

}  // namespace Tolvar
