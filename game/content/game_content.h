#pragma once
// Everything the game registers before the first scene loads: configuration, language files and
// scenes. The engine's runner adds the sprite and sound catalogues itself.

namespace Tolvar::Content {

void RegisterGameContent();

}  // namespace Tolvar::Content
