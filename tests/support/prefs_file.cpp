/*
 * Points the player preferences at a file in a temporary folder, and back at memory on
 * destruction. The folder path stays empty until Open succeeds, which is how the destructor knows
 * whether there is anything to undo.
 */
#include "support/prefs_file.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/prefs/player_prefs.h"

namespace testsupport {

PrefsFile::~PrefsFile() {
    if (folder.empty()) return;
    engine::PlayerPrefs::UseMemory();  // the file is let go before its folder
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool PrefsFile::Open() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvar-road-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real name only after this
    // call.
    if (!mkdtemp(pattern.data())) return false;
    folder = pattern;
    Reopen();
    return true;
}

void PrefsFile::Reopen() const { engine::PlayerPrefs::UseFile(folder / "prefs.db"); }

}  // namespace testsupport
