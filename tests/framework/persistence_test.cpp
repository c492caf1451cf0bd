/*
 * Follows values into PlayerPrefs and back: times as fixed text, visits as a JSON list of 24
 * hourly counts, and records scrambled under their key plus "_cr". Scrambling XORs the text with a
 * repeating key, made of a stored identifier and a suffix, and then applies Base64. Loading looks
 * for a plain value first and then for the scrambled one, and saving removes the plain value.
 * Unusable input has to come back as a default, never as an exception. Tests that spell out
 * scrambled bytes set the identifier first, since the bytes depend on it.
 */
#include "framework/persistence/persistence.h"

#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"
#include "engine/settings.h"
#include "framework/persistence/xor_encryption.h"
#include "support/engine_fixture.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using ZarnPlugin::Persistence;
using ZarnPlugin::XOREncryption;

class PersistenceTest : public testsupport::EngineTest {
protected:
    // Visits are filed under the local hour, so the zone is pinned: elsewhere 18:00 UTC would land
    // in another slot. tzset makes the C library take up the changed variable.
    void SetUp() override {
        EngineTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_F(PersistenceTest, TimeTextsRoundTripAndBadTextsReadAsMinimum) {
    const DateTime t = DateTime::FromParts(2024, 3, 9, 7, 5, 42);
    Persistence::SaveTimeToPersist("k", t, true);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "03/09/2024 07:05:42");
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("k", true), t);

    // The short form is the default and has no seconds, so the 42 is lost in the stored text.
    Persistence::SaveTimeToPersist("m", t);
    EXPECT_EQ(PlayerPrefs::GetString("m"), "03/09/2024 07:05");
    Persistence::SaveTimeToPersist("min", DateTime::MinValue());
    EXPECT_EQ(PlayerPrefs::GetString("min"), "01/01/0001 00:00");
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("min"), DateTime::MinValue());

    // A missing key and a text in the wrong format both give the minimum; the log entry is what
    // tells them apart. Reader and writer must therefore agree on the seconds flag.
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("absent"), DateTime::MinValue());
    EXPECT_FALSE(log->Contains("Error parsing Time!"));
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("k", false), DateTime::MinValue());  // written with seconds
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "Error parsing Time!"), 1);
}

TEST_F(PersistenceTest, VisitsCountOncePerHalfHourAndTheEarliestBusiestHourWins) {
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 11);  // nothing stored yet
    EXPECT_TRUE(Persistence::IsFirstTimePlaying());

    clock->SetUtcNow(DateTime::FromParts(2024, 1, 1, 18, 0, 0, engine::DateTimeKind::Utc));
    Persistence::AddVisitedTime(clock->LocalNow());
    // The half hour runs from the last counted visit, not from the last call. The call at 18:29
    // leaves LastActiveTime at 18:00, so the one at 18:30 is 30 minutes away and counts.
    clock->Advance(29 * 60);
    Persistence::AddVisitedTime(clock->LocalNow());  // 29 minutes later: not counted
    EXPECT_EQ(PlayerPrefs::GetString("LastActiveTime"), "01/01/2024 18:00");
    clock->Advance(60);
    Persistence::AddVisitedTime(clock->LocalNow());  // 30 minutes after the counted one
    EXPECT_EQ(PlayerPrefs::GetString("LastActiveTime"), "01/01/2024 18:30");
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 18);

    // The position in the list is the hour. Hours 9 and 18 both hold 3, and the lower one is
    // chosen.
    PlayerPrefs::SetString("VisitedTime", "{\"visitedTimes\":[0,0,0,0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,3,0,0,0,0,0]}");
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 9);
}

TEST_F(PersistenceTest, MalformedVisitStatisticsNeverWriteOutOfBounds) {
    PlayerPrefs::SetString("VisitedTime", "{\"visitedTimes\":[5,1]}");
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 0);  // read as 24 zeros
    clock->SetUtcNow(DateTime::FromParts(2024, 1, 1, 23, 0, 0, engine::DateTimeKind::Utc));
    // One visit at hour 23 is enough to win, which shows that the stored 5 at hour 0 was dropped
    // and not carried over. It is also the last valid position, far past the two entries stored.
    Persistence::AddVisitedTime(clock->LocalNow());
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 23);
    // Text that is no JSON counts as nothing stored and gives 11, whereas a list of the wrong
    // length gives hour 0.
    PlayerPrefs::SetString("VisitedTime", "not json");
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 11);
    EXPECT_GE(log->Count(engine::LogLevel::Error), 2);
}

