#pragma once
// A preference file in a fresh folder of its own under the temp dir, as a real run keeps its
// store: parallel test processes never share one. At the end the preferences go back to memory
// and the folder goes with everything in it.

#include <filesystem>

namespace testsupport {

class PrefsFile {
public:
    PrefsFile() = default;
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Makes the folder and opens the file in it; false when the folder could not be made.
    bool Open();
    // The store closed and opened again, as the next run would find it.
    void Reopen() const;

    std::filesystem::path folder;
};

}  // namespace testsupport
