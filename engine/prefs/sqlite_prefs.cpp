#include "engine/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>
#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path AsideName(const fs::path& path, const char* kind);
void PruneCopiesAside(const fs::path& path);

// The type column as written to disk: never renumber.
constexpr sqlite3_int64 StoredInt = 1;
constexpr sqlite3_int64 StoredFloat = 2;
constexpr sqlite3_int64 StoredString = 3;

struct CloseDb {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// Text is bound without a copy, so every way out of a call resets the statement and drops
// its bindings before the caller's string can go away.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* statement) noexcept : stmt(statement) {}
    ~StmtUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;

private:
    sqlite3_stmt* stmt;
};

// An empty view may carry no pointer at all, which SQLite would store as NULL instead of "".
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
    return sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

int StepForKey(sqlite3_stmt* stmt, std::string_view key) {
    const int rc = BindText(stmt, 1, key);
    return rc == SQLITE_OK ? sqlite3_step(stmt) : rc;
}

bool IsBadFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one fixed statement to its end; `firstText` gets the first column of the first row.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const Stmt stmt(raw);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (first && firstText) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::optional<PrefValue> Decode(sqlite3_stmt* stmt) {
    const sqlite3_int64 type = sqlite3_column_int64(stmt, 0);
    const int form = sqlite3_column_type(stmt, 1);
    if (type == StoredInt && form == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return {};
        return PrefValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(v));
    }
    if (type == StoredFloat && form == SQLITE_NULL)  // SQLite stores a NaN as NULL
        return PrefValue(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
    if (type == StoredFloat && form == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(stmt, 1);
        if (!std::isinf(v) && !(std::fabs(v) <= FLT_MAX)) return {};
        return PrefValue(std::in_place_type<float>, static_cast<float>(v));
    }
    if (type == StoredString && form == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(stmt, 1);
        const int size = sqlite3_column_bytes(stmt, 1);
        if (!text || size <= 0) return PrefValue(std::in_place_type<std::string>);
        return PrefValue(std::in_place_type<std::string>, reinterpret_cast<const char*>(text),
                         static_cast<std::size_t>(size));
    }
    return {};
}

struct OpenFailure {
    std::string message;
    bool fileAtFault = false;  // the file itself is unusable, as opposed to locked, read-only, full...
};

class SqlitePrefs final : public PrefsBackend {
public:
    SqlitePrefs(std::string filePath, Db connection) : path(std::move(filePath)), db(std::move(connection)) {}

    static std::unique_ptr<SqlitePrefs> Open(const fs::path& path, bool existed, OpenFailure& failure);

    std::optional<PrefValue> Get(std::string_view key) override;
    bool Set(std::string_view key, const PrefValue& value) override;
    bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool BeginBatch() override;
    bool EndBatch(bool commit) override;
    bool CopyAside() override;

private:
    bool PrepareAll(OpenFailure& failure);
    void Report(std::string_view what, std::string_view key, int rc);