// Counts are brought into 0..2147483647 when read, so -4 becomes 0 and one visit makes it 1. At
// the upper limit a visit leaves the count where it is, as adding one would overflow an int.
TEST_F(PersistenceTest, StoredCountsAreClampedOnReadAndAVisitNeverOverflows) {
    // One stored count at hour 5, 1 at hour 3; a visit at hour 5 follows.
    const struct {
        const char* stored;
        int mostVisited;   // before the visit
        const char* after; // hour 5 once the visit is counted
        int mostAfter;
    } cases[] = {
        {"2147483647", 5, "2147483647", 5},
        {"2147483646", 5, "2147483647", 5},
        {"4294967296", 5, "2147483647", 5},            // 2^32: narrowed, it would read as 0
        {"9223372036854775807", 5, "2147483647", 5},
        {"18446744073709551615", 5, "2147483647", 5},  // past the signed 64-bit range
        {"-4", 3, "1", 3},                             // a tie: the earlier hour
        {"0", 3, "1", 3},
    };
    clock->SetUtcNow(DateTime::FromParts(2024, 1, 1, 5, 10, 0, engine::DateTimeKind::Utc));
    for (const auto& c : cases) {
        std::string hours;
        // Builds 0,0,0,1,0,X followed by zeros, where X is the text of the case.
        for (int h = 0; h < 24; ++h) hours += std::string(h ? "," : "") + (h == 5 ? c.stored : h == 3 ? "1" : "0");
        PlayerPrefs::SetString("VisitedTime", "{\"visitedTimes\":[" + hours + "]}");
        // The clock stands still between cases, so the half-hour rule would refuse this visit if
        // the previous one were still on record.
        PlayerPrefs::DeleteKey("LastActiveTime");
        EXPECT_EQ(Persistence::GetMostVisitedTime(), c.mostVisited) << c.stored;
        Persistence::AddVisitedTime(clock->LocalNow());
        const std::string saved = PlayerPrefs::GetString("VisitedTime");
        // The pattern covers hours 2 to 6, which ties the new count to its place and shows hour 3
        // untouched. The closing ",0" keeps a longer number from matching.
        EXPECT_NE(saved.find(std::string("0,1,0,") + c.after + ",0"), std::string::npos) << c.stored << " -> " << saved;
        EXPECT_EQ(Persistence::GetMostVisitedTime(), c.mostAfter) << c.stored;
    }
}

TEST_F(PersistenceTest, ScrambledTextsUseTheInstallKeyAndPreferThePlainForm) {
    PlayerPrefs::SetString("MB280XGHJ", "0b8f3c1e-2a4d-4e6f-8a9b-0c1d2e3f4a5b");
    const std::string key = Persistence::CryptoKey();
    // 36 characters of identifier and 11 of suffix.
    ASSERT_EQ(key.size(), 47u);

    Persistence::SaveScrambledText("FLevelIndex", "5");
    const std::string stored = PlayerPrefs::GetString("FLevelIndex_cr");
    // One character meets just the first character of the key: 0x35 ^ 0x30 = 0x05, which is then
    // encoded.
    EXPECT_EQ(stored, XOREncryption::ToBase64(std::string(1, static_cast<char>('5' ^ '0'))));
    EXPECT_EQ(Persistence::LoadScrambledText("FLevelIndex").json, "5");

    PlayerPrefs::SetString("FLevelIndex", "7");  // an older plain value wins and survives reading
    EXPECT_EQ(Persistence::LoadScrambledText("FLevelIndex").json, "7");
    EXPECT_TRUE(PlayerPrefs::HasKey("FLevelIndex"));
    // Saving has to delete the plain value, because loading prefers it and would go on answering
    // 7.
    Persistence::SaveScrambledText("FLevelIndex", "8");
    EXPECT_FALSE(PlayerPrefs::HasKey("FLevelIndex"));
    EXPECT_EQ(Persistence::LoadScrambledText("FLevelIndex").json, "8");
}

