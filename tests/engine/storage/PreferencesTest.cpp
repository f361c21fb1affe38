/*
 * Checks that a preferences store keeps its values, types and keys across reopening, and that it
 * survives failed writes, corrupt files and a killed process. A typical test writes through one
 * Preferences object, lets it go out of scope so that the file is closed, and opens the same path
 * again to see what reached the disk. The fixture gives each test its own folder and remembers
 * where the log stood, since errors are checked through log lines. Corrupt stores are built by
 * editing the file's bytes or by running SQL over a separate connection. The crash test forks a
 * child that writes until it is killed, then reads back what it left.
 */
#include "engine/storage/Preferences.h"

#include "engine/log/Log.h"
#include "support/Logged.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <iterator>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes. A file that cannot be opened gives an empty string rather than an
// error, so callers compare with contents known not to be empty.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier contents but creates no folders. The stream is a temporary, so the file is
// flushed and closed by the end of the statement, before anything else opens it.
void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
}

// An empty needle is found in every text, so errorLogged(since, "") asks whether any error at all
// was logged since then.
bool errorLogged(std::uint64_t since, std::string_view needle) {
    return std::ranges::any_of(
        testing_support::logged(LogLevel::Error, since),
        [&](const std::string& text) { return text.find(needle) != std::string::npos; });
}

// Runs SQL on the store through a connection of its own, as another program would.
void runSql(const fs::path& file, const char* sql) {
    // Opening creates the file when it is missing, which makeTable() relies on, but not its
    // folder.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before it is freed, and the connection is closed before the assertion,
    // because a failing ASSERT returns from this function at once and would leave it open. The
    // error pointer is null on success, and sqlite3_free accepts that.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates the tests within one process and the process id separates test
        // processes that run side by side.
        static int counter = 0;
        folder_ = fs::temp_directory_path() /
                  ("orv-preferences-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an interrupted earlier run may have the same
        // name.
        fs::remove_all(folder_);
        // Neither folder exists at this point. Tests that place a file here before opening the
        // store must create the parent folder themselves.
        file_ = folder_ / "saves" / "preferences.db";
        logStart_ = Log::nextSequence();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Reports a failed open but cannot end the calling test, which is why callers follow with an
    // ASSERT_NE of their own before using the pointer.
    std::unique_ptr<Preferences> open() {
        std::unique_ptr<Preferences> preferences = Preferences::open(file_);
        EXPECT_NE(preferences, nullptr);
        return preferences;
    }
    // The name a corrupt store is moved to, beside the original: preferences.db.corrupt-1, then -2
    // and so on.
    fs::path aside(int n) const {
        return fs::path(file_.string() + ".corrupt-" + std::to_string(n));
    }

    fs::path folder_;
    fs::path file_;
    std::uint64_t logStart_ = 0;
};

TEST_F(PreferencesTest, ValuesOfEachTypeRoundTripAndSurviveReopening) {
    // The ends of each range are included: both int limits, the largest float and the smallest
    // denormal one, which would be lost if it were rounded through short decimal text.
    const std::array ints = {0, -1, 42, INT_MIN, INT_MAX};
    const std::array floats = {0.0f, -1.5f, 3.25e-8f, FLT_MAX, FLT_TRUE_MIN};
    // The explicit length of 10 is 3 + 1 + 6 and keeps the nul byte and what follows it. Without a
    // length the string would end at "nul".
    const std::array<std::string, 5> strings = {
        "", "plain", "fête 🎈", std::string("nul\0inside", 10), "' ; DROP TABLE preferences; --"};
    {
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        for (std::size_t i = 0; i < ints.size(); ++i) {
            preferences->setInt("int" + std::to_string(i), ints[i]);
            preferences->setFloat("float" + std::to_string(i), floats[i]);
            preferences->setString("string" + std::to_string(i), strings[i]);
        }
    }
    // The first object went out of scope above, so these values come from the file and not from
    // its memory.
    std::unique_ptr<Preferences> reopened = open();
    ASSERT_NE(reopened, nullptr);
    for (std::size_t i = 0; i < ints.size(); ++i) {
        SCOPED_TRACE(i);
        // The defaults 7 and "?" are not among the stored values, so a lost key cannot pass for a
        // stored one.
        EXPECT_EQ(reopened->getInt("int" + std::to_string(i), 7), ints[i]);
        EXPECT_EQ(reopened->getFloat("float" + std::to_string(i), 7), floats[i]);
        EXPECT_EQ(reopened->getString("string" + std::to_string(i), "?"), strings[i]);
    }
    EXPECT_FALSE(errorLogged(logStart_, ""));
}

TEST_F(PreferencesTest, KeysAreStoredExactlyAsGiven) {
    // Each pair of similar keys guards against one kind of mix-up: "Case" and "case" against
    // comparing without case, the quoted SQL against pasting keys into statements, and "a\0b"
    // against stopping at the nul.
    const std::array<std::string, 6> keys = {"",
                                             "with space",
                                             "Case",
                                             "case",
                                             "'); DELETE FROM preferences; --",
                                             std::string("a\0b", 3)};
    {
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Values start at 1 because getInt() returns 0 for an absent key, which would hide a
            // missing first entry.
            preferences->setInt(keys[i], static_cast<int>(i) + 1);
        }
    }
    std::unique_ptr<Preferences> reopened = open();
    ASSERT_NE(reopened, nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reopened->getInt(keys[i]), static_cast<int>(i) + 1) << "key #" << i;
    }
    // Had the last key been cut at its nul byte, it would have been stored as "a".
    EXPECT_FALSE(reopened->hasKey("a"));
}

