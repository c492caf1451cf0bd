/*
 * Renders one spin outcome as a line of text, with its icons and its rewards each written as a
 * bracketed list.
 */
#include "game/progression/slot_machine_config_so.h"

#include <fmt/format.h>

namespace Tolvar {

namespace {

template <class T, class Text>
std::string ListText(const std::vector<T>& list, Text text) {
    std::string out = "[";
    // The separator goes before each entry except the first, and an empty list gives [].
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + text(list[i]);
    return out + "]";
}

}  // namespace

std::string SpinResultData::ToString() const {
    return fmt::format("Combination: {0},  Rewards: {1}",
                       ListText(Combination, [](const std::string& icon) { return icon; }),
                       ListText(Reward, [](const ZarnPlugin::Item& item) { return item.ToString(); }));
}

}  // namespace Tolvar