TEST_F(PersistenceTest, AGoldenScrambleWrapsTheKeyAfter47Bytes) {
    PlayerPrefs::SetString("MB280XGHJ", "00000000-0000-0000-0000-000000000000");
    // Three bytes more than the key has, so bytes 47 to 49 meet its first three again. 50 bytes
    // also leave a last Base64 group of two, hence the single "=".
    const std::string text(50, 'a');
    Persistence::SaveScrambledText("R", text);
    // 'a' ^ '0' = 'Q', 'a' ^ '-' = 'L', and the suffix "t0lv@r-k3y!" at bytes 36..46.
    EXPECT_EQ(PlayerPrefs::GetString("R_cr"),
              "UVFRUVFRUVFMUVFRUUxRUVFRTFFRUVFMUVFRUVFRUVFRUVFRFVENFyETTApSGEBRUVE=");
}

TEST_F(PersistenceTest, UnreadableOrMissingScrambledTexts) {
    EXPECT_FALSE(Persistence::LoadScrambledText("none").found);
    PlayerPrefs::SetString("empty_cr", "");
    EXPECT_FALSE(Persistence::LoadScrambledText("empty").found);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    // Damaged text is not found either, but it sets bUnreadable and logs an error, while a missing
    // or empty entry does neither.
    PlayerPrefs::SetString("bad_cr", "%%%not base64%%%");
    const auto bad = Persistence::LoadScrambledText("bad");
    EXPECT_FALSE(bad.found);
    EXPECT_TRUE(bad.bUnreadable);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
}

TEST_F(PersistenceTest, ASettingsFileThatCannotBeReadStillLetsRecordsBeSavedAndLoaded) {
    tolvar_test::TempDir config;
    ASSERT_FALSE(config.path.empty());
    std::filesystem::create_directories(config.path / "tolvar" / "settings.json");  // a folder, not a file
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv runs, since the pointer from getenv may not outlive a change to the
    // variable.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    // Settings are read again under the new path. The Reload at the end does the same for the
    // restored one, so later tests in this process do not inherit the broken folder.
    engine::Settings::Reload();

    EXPECT_NO_THROW(Persistence::SaveEncrypted("FLevelIndex", 7));
    EXPECT_NO_THROW(EXPECT_EQ(Persistence::GetEncrypted<int>("FLevelIndex", 0), 7));
    EXPECT_EQ(Persistence::CryptoKey().size(), 47u);  // the built-in suffix
    // One warning for the save, the load and the key together: the failure is not reported again
    // on further use.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Settings file"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);

    if (saved) setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    engine::Settings::Reload();
}

TEST(XOREncryptionTest, Base64RoundTripsAndRejectsMalformedText) {
    // Lengths 0 to 6 cover every remainder modulo 3, and so each kind of padding. The last sample
    // needs an explicit length because it begins with a zero byte.
    for (const std::string& s : std::initializer_list<std::string>{"", "f", "fo", "foo", "foob", "fooba", "foobar", std::string("\0\xff\x10", 3)})
        EXPECT_EQ(XOREncryption::FromBase64(XOREncryption::ToBase64(s)), s);
    EXPECT_EQ(XOREncryption::ToBase64("foobar"), "Zm9vYmFy");
    // Covers a length that is no multiple of four, padding before the end, three padding signs, a
    // line break and a sign outside the alphabet.
    for (const char* bad : {"Zm9", "Zm9v=mFy", "Zm==v", "Z===", "Zm9v\n", "Zm9*"}) EXPECT_FALSE(XOREncryption::FromBase64(bad)) << bad;
    EXPECT_EQ(XOREncryption::Decrypt(XOREncryption::Encrypt("Привет", "key"), "key"), "Привет");
    EXPECT_EQ(XOREncryption::Decrypt("AAAA", ""), std::nullopt);
}

}  // namespace

