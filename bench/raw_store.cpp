#include "raw_store.h"

#include <sqlite3.h>

namespace benchsupport {

RawStore::RawStore(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return;
    ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
         Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") &&
         sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 3, ?2)", -1, &write,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &read, nullptr) == SQLITE_OK;
}

RawStore::~RawStore() {
    sqlite3_finalize(write);
    sqlite3_finalize(read);
    sqlite3_close(db);
}

bool RawStore::Write(const std::string& key, const std::string& text) {
    sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(write, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    const bool done = sqlite3_step(write) == SQLITE_DONE;
    sqlite3_reset(write);
    return done;
}

bool RawStore::WriteAll(const std::vector<std::pair<std::string, std::string>>& rows) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (const auto& [key, text] : rows)
        if (!Write(key, text)) return Exec("ROLLBACK") && false;
    return Exec("COMMIT");
}

std::string RawStore::Read(const std::string& key) {
    std::string text;
    sqlite3_bind_text(read, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(read) == SQLITE_ROW) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        if (bytes) text.assign(bytes, static_cast<std::size_t>(sqlite3_column_bytes(read, 0)));
    }
    sqlite3_reset(read);
    return text;
}

bool RawStore::Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace benchsupport
