/*
 * Keeps every living SpriteRenderer in one list, where each knows its own index, so the destructor
 * can move the last entry into its place without a search.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& Everyone() {
    static std::vector<SpriteRenderer*> all;
    return all;
}
}  // namespace

SpriteRenderer::SpriteRenderer() : allIndex(Everyone().size()) { Everyone().push_back(this); }

SpriteRenderer::~SpriteRenderer() {
    auto& all = Everyone();
    all[allIndex] = all.back();
    all[allIndex]->allIndex = allIndex;
    all.pop_back();
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Everyone(); }

}  // namespace engine