TEST_F(PreferencesTest, AbsentKeysReadAsTheDefault) {
    std::unique_ptr<Preferences> preferences = open();
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->getInt("missing"), 0);
    EXPECT_EQ(preferences->getFloat("missing"), 0.0f);
    EXPECT_EQ(preferences->getString("missing"), "");
    EXPECT_EQ(preferences->getInt("missing", -5), -5);
    EXPECT_EQ(preferences->getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(preferences->getString("missing", "fallback"), "fallback");
    EXPECT_FALSE(preferences->hasKey("missing"));
}

// Getters do not convert, not even when the value would fit: the int 3 does not read as 3.0 and
// the string "3" does not read as 3. Setting a key with another type replaces the old value, so
// 'retyped' is only a string afterwards. Reopening shows that the file keeps the type too.
TEST_F(PreferencesTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    {
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        preferences->setInt("int", 3);
        preferences->setFloat("float", 3.0f);
        preferences->setString("string", "3");
        preferences->setInt("retyped", 9);
        preferences->setString("retyped", "nine");
    }
    std::unique_ptr<Preferences> preferences = open();
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->getFloat("int", -1), -1);
    EXPECT_EQ(preferences->getString("int", "d"), "d");
    EXPECT_EQ(preferences->getInt("float", -1), -1);
    EXPECT_EQ(preferences->getString("float", "d"), "d");
    EXPECT_EQ(preferences->getInt("string", -1), -1);
    EXPECT_EQ(preferences->getFloat("string", -1), -1);
    EXPECT_EQ(preferences->getInt("retyped", -1), -1);
    EXPECT_EQ(preferences->getString("retyped"), "nine");
}

// Another program may have stored what no getter can return; the rest of the store still loads.
TEST_F(PreferencesTest, ValuesOfNoPreferenceTypeAreSkippedWithAWarning) {
    {
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        preferences->setInt("good", 5);
    }
    // The first row is a blob, a type no setter writes. The second is an integer, 2^40, which is
    // beyond INT_MAX and so cannot be returned by getInt().
    runSql(file_, "INSERT INTO preferences VALUES ('blob', x'00ff'), ('huge', 1099511627776)");
    const std::uint64_t before = Log::nextSequence();
    std::unique_ptr<Preferences> preferences = open();
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->getInt("good"), 5);
    EXPECT_FALSE(preferences->hasKey("blob"));
    EXPECT_FALSE(preferences->hasKey("huge"));
    // Exactly two warnings must name the file, one for each skipped row.
    EXPECT_THAT(testing_support::logged(LogLevel::Warning, before),
                testing::Contains(testing::HasSubstr(file_.string())).Times(2));
    // Odd rows do not make the store corrupt: it must stay in place and not be moved aside.
    EXPECT_FALSE(fs::exists(aside(1)));
}

