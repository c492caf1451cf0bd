#include "engine/prefs/player_prefs.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/sqlite_prefs.h"

namespace engine {

namespace {

std::unique_ptr<PrefsBackend>& Backend() {
    static std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefs>();
    return backend;
}

// The open batch: how deep, which back end it was opened on, whether a write in it failed.
struct BatchState {
    int depth = 0;
    PrefsBackend* backend = nullptr;
    bool failed = false;
    int writes = 0;
    std::uint64_t id = 0;
    std::uint64_t lastId = 0;
};

BatchState& Batch() {
    static BatchState state;
    return state;
}

// A copy aside asked for and not made yet; one per store opened.
struct CopyState {
    bool pending = false;
    bool made = false;
};

std::uint64_t& StoreCounter() {
    static std::uint64_t id = 1;
    return id;
}

CopyState& Copy() {
    static CopyState state;
    return state;
}

void CopyAsideIfAsked() {
    CopyState& c = Copy();
    if (!c.pending) return;
    c.pending = false;
    c.made = Backend()->CopyAside() || c.made;
}

// Inside a batch that already failed nothing more is written: it all goes at the end anyway,
// and a store that rolled back by itself would otherwise keep the rest one by one.
template <class Write>
void Apply(Write&& write) {
    BatchState& b = Batch();
    const bool inBatch = b.depth > 0 && b.backend == Backend().get();
    if (inBatch && b.failed) return;
    CopyAsideIfAsked();
    const bool ok = write(*Backend());
    if (!inBatch) return;
    ++b.writes;
    if (!ok) b.failed = true;
}

template <class T>
T Read(std::string_view key, T defaultValue) {
    auto value = Backend()->Get(key);
    if (!value) return defaultValue;
    if (auto* typed = std::get_if<T>(&*value)) return std::move(*typed);
    return defaultValue;
}

// Empty or relative XDG values are to be ignored, as the XDG rules say.
std::filesystem::path DefaultFilePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "tolvar" / "prefs.db";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "tolvar" / "prefs.db";
    return {};
}

}  // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Apply([&](PrefsBackend& b) { return b.Set(key, PrefValue(std::in_place_type<std::string>, value)); });
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Read<std::int32_t>(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Apply([&](PrefsBackend& b) { return b.Set(key, PrefValue(std::in_place_type<std::int32_t>, value)); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Apply([&](PrefsBackend& b) { return b.Set(key, PrefValue(std::in_place_type<float>, value)); });
}

bool PlayerPrefs::HasKey(std::string_view key) { return Backend()->HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) {
    Apply([&](PrefsBackend& b) { return b.DeleteKey(key); });
}
void PlayerPrefs::DeleteAll() {
    Apply([](PrefsBackend& b) { return b.DeleteAll(); });
}
void PlayerPrefs::Save() {}

void PlayerPrefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    Backend() = backend ? std::move(backend) : std::make_unique<MemoryPrefs>();
    Copy() = {};
    ++StoreCounter();
}

void PlayerPrefs::UseMemory() {
    Backend() = std::make_unique<MemoryPrefs>();
    Copy() = {};
    ++StoreCounter();
}

std::uint64_t PlayerPrefs::StoreId() { return StoreCounter(); }

void PlayerPrefs::KeepCopyBeforeNextWrite() {
    if (!Copy().made) Copy().pending = true;
}

void PlayerPrefs::UseFile(const std::filesystem::path& path) {
    // Let go of the current file first: reopening the same file must not meet our own connection.
    Backend() = std::make_unique<MemoryPrefs>();
    auto store = OpenSqlitePrefs(path);
    if (!store) {
        Debug::LogError("PlayerPrefs: preferences are kept in memory only for this run");
        return;
    }
    Backend() = std::move(store);
    Copy() = {};
    ++StoreCounter();
}

void PlayerPrefs::UseDefaultFile() {
    const auto path = DefaultFilePath();
    if (path.empty()) {
        Debug::LogError(
            "PlayerPrefs: neither XDG_DATA_HOME nor HOME is set; preferences are kept in memory only for this run");
        UseMemory();
        return;
    }
    UseFile(path);
}

std::uint64_t PlayerPrefs::BatchId() { return Batch().depth > 0 ? Batch().id : 0; }

PrefsBatch::PrefsBatch() : exceptionsAtStart(std::uncaught_exceptions()) {
    BatchState& b = Batch();
    if (b.depth++ > 0) return;
    b.backend = Backend().get();
    b.failed = !b.backend->BeginBatch();
    b.writes = 0;
    b.id = ++b.lastId;
}

PrefsBatch::~PrefsBatch() {
    BatchState& b = Batch();
    if (std::uncaught_exceptions() > exceptionsAtStart) b.failed = true;
    if (--b.depth > 0) return;
    PrefsBackend* backend = b.backend;
    b.backend = nullptr;
    b.id = 0;
    // A store swapped in the middle (tests, a file given up on) has no transaction of ours.
    if (backend != Backend().get()) return;
    if (backend->EndBatch(!b.failed)) return;
    if (b.writes > 0 || b.failed)
        Debug::LogError(fmt::format("PlayerPrefs: a save could not be completed; none of its {} writes were kept",
                                    b.writes));
}

}  // namespace engine
