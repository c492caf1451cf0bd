#pragma once
// The "Main" scene, loaded afresh for every level: the game mode at its root with the camera
// rig, the board manager and the unit, obstacle and building controllers under it, and the
// level's object pool.

namespace Tolvar::Content {

// Registers the scene and the templates its level loads by address (configuration bundle,
// obstacles and cell holders, ground and borders, buildings, unit looks).
void RegisterMainScene();
// The scene's builder, for the scene manager.
void BuildMainScene();

}  // namespace Tolvar::Content
