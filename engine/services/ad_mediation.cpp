/*
 * Holds the single installed mediation object; installing another destroys the previous one, so
 * don't keep the raw pointer across that.
 */
#include "engine/services/ad_mediation.h"

namespace engine::services {

namespace {
std::unique_ptr<IAdMediation>& Installed() {
    static std::unique_ptr<IAdMediation> mediation;
    return mediation;
}
}  // namespace

IAdMediation* AdMediation() noexcept { return Installed().get(); }

void SetAdMediation(std::unique_ptr<IAdMediation> mediation) { Installed() = std::move(mediation); }

}  // namespace engine::services