    std::string path;
    Db db;  // declared first, so the statements are finalized before it closes
    Stmt get;
    Stmt set;
    Stmt has;
    Stmt remove;
    Stmt removeAll;
};

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& path, bool existed, OpenFailure& failure) {
    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);  // a handle comes back even when opening fails
    if (openRc != SQLITE_OK) {
        failure.message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc);
        failure.fileAtFault = IsBadFile(openRc) || (existed && (openRc & 0xff) == SQLITE_CANTOPEN);
        return nullptr;
    }
    const auto fail = [&](int rc) -> std::unique_ptr<SqlitePrefs> {
        failure.message = sqlite3_errmsg(db.get());
        failure.fileAtFault = IsBadFile(rc);
        return nullptr;
    };
    // Another connection writing (the sqlite3 tool, say) should delay a save, not fail it.
    sqlite3_busy_timeout(db.get(), 1000);

    std::string mode;
    if (const int rc = Run(db.get(), "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return fail(rc);
    if (mode != "wal")  // still atomic and synced, through the rollback journal
        Debug::LogWarning(
            fmt::format("PlayerPrefs: {} cannot use a write-ahead log (journal mode {})", path.string(), mode));
    // FULL syncs the log on every commit: a write that returned survives a power cut.
    if (const int rc = Run(db.get(), "PRAGMA synchronous=FULL"); rc != SQLITE_OK) return fail(rc);

    // Damage inside a file with a good header only shows up when its pages are read.
    std::string check;
    if (const int rc = Run(db.get(), "PRAGMA quick_check", &check); rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        failure.message = "integrity check failed: " + check;
        failure.fileAtFault = true;
        return nullptr;
    }
    const char* schema =
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
    if (const int rc = Run(db.get(), schema); rc != SQLITE_OK) return fail(rc);

    auto store = std::make_unique<SqlitePrefs>(path.string(), std::move(db));
    if (!store->PrepareAll(failure)) return nullptr;
    return store;
}

bool SqlitePrefs::PrepareAll(OpenFailure& failure) {
    const std::pair<const char*, Stmt*> statements[] = {
        {"SELECT type, value FROM prefs WHERE key = ?1", &get},
        {"INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &set},
        {"SELECT 1 FROM prefs WHERE key = ?1", &has},
        {"DELETE FROM prefs WHERE key = ?1", &remove},
        {"DELETE FROM prefs", &removeAll},
    };
    for (const auto& [sql, stmt] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        stmt->reset(raw);
        if (rc != SQLITE_OK) {
            // A "prefs" table of another shape: the file is not ours to read.
            failure.message = sqlite3_errmsg(db.get());
            failure.fileAtFault = IsBadFile(rc) || (rc & 0xff) == SQLITE_ERROR;
            return false;
        }
    }
    return true;
}

void SqlitePrefs::Report(std::string_view what, std::string_view key, int rc) {
    const char* detail = sqlite3_errcode(db.get()) == rc ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    Debug::LogError(fmt::format("PlayerPrefs: could not {} \"{}\" in {}: {}", what, key, path, detail));
}

std::optional<PrefValue> SqlitePrefs::Get(std::string_view key) {
    const StmtUse use(get.get());
    const int rc = StepForKey(get.get(), key);
    if (rc == SQLITE_ROW) return Decode(get.get());
    if (rc != SQLITE_DONE) Report("read", key, rc);
    return {};
}

bool SqlitePrefs::Set(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* stmt = set.get();
    const StmtUse use(stmt);
    int rc = BindText(stmt, 1, key);
    sqlite3_int64 type = StoredString;
    if (rc == SQLITE_OK) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            type = StoredInt;
            rc = sqlite3_bind_int64(stmt, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            type = StoredFloat;
            rc = sqlite3_bind_double(stmt, 3, *f);
        } else {
            rc = BindText(stmt, 3, std::get<std::string>(value));
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 2, type);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return true;
    Report("save", key, rc);
    return false;
}

bool SqlitePrefs::HasKey(std::string_view key) {
    const StmtUse use(has.get());
    const int rc = StepForKey(has.get(), key);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Report("look up", key, rc);
    return false;
}

bool SqlitePrefs::DeleteKey(std::string_view key) {
    const StmtUse use(remove.get());
    const int rc = StepForKey(remove.get(), key);
    if (rc == SQLITE_DONE) return true;
    Report("delete", key, rc);
    return false;
}

bool SqlitePrefs::DeleteAll() {
    sqlite3_stmt* stmt = removeAll.get();
    const StmtUse use(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return true;
    Report("delete", "every key", rc);
    return false;
}

// IMMEDIATE takes the write lock now, so a batch cannot fail half way for want of it.
bool SqlitePrefs::BeginBatch() {
    const int rc = Run(db.get(), "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) return true;
    Report("begin a save of", "several keys", rc);
    return false;
}

bool SqlitePrefs::EndBatch(bool commit) {
    // Some failures (a full disk, an I/O error) have already rolled the transaction back.
    const bool open = sqlite3_get_autocommit(db.get()) == 0;
    if (commit && open) {
        const int rc = Run(db.get(), "COMMIT");
        if (rc == SQLITE_OK) return true;
        Report("commit a save of", "several keys", rc);
    }
    if (sqlite3_get_autocommit(db.get()) == 0) Run(db.get(), "ROLLBACK");
    return false;
}

// VACUUM INTO writes one consistent file, the log's committed pages included. A connection of its
// own reads what was last committed, so a batch open on ours is not in the copy.
bool SqlitePrefs::CopyAside() {
    const fs::path copy = AsideName(path, "unreadable");
    const std::string copyName = copy.string();  // bound without a copy
    sqlite3* rawDb = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &rawDb, SQLITE_OPEN_READONLY, nullptr);
    const Db reader(rawDb);
    sqlite3_stmt* raw = nullptr;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(rawDb, 1000);
        rc = sqlite3_prepare_v2(rawDb, "VACUUM INTO ?1", -1, &raw, nullptr);
    }
    const Stmt stmt(raw);
    if (rc == SQLITE_OK) rc = BindText(raw, 1, copyName);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc != SQLITE_DONE) {
        Debug::LogError(fmt::format("PlayerPrefs: could not keep a copy of {} as {}: {}", path, copy.string(),
                                    rawDb ? sqlite3_errmsg(rawDb) : sqlite3_errstr(rc)));
        return false;
    }
    Debug::LogWarning(fmt::format("PlayerPrefs: kept a copy of {} as {} before overwriting what could not be read",
                                  path, copy.string()));
    PruneCopiesAside(path);
    return true;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

constexpr std::size_t CopiesKept = 5;
constexpr const char* LogSides[] = {"-wal", "-journal"};

// "<file>.<kind>-20261227T211400Z", with "-2", "-3"... when that name is taken (by anything).
fs::path AsideName(const fs::path& path, const char* kind) {
    const DateTime now = Clock::Current().UtcNow();
    const std::string stem = fmt::format("{}.{}-{:04}{:02}{:02}T{:02}{:02}{:02}Z", path.string(), kind, now.Year(),
                                         now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
    std::error_code ec;
    fs::path name = stem;
    for (int n = 2; fs::symlink_status(name, ec).type() != fs::file_type::not_found && n < 1000; ++n)
        name = fmt::format("{}-{}", stem, n);
    return name;
}

bool IsLogSide(const std::string& name) {
    for (const char* side : LogSides)
        if (name.ends_with(side)) return true;
    return name.ends_with("-shm");
}

// Copies aside, of either kind, past the newest few go; only plain files are ever removed,
// never a folder, and a copy's logs go with it.
void PruneCopiesAside(const fs::path& path) {
    std::error_code ec;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string base = path.filename().string();
    std::vector<std::pair<fs::file_time_type, fs::path>> copies;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!(name.starts_with(base + ".unreadable-") || name.starts_with(base + ".broken-")) || IsLogSide(name)) continue;
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc) || entry.is_symlink(typeEc)) continue;
        copies.emplace_back(entry.last_write_time(typeEc), entry.path());
    }
    if (copies.size() <= CopiesKept) return;
    // Newest first: by time, then by name, whose stamp orders copies of the same second.
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.string() > b.second.string();
    });
    for (std::size_t i = CopiesKept; i < copies.size(); ++i) {
        std::error_code removeEc;
        fs::remove(copies[i].second, removeEc);
        for (const char* side : LogSides) {
            const fs::path log = WithSuffix(copies[i].second, side);
            if (fs::is_regular_file(fs::symlink_status(log, removeEc))) fs::remove(log, removeEc);
        }
    }
}

