#include "engine/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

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

fs::path WithSuffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

// The file's logs travel with it under the names SQLite looks for, so the pair can still be
// examined; left behind, a stale log could be replayed into the new store.
bool MoveAside(const fs::path& path, const fs::path& broken, std::error_code& ec) {
    std::error_code ignored;
    for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove_all(WithSuffix(broken, side), ignored);
    fs::rename(path, broken, ec);
    if (ec) return false;
    for (const char* side : {"-wal", "-journal"})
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

    const fs::path broken = WithSuffix(path, ".broken");
    if (!MoveAside(path, broken, ec)) {
        Debug::LogError(fmt::format("PlayerPrefs: {} is unreadable ({}) and cannot be moved aside: {}", path.string(),
                                    failure.message, ec.message()));
        return nullptr;
    }
    Debug::LogWarning(fmt::format("PlayerPrefs: {} was unreadable ({}); moved it to {} and started a new one",
                                  path.string(), failure.message, broken.string()));
    OpenFailure again;
    if (auto store = SqlitePrefs::Open(path, false, again)) return store;
    Debug::LogError(fmt::format("PlayerPrefs: cannot create {}: {}", path.string(), again.message));
    return nullptr;
}

}  // namespace engine
