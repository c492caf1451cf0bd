// The scrambled-record reader against any stored text. The first byte picks where the rest goes:
// even, the scrambled "_cr" value; odd, the older plain value. Whatever reads back must save and
// read back to the same record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "framework/core/constants.h"
#include "framework/persistence/persistence.h"
#include "fuzz_record.h"

namespace {

using engine::PlayerPrefs;
using tolvar_fuzz::FFuzzRecord;
using ZarnPlugin::Persistence;

constexpr const char* Key = "FFuzzRecord";
// The install identifier the committed seeds were scrambled with.
constexpr const char* InstallId = "00000000-0000-0000-0000-000000000000";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tolvar_fuzz::FixEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const engine::LogCapture quiet;  // unreadable records log an error each
    PlayerPrefs::UseMemory();
    PlayerPrefs::SetString(ZarnPlugin::Constants::UserPrefKeys::UserEKey, InstallId);
    const std::string_view stored(reinterpret_cast<const char*>(data) + 1, size - 1);
    PlayerPrefs::SetString((data[0] & 1) ? std::string(Key) : std::string(Key) + "_cr", stored);

    using Ptr = std::shared_ptr<FFuzzRecord>;
    const auto fallback = std::make_shared<FFuzzRecord>();
    const Ptr first = Persistence::GetEncrypted<Ptr>(Key, fallback);
    if (first == fallback) return 0;  // unreadable: the default, as promised

    Persistence::SaveEncrypted(Key, first);
    if (PlayerPrefs::HasKey(Key)) tolvar_fuzz::Fault("saving left the plain value behind");
    const Ptr second = Persistence::GetEncrypted<Ptr>(Key, fallback);
    if (second == fallback) tolvar_fuzz::Fault("a saved record does not read back");
    if (!first || !second) {
        if (first != second) tolvar_fuzz::Fault("a null record read back as a record");
        return 0;
    }
    if (!tolvar_fuzz::SameRecord(*first, *second)) tolvar_fuzz::Fault("a saved record reads back different");
    return 0;
}