namespace {

struct FSample {
    int Level = 0;
    std::string Name = "none";
};
// Names the members that the JSON form carries, each under its own name. A member left out here
// would not be saved.
ZARN_FIELDS(FSample, Level, Name)

class RecordsTest : public PersistenceTest {};

TEST_F(RecordsTest, LoadTable) {
    using Ptr = std::shared_ptr<FSample>;
    // Compared by pointer below: getting this very object back proves that the default was used,
    // since a parsed record would be a new one.
    const auto fallback = std::make_shared<FSample>(FSample{-1, "default"});

    // Missing or empty: the default, without a log.
    EXPECT_EQ(Persistence::GetEncrypted<Ptr>("S", fallback), fallback);
    PlayerPrefs::SetString("S_cr", "");
    EXPECT_EQ(Persistence::GetEncrypted<Ptr>("S", fallback), fallback);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);

    // Scrambled only.
    Persistence::SaveEncrypted("S", FSample{3, "three"});
    EXPECT_EQ(Persistence::GetEncrypted<Ptr>("S", fallback)->Level, 3);
    // A JSON null is a null record, not the default.
    Persistence::SaveEncrypted("N", Ptr{});
    EXPECT_EQ(Persistence::GetEncrypted<Ptr>("N", fallback), nullptr);
    // Not Base64: the default with one error.
    PlayerPrefs::SetString("B_cr", "***");
    EXPECT_EQ(Persistence::GetEncrypted<Ptr>("B", fallback), fallback);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
    // Plain wins over scrambled; a bad plain value reads as the default with a log.
    PlayerPrefs::SetString("S", "{\"Level\":9,\"Name\":\"plain\"}");
    EXPECT_EQ(Persistence::GetEncrypted<Ptr>("S", fallback)->Name, "plain");
    PlayerPrefs::SetString("S", "{broken");
    EXPECT_EQ(Persistence::GetEncrypted<Ptr>("S", fallback), fallback);
    // The log runs through the whole test, so 2 means one error more than after the bad Base64.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2);
    // The identifier deleted: every earlier record is unreadable and reads as the default.
    PlayerPrefs::DeleteKey("S");
    PlayerPrefs::DeleteKey("MB280XGHJ");
    EXPECT_EQ(Persistence::GetEncrypted<Ptr>("S", fallback), fallback);
}

// A hand-edited plain value may hold bytes that are not UTF-8; the scrambled form never does.
// Both read alike, so the first save after an old plain record does not change it.
TEST_F(RecordsTest, APlainRecordWithBrokenUtf8ReadsTheSameBeforeAndAfterItsSave) {
    PlayerPrefs::SetString("S", "{\"Level\":2,\"Name\":\"a\xFF\xC3z\"}");
    const FSample before = Persistence::GetEncrypted<FSample>("S");
    // 0xFF cannot occur in UTF-8, and 0xC3 opens a two-byte sequence that "z" does not continue.
    // Each becomes U+FFFD, in bytes EF BF BD.
    EXPECT_EQ(before.Name, "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    Persistence::SaveEncrypted("S", before);
    // If the plain value were still there, the second read would just repeat the first and prove
    // nothing about the scrambled form.
    ASSERT_FALSE(PlayerPrefs::HasKey("S"));
    const FSample after = Persistence::GetEncrypted<FSample>("S");
    EXPECT_EQ(after.Level, 2);
    EXPECT_EQ(after.Name, before.Name);
}

TEST_F(RecordsTest, ALevelIndexRecordIsItsDecimalText) {
    PlayerPrefs::SetString("MB280XGHJ", "0b8f3c1e-2a4d-4e6f-8a9b-0c1d2e3f4a5b");
    // An int has the JSON text 5 with nothing around it, so the stored bytes equal those that
    // SaveScrambledText writes for "5".
    Persistence::SaveEncrypted("FLevelIndex", 5);
    EXPECT_EQ(PlayerPrefs::GetString("FLevelIndex_cr"), XOREncryption::ToBase64(std::string(1, '5' ^ '0')));
    EXPECT_EQ(Persistence::GetEncrypted<int>("FLevelIndex", 0), 5);
}

}  // namespace