TEST_F(PreferencesTest, DeletionsLastAcrossReopening) {
    {
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        preferences->setInt("keep", 1);
        preferences->setInt("drop", 2);
        preferences->deleteKey("drop");
        // Deleting an absent key is no error, as the last check of this test confirms.
        preferences->deleteKey("never there");
        EXPECT_TRUE(preferences->hasKey("keep"));
        EXPECT_FALSE(preferences->hasKey("drop"));
    }
    {
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        EXPECT_TRUE(preferences->hasKey("keep"));
        EXPECT_FALSE(preferences->hasKey("drop"));
        preferences->setString("also", "x");
        preferences->deleteAll();
        EXPECT_FALSE(preferences->hasKey("keep"));
        EXPECT_FALSE(preferences->hasKey("also"));
    }
    std::unique_ptr<Preferences> preferences = open();
    ASSERT_NE(preferences, nullptr);
    EXPECT_FALSE(preferences->hasKey("keep"));
    EXPECT_FALSE(preferences->hasKey("also"));
    EXPECT_FALSE(errorLogged(logStart_, ""));
}

TEST_F(PreferencesTest, OpenCreatesTheMissingFolders) {
    // Makes sure the folder is really missing at the start, or the test would prove nothing.
    ASSERT_FALSE(fs::exists(file_.parent_path()));
    std::unique_ptr<Preferences> preferences = open();
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(PreferencesTest, OpenFailsCleanlyWhereNoStoreCanBeMade) {
    fs::create_directories(folder_);
    // A plain file takes the place of the folder 'saves', so the folder cannot be created and no
    // store can be opened under it.
    writeFile(folder_ / "saves", "a file where the folder should be");
    EXPECT_EQ(Preferences::open(file_), nullptr);
    EXPECT_TRUE(errorLogged(logStart_, file_.string()));
}

TEST_F(PreferencesTest, AFolderInThePlaceOfTheStoreIsNotMovedAside) {
    // Makes a folder at the store's own path. Unlike a corrupt file it may hold other things, so
    // opening must fail and leave it where it is.
    fs::create_directories(file_);
    EXPECT_EQ(Preferences::open(file_), nullptr);
    EXPECT_TRUE(errorLogged(logStart_, file_.string()));
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_FALSE(fs::exists(aside(1)));
}

// A failing write must leave the store as it was, on disk and in memory. Another connection
// installs triggers that refuse every change, as a full disk would.
TEST_F(PreferencesTest, AFailedWriteIsLoggedAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Preferences&)> write;
        // Text the error must contain: the quoted key, or "all keys" when no single key is
        // concerned.
        const char* logged;
    };
    const Case cases[] = {
        {"set an existing int", [](Preferences& p) { p.setInt("count", 99); }, "'count'"},
        {"set a new float", [](Preferences& p) { p.setFloat("volume", 0.5f); }, "'volume'"},
        {"retype a key", [](Preferences& p) { p.setString("count", "x"); }, "'count'"},
        {"delete a key", [](Preferences& p) { p.deleteKey("name"); }, "'name'"},
        {"delete all", [](Preferences& p) { p.deleteAll(); }, "all keys"},
    };
    // Run twice for each case: on the object whose write failed, for its memory, and on a reopened
    // one, for the disk.
    const auto expectUnchanged = [](const Preferences& preferences) {
        EXPECT_EQ(preferences.getInt("count"), 7);
        EXPECT_EQ(preferences.getString("name"), "Ada");
        EXPECT_FALSE(preferences.hasKey("volume"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a fresh store, since they all share the one folder of this test.
        fs::remove_all(folder_);
        {
            std::unique_ptr<Preferences> preferences = open();
            ASSERT_NE(preferences, nullptr);
            preferences->setInt("count", 7);
            preferences->setString("name", "Ada");
            // Added after the two starting values, which would otherwise be refused as well. Only
            // INSERT and DELETE are covered, so the cases that overwrite 'count' are refused only
            // as long as overwriting goes through an INSERT. A write done by a plain UPDATE would
            // need a trigger of its own. RAISE(ABORT) undoes the statement and returns an error to
            // the writer.
            runSql(file_, "CREATE TRIGGER refuse_insert BEFORE INSERT ON preferences "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                          "CREATE TRIGGER refuse_delete BEFORE DELETE ON preferences "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
            const std::uint64_t before = Log::nextSequence();
            c.write(*preferences);
            EXPECT_TRUE(errorLogged(before, c.logged));
            EXPECT_TRUE(errorLogged(before, file_.string()));
            expectUnchanged(*preferences);
        }
        // Triggers are part of the database file and outlive the connection that made them, so
        // they are removed before the store is opened again.
        runSql(file_, "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_delete;");
        std::unique_ptr<Preferences> reopened = open();
        ASSERT_NE(reopened, nullptr);
        expectUnchanged(*reopened);
    }
}

// Adds ways to damage a store. They work on raw offsets, so the store must be closed before they
// run, and damagePage() counts on pages of 4096 bytes.
class CorruptStoreTest : public PreferencesTest {
protected:
    void makeValidStore() {
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        // 300 values of 100 bytes make 30000 bytes, more than seven pages of 4096, so pages 2 and
        // 3 are sure to exist and can be damaged.
        for (int i = 0; i < 300; ++i) {
            preferences->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        }
    }
    void damagePage(int page) {
        // Opening for both reading and writing keeps the existing contents. Output alone would
        // empty the file first.
        std::fstream store(file_, std::ios::binary | std::ios::in | std::ios::out);
        // SQLite numbers pages from 1, so page 3 starts at byte 8192.
        store.seekp(4096 * static_cast<std::streamoff>(page - 1));
        const std::string garbage(4096, '\xff');
        store.write(garbage.data(), std::ssize(garbage));
    }
    void overwrite(std::streamoff at, std::string_view bytes) {
        std::fstream store(file_, std::ios::binary | std::ios::in | std::ios::out);
        store.seekp(at);
        store.write(bytes.data(), std::ssize(bytes));
    }
    // Lets SQLite create the file, which gives a perfectly valid database whose table is not the
    // expected one.
    void makeTable(const char* sql) {
        fs::create_directories(file_.parent_path());
        runSql(file_, sql);
    }
};

TEST_F(CorruptStoreTest, IsMovedAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        std::function<void()> corrupt;
    };
    const Case cases[] = {
        {"not a database",
         [this] {
             fs::create_directories(file_.parent_path());
             writeFile(file_, std::string(5000, '\x5a') + "definitely not SQLite");
         }},
        {"a damaged page",
         [this] {
             makeValidStore();
             // Page 1, with the file header and the schema, stays intact, so the file still looks
             // like a database and the damage shows only when the pages behind it are read.
             damagePage(3);
         }},
        {"a table of other columns",
         [this] {
             makeTable("CREATE TABLE preferences (a, b, c)");
         }},
        {"a key that is not unique",
         [this] {
             // The columns have the right names, but without a unique key the table could hold two
             // rows for one preference.
             makeTable("CREATE TABLE preferences (key TEXT NOT NULL, value NOT NULL)");
         }},
        {"a header of a schema format SQLite does not know",
         [this] {
             makeValidStore();
             // Byte 44 of the SQLite header starts the schema format number, four bytes with the
             // highest first. These make 99, while SQLite knows formats 1 to 4. The length is
             // given because the bytes begin with a nul, which would otherwise end the text at
             // once.
             overwrite(44, {"\x00\x00\x00\x63", 4});
         }},
        {"a file that asks SQLite for a size it refuses, which it calls out of memory",
         [this] {
             fs::create_directories(file_.parent_path());
             fs::copy_file(ORV_TEST_RESOURCES "/storage/size-sqlite-refuses.sqlite", file_);
         }},
        {"a header whose page size is not a power of two",
         [this] {
             makeValidStore();
             // Bytes 16 and 17 hold the page size, high byte first: 0x1001 is 4097, one more than
             // a power of two.
             overwrite(16, "\x10\x01");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        c.corrupt();
        // Taken before opening, to show that the file set aside is the damaged one byte for byte,
        // with no repair tried on it first.
        const std::string corruptBytes = readFile(file_);
        const std::uint64_t before = Log::nextSequence();
        {
            std::unique_ptr<Preferences> preferences = open();
            ASSERT_NE(preferences, nullptr);
            EXPECT_TRUE(errorLogged(before, file_.string()));
            EXPECT_TRUE(readFile(aside(1)) == corruptBytes)
                << "the store was changed, not just moved";
            // 'key0' was in the stores made by makeValidStore(), so this shows the replacement
            // starts empty, with nothing carried over.
            EXPECT_FALSE(preferences->hasKey("key0"));
            preferences->setInt("fresh", 1);
        }
        std::unique_ptr<Preferences> reopened = open();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->getInt("fresh"), 1);
        // The replacement must count as a good store on the second open, or it would have been
        // moved aside in its turn.
        EXPECT_FALSE(fs::exists(aside(2)));
    }
}

TEST_F(CorruptStoreTest, TakesTheFirstFreeAsideName) {
    fs::create_directories(file_.parent_path());
    writeFile(aside(1), "earlier one");
    writeFile(aside(2), "earlier two");
    writeFile(file_, std::string(4096, 'x'));
    // The returned object is destroyed at the end of this statement, so the store is closed before
    // the files are compared.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(readFile(aside(1)), "earlier one");
    EXPECT_EQ(readFile(aside(2)), "earlier two");
    EXPECT_EQ(readFile(aside(3)), std::string(4096, 'x'));
    EXPECT_TRUE(errorLogged(logStart_, aside(3).string()));
}

// The write-ahead log of a corrupt store must go with it: replayed into the empty store, its
// pages would make that one corrupt as well.
TEST_F(CorruptStoreTest, TakesItsWriteAheadLogAlong) {
    // SQLite finds the log by its name, the database path with "-wal" added, so a log left behind
    // would be taken for that of the new store.
    const fs::path log = file_.string() + "-wal";
    makeValidStore();
    std::string staleLog;
    {
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        preferences->setInt("stale", 1);
        // Read while the store is still open: when the last connection closes, SQLite normally
        // copies the log into the database and deletes it.
        staleLog = readFile(log);
    }
    ASSERT_FALSE(staleLog.empty());
    // The log holds the pages the new row changed, a leaf and an index page; the root of the
    // table, page 2, is read from the damaged store file.
    damagePage(2);
    // Puts the log back beside the damaged file, as if the program had died before it was merged.
    writeFile(log, staleLog);

    std::unique_ptr<Preferences> preferences = open();
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(errorLogged(logStart_, aside(1).string()));
    EXPECT_FALSE(preferences->hasKey("stale"));
    // The log keeps its contents and takes the new name of its store plus "-wal", so the pair
    // still belongs together.
    EXPECT_TRUE(readFile(aside(1).string() + "-wal") == staleLog);
}

// Written in this order in every round. The crash test depends on it, since it works out from the
// order which values can stand side by side after a kill.
const std::array<std::string, 5> kCrashKeys = {"k0", "k1", "k2", "k3", "k4"};

// Runs in the child: round after round sets every key to the round's number, one write per
// call, and reports each write that has returned with a byte down the pipe.
[[noreturn]] void writeUntilKilled(const fs::path& file, int reportTo) {
    // Opened in the child itself, after the fork, because a SQLite connection must not be carried
    // across one.
    std::unique_ptr<Preferences> preferences = Preferences::open(file);
    if (!preferences) {
        // Leaves without running destructors or exit handlers, which belong to the test process
        // this child was copied from.
        _exit(1);
    }
    const char written = 1;
    // Goes on from the round the last child reached. 'k0' is the first key of each round, so it
    // holds the highest number. In a new store it reads as 0 and the rounds start at 1.
    for (int round = preferences->getInt("k0") + 1;; ++round) {
        for (const std::string& key : kCrashKeys) {
            preferences->setInt(key, round);
            // Sent only after setInt() has returned, so the number of bytes never exceeds the
            // number of finished writes. It may be lower if the kill comes between the two.
            if (write(reportTo, &written, 1) != 1) {
                _exit(2);
            }
        }
    }
}

// Reads until `count` bytes have come or the writer has gone.
int readReports(int from, int count) {
    int received = 0;
    char buffer[256];
    while (received < count) {
        // A read from a pipe may return fewer bytes than asked for, hence the loop. The request is
        // capped at what is still missing, so the result never exceeds `count`.
        const ssize_t n =
            read(from, buffer, std::min<std::size_t>(sizeof buffer, count - received));
        if (n <= 0) {
            return received;
        }
        received += static_cast<int>(n);
    }
    return received;
}

TEST_F(PreferencesTest, AStoreKilledMidWriteReopensWithEveryWriteWholeOrAbsent) {
    int firstRound = 1;
    // The counts stop the child at different places in a round: 150 ends on 'k4', 333 on 'k2', 517
    // on 'k1' and 701 on 'k0'. All four run on the same store, so each child also has to open what
    // a killed one left.
    for (const int writes : {150, 333, 517, 701}) {
        SCOPED_TRACE(writes);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file_, fds[1]);
        }
        // The parent must drop its copy of the writing end. While it is open, the pipe never
        // reports its end, and readReports() would wait forever for a child that had died early.
        close(fds[1]);
        const int reported = readReports(fds[0], writes);
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that its file locks are released before the
        // store is opened here.
        waitpid(child, nullptr, 0);
        close(fds[0]);
        // Checked only after the child has been killed and reaped, so a failure here leaves no
        // process behind.
        ASSERT_EQ(reported, writes) << "the writing child stopped by itself";

        const std::uint64_t before = Log::nextSequence();
        std::unique_ptr<Preferences> preferences = open();
        ASSERT_NE(preferences, nullptr);
        // A sudden death is no corruption: the store must recover without an error and without
        // being moved aside.
        EXPECT_FALSE(errorLogged(before, ""));
        EXPECT_FALSE(fs::exists(aside(1)));
        std::array<int, 5> values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The default -1 is below every round, so a key that vanished fails the comparisons
            // below.
            values[i] = preferences->getInt(kCrashKeys[i], -1);
        }
        for (std::size_t i = 1; i < values.size(); ++i) {
            // An earlier key is written first, so it can be ahead of a later one but never behind.
            // A child killed after 'k1' of round 31 leaves 31, 31, 30, 30, 30.
            EXPECT_GE(values[i - 1], values[i]) << "k" << i - 1 << " against k" << i;
        }
        // The last key can lag the first by one round at most, since a new round starts only when
        // the one before is complete.
        EXPECT_GE(values[4], values[0] - 1);
        // Every write the child reported had returned, so it must have been kept.
        const int lastKey = (writes - 1) % 5;
        // In the first pass, with 333 writes, 332 / 5 = 66 full rounds would come before the last
        // reported write, and 332 % 5 = 2 makes its key 'k2', so 'k2' would have to reach
        // firstRound + 66. Higher values are fine, as the child goes on writing until the kill
        // arrives.
        EXPECT_GE(values[lastKey], firstRound + (writes - 1) / 5);
        // The same start the next child works out for itself from 'k0'.
        firstRound = values[0] + 1;
    }
}

} // namespace
} // namespace engine
