#pragma once
// The bare store the save benchmarks set our saves against: the preference table's shape and
// settings (WAL, full sync) and prepared statements, with nothing of ours in between. And the
// turns both take in every iteration, so disk noise falls on both.

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace benchsupport {

class RawStore {
public:
    explicit RawStore(const std::filesystem::path& path);
    ~RawStore();
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    bool Write(const std::string& key, const std::string& text);
    // Every row in one transaction, as a save writes its records.
    bool WriteAll(const std::vector<std::pair<std::string, std::string>>& rows);
    [[nodiscard]] std::string Read(const std::string& key);

    bool ok = false;

private:
    bool Exec(const char* sql);

    sqlite3* db = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* read = nullptr;
};

// The raw step and ours in turn, taking turns at going first: a sync may find the disk still
// busy with the other's. Each one's seconds add up; false, and nothing timed, once the raw step fails.
class Turns {
public:
    template <class Raw, class Ours>
    bool Run(Raw&& raw, Ours&& ours) {
        for (int step = 0; step < 2; ++step) {
            const auto start = Clock::now();
            if ((step == 0) == rawFirst) {
                if (!raw()) return false;
                rawSeconds += Seconds(Clock::now() - start);
            } else {
                ours();
                ourSeconds += Seconds(Clock::now() - start);
            }
        }
        rawFirst = !rawFirst;
        return true;
    }

    double rawSeconds = 0;
    double ourSeconds = 0;

private:
    using Clock = std::chrono::steady_clock;
    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

    bool rawFirst = false;
};

}  // namespace benchsupport