// The file's logs travel with it under the names SQLite looks for, so the pair can still be
// examined; left behind, a stale log could be replayed into the new store.
bool MoveAside(const fs::path& path, const fs::path& broken, std::error_code& ec) {
    std::error_code ignored;
    fs::rename(path, broken, ec);
    if (ec) return false;
    for (const char* side : LogSides)
        if (fs::exists(WithSuffix(path, side), ignored))
            fs::rename(WithSuffix(path, side), WithSuffix(broken, side), ignored);
    fs::remove(WithSuffix(path, "-shm"), ignored);
    return true;
}

}  // namespace

std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            Debug::LogError(fmt::format("PlayerPrefs: cannot create the folder {}: {}", path.parent_path().string(),
                                        ec.message()));
            return nullptr;
        }
    }
    const auto type = fs::symlink_status(path, ec).type();
    const bool existed = type != fs::file_type::not_found && type != fs::file_type::none;

    OpenFailure failure;
    if (auto store = SqlitePrefs::Open(path, existed, failure)) return store;
    if (!failure.fileAtFault) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot open {}: {}", path.string(), failure.message));
        return nullptr;
    }

    const fs::path broken = AsideName(path, "broken");
    if (!MoveAside(path, broken, ec)) {
        Debug::LogError(fmt::format("PlayerPrefs: {} is unreadable ({}) and cannot be moved aside: {}", path.string(),
                                    failure.message, ec.message()));
        return nullptr;
    }
    Debug::LogWarning(fmt::format("PlayerPrefs: {} was unreadable ({}); moved it to {} and started a new one",
                                  path.string(), failure.message, broken.string()));
    PruneCopiesAside(path);
    OpenFailure again;
    if (auto store = SqlitePrefs::Open(path, false, again)) return store;
    Debug::LogError(fmt::format("PlayerPrefs: cannot create {}: {}", path.string(), again.message));
    return nullptr;
}

}  // namespace engine
