/*
 * Checks a preference store that keeps its values in a SQLite file: typed reads and writes, what
 * reaches the disk and when, and how the store recovers from damage. Each test works in a
 * temporary folder and captures the log, so warnings and errors can be checked along with the
 * values. A small wrapper opens the same file through plain SQLite to see the rows without
 * trusting the store's own reads. Crash and full-disk cases run in a forked child, and the parent
 * then reopens what the child left behind. Broken files are built on purpose and must be moved
 * aside unchanged while a fresh store takes their place.
 */
#include "engine/prefs/prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/user_data_dir.h"
#include "prefs_test_support.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

// Binary mode keeps the bytes exact for comparisons. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes can be read back straight away.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Bytes that no SQLite reader accepts: a text header and a deterministic scramble.
std::string Garbage(size_t size) {
  std::string bytes = "this is not a preference store\n";
  // The fixed seed makes equal sizes give equal bytes, so a test can call Garbage again to get the
  // expected content. Unsigned arithmetic wraps by definition. A size below the 31 characters of
  // the header still returns the whole header.
  unsigned seed = 12345;
  while (bytes.size() < size) {
    seed = seed * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(seed >> 16));
  }
  return bytes;
}

// A second, independent look at the file, the way a support engineer would open it.
class Database {
 public:
  // SQLite creates a missing file here, which lets tests build stores of their own with this
  // class.
  explicit Database(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db);
  }
  // When the last connection to a WAL database closes, SQLite normally folds the WAL into the file
  // and deletes it. Tests that need the WAL to remain call KeepWalOnClose first.
  ~Database() { sqlite3_close(db); }
  // A copy would close the same handle a second time.
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Leaves the WAL in place at close, like a game killed before its data reached the file.
  void KeepWalOnClose() { sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    // The message is allocated by SQLite and must be released by it. Freeing null is harmless, so
    // the success path needs no check.
    sqlite3_free(error);
  }
  // Every cell as text, NULL as "NULL".
  std::vector<std::vector<std::string>> Query(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      auto& row = rows.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The length comes from SQLite because a value may contain NUL characters. It is asked for
        // after the text call, so it counts the bytes of that text form.
        row.push_back(text ? std::string(text, sqlite3_column_bytes(statement, column)) : "NULL");
      }
    }
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* db = nullptr;
};

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(temp.path.empty()) << "no temp folder"; }

  // Names in the folder that look like a moved-aside store.
  std::vector<std::string> BrokenFiles() const {
    // The whole name has to match, so companions ending in -wal or -shm are not counted as further
    // broken stores. The optional last group is the counter added when a name is already taken.
    static const std::regex pattern(R"(prefs\.sqlite3\.broken-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path)) {
      const std::string name = entry.path().filename().string();
      if (std::regex_match(name, pattern)) names.push_back(name);
    }
    return names;
  }

  TempFolder temp;
  LogCapture log;
  // Built from temp.path, so it must stay declared after temp: members are initialised in
  // declaration order.
  const std::string file = (temp.path / "prefs.sqlite3").string();
};

// --- values ---------------------------------------------------------------------------

using Value = std::variant<int, float, std::string>;
struct Entry {
  std::string key;
  Value value;
};

const std::vector<Entry>& RoundTripTable() {
  // Strings with a NUL inside carry an explicit length, 11 for left and right with their two NULs
  // and 8 for the key with a tail. Without it they would end at the first NUL, and the test would
  // no longer cover such text.
  static const std::vector<Entry> table = {
      {"zero", 0},
      {"negative", -42},
      {"intMin", INT_MIN},
      {"intMax", INT_MAX},
      {"floatZero", 0.0f},
      {"negativeZero", -0.0f},
      {"tiny", 1e-5f},
      {"negativeTiny", -1e-5f},
      {"nearMax", 3.4e38f},
      {"floatMax", std::numeric_limits<float>::max()},
      {"smallestNormal", std::numeric_limits<float>::min()},
      {"subnormal", std::numeric_limits<float>::denorm_min()},
      {"third", 1.0f / 3.0f},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"empty", std::string()},
      {"utf8", std::string("Отряд ★ 部隊 🚁 Ünïcödé")},
      {"embeddedNul", std::string("left\0right\0", 11)},
      {"onlyNul", std::string(1, '\0')},
      {"record", std::string(300, 'r') + "\n\t\"quoted\" 'single'"},
      {"ключ с пробелом", 7},
      {std::string("key\0tail", 8), 8},
      {"", std::string("empty key")},
  };
  return table;
}

void Store(PreferenceStore& store, const Entry& entry) {
  // The visitor is compiled once for each type in the variant, and if constexpr keeps only the
  // setter that fits, so no value is converted on its way into the store.
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>) store.SetInt(entry.key, value);
        if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, value);
        if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.key, value);
      },
      entry.value);
}

// Compares floats by their bits, so -0 and subnormals must come back exactly.
void ExpectStored(const PreferenceStore& store, const Entry& entry) {
  SCOPED_TRACE("key '" + entry.key + "'");
  // Ends only this helper, so the caller's loop goes on with the next entry. The trace above adds
  // the key to any failure message.
  ASSERT_TRUE(store.HasKey(entry.key));
  if (const int* number = std::get_if<int>(&entry.value)) {
    // Flipping the lowest bit gives a default that always differs from the stored number, so
    // falling back to the default cannot pass. Unlike adding one it cannot overflow: INT_MAX
    // becomes INT_MAX - 1.
    EXPECT_EQ(store.GetInt(entry.key, *number ^ 1), *number);
  } else if (const float* real = std::get_if<float>(&entry.value)) {
    const float read = store.GetFloat(entry.key, 12345.0f);
    // An ordinary comparison would accept 0 where -0 was stored, because the two compare equal.
    EXPECT_EQ(std::memcmp(&read, real, sizeof read), 0) << read << " vs " << *real;
  } else {
    EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
  }
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsThroughTheFile) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    // The whole table is written before the first check, so a key that overwrote another one would
    // be noticed.
    for (const Entry& entry : RoundTripTable()) Store(store, entry);
    for (const Entry& entry : RoundTripTable()) ExpectStored(store, entry);
  }
  // The first store is gone by now, so these values can only come from the file.
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(file));
  for (const Entry& entry : RoundTripTable()) ExpectStored(reopened, entry);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, TypesAreDistinctAndANewTypeReplacesTheOld) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("slot", 5);
  EXPECT_EQ(store.GetInt("slot", -1), 5);
  // Reading under another type gives the caller's default. The stored 5 is not converted to 5.0 or
  // to text.
  EXPECT_EQ(store.GetFloat("slot", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("slot", "none"), "none");

  store.SetFloat("slot", 2.5f);
  EXPECT_EQ(store.GetInt("slot", -1), -1);
  EXPECT_EQ(store.GetFloat("slot", 0), 2.5f);

  store.SetString("slot", "5");
  EXPECT_EQ(store.GetInt("slot", -1), -1);
  EXPECT_EQ(store.GetFloat("slot", -1), -1);
  EXPECT_EQ(store.GetString("slot"), "5");

  // Missing keys give the caller's default, or the type's zero value without one.
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetString("missing"), "");

  store.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetString("slot"), "5");
  EXPECT_EQ(store.GetInt("slot", -1), -1);
  Database db(file);
  EXPECT_THAT(db.Query("SELECT type, value FROM prefs WHERE key = 'slot'"),
              ::testing::ElementsAre(::testing::ElementsAre("string", "5")));
}

TEST_F(PreferenceStoreTest, NanIsRefusedAndTheOldValueKept) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetFloat("volume", 0.5f);
  // SQLite stores a bound NaN as NULL, so it could never be read back as a float. The setter has
  // to refuse it and leave 0.5 in place.
  store.SetFloat("volume", std::nanf(""));
  EXPECT_EQ(store.GetFloat("volume"), 0.5f);
  EXPECT_NE(log.Find(LogLevel::Warning, {"NaN", "volume"}), "");
}

TEST_F(PreferenceStoreTest, DeletionsPersistAndFlushToTheDatabaseFile) {
  const std::string wal = file + "-wal";
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("keep", 1);
    store.SetString("drop", "x");
    store.SetFloat("alsoKeep", 2.0f);
    ASSERT_GT(fs::file_size(wal), 0u) << "writes should sit in the WAL until a save";
    store.DeleteKey("drop");
    // Deleting a key that was never set must do no harm.
    store.DeleteKey("neverSet");
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_TRUE(store.HasKey("keep"));
    // Deleting saves: the WAL has been folded into the database file.
    EXPECT_EQ(fs::file_size(wal), 0u);
  }
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_EQ(store.GetInt("keep"), 1);
    EXPECT_EQ(store.GetFloat("alsoKeep"), 2.0f);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("keep"));
    // The size call throws for a missing file, so saving has to cut the WAL to zero length while
    // the store stays open, not remove it.
    EXPECT_EQ(fs::file_size(wal), 0u);
    // Written after the wipe to show that the store still takes new values, and that the wipe does
    // not swallow them.
    store.SetInt("afterReset", 3);
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_FALSE(store.HasKey("keep"));
  EXPECT_FALSE(store.HasKey("alsoKeep"));
  EXPECT_EQ(store.GetInt("afterReset"), 3);
  EXPECT_THAT(Database(file).Query("SELECT key FROM prefs"),
              ::testing::ElementsAre(::testing::ElementsAre("afterReset")));
}

TEST_F(PreferenceStoreTest, SaveMovesCommittedWritesIntoTheDatabaseFile) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetString("name", "Ada");
  ASSERT_GT(fs::file_size(file + "-wal"), 0u);
  store.Save();
  EXPECT_EQ(fs::file_size(file + "-wal"), 0u);
  // A copy of the database file alone, without its WAL, must hold the value.
  const fs::path copy = temp.path / "copy.sqlite3";
  fs::copy_file(file, copy);
  EXPECT_THAT(Database(copy).Query("SELECT value FROM prefs WHERE key = 'name'"),
              ::testing::ElementsAre(::testing::ElementsAre("Ada")));
}

TEST_F(PreferenceStoreTest, FileReadDirectlyShowsTheSchemaAndRows) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("lives", -3);
  store.SetFloat("volume", 0.75f);
  store.SetString("name", "Ada");

  // Read while the store is still open: committed means visible to any other reader.
  Database db(file);
  // SQLite keeps the CREATE statement as it was written, so this compares the text itself. Even a
  // change of spacing in the schema fails here.
  EXPECT_THAT(db.Query("SELECT sql FROM sqlite_master WHERE type = 'table'"),
              ::testing::ElementsAre(::testing::ElementsAre(
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                  "('int','float','string')), value)")));
  EXPECT_THAT(db.Query("PRAGMA journal_mode"),
              ::testing::ElementsAre(::testing::ElementsAre("wal")));
  // The value column has no declared type, so each value keeps the storage class it was written
  // with, and typeof shows it. 0.75 has an exact binary form, so its text is exact too.
  EXPECT_THAT(db.Query("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              ::testing::ElementsAre(::testing::ElementsAre("lives", "int", "integer", "-3"),
                                     ::testing::ElementsAre("name", "string", "text", "Ada"),
                                     ::testing::ElementsAre("volume", "float", "real", "0.75")));
}

TEST_F(PreferenceStoreTest, RowsThatDoNotFitTheirTypeAreIgnoredAndLeftInPlace) {
  {
    Database db(file);
    // Four of the five rows contradict their type: text under int, 5000000000 which is above
    // INT_MAX (2147483647), a blob under string, and NULL under float. Only 'good' can be loaded.
    db.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
        "('int','float','string')), value);"
        "INSERT INTO prefs VALUES ('good', 'int', 7), ('word', 'int', 'seven'),"
        " ('wide', 'int', 5000000000), ('bytes', 'string', x'00ff'), ('gone', 'float', NULL);");
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("good"), 7);
  for (const char* key : {"word", "wide", "bytes", "gone"}) EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_NE(log.Find(LogLevel::Warning, {"ignored 4 rows", file}), "");
  // Bad rows alone do not make a store broken: the file stays where it is, with its five rows
  // intact.
  EXPECT_TRUE(BrokenFiles().empty());
  EXPECT_EQ(Database(file).Query("SELECT key FROM prefs").size(), 5u);
}

// --- crash safety ---------------------------------------------------------------------

TEST_F(PreferenceStoreTest, ValueSetRightBeforeTheProcessIsKilledSurvives) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  // The child must never return into the test framework, so it reports by exit code instead of by
  // assertions. _exit also skips destructors, which leaves the parent's temporary folder alone.
  if (child == 0) {
    PreferenceStore store;
    if (!store.Open(file)) _exit(1);
    store.SetString("squad", "Alpha");
    store.SetInt("coins", 1234);
    kill(getpid(), SIGKILL);  // no Save, no Close, no destructors
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  // The values only ever reached the WAL: this is commit-on-set, not a save, at work.
  EXPECT_GT(fs::file_size(file + "-wal"), 0u);

  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("coins"), 1234);
  EXPECT_EQ(store.GetString("squad"), "Alpha");
}

TEST_F(PreferenceStoreTest, WriteThatFailsIsKeptAndWrittenWithTheNextOne) {
  // At 262144 bytes this is far more than the limit set below allows, so the write has to fail.
  const std::string replay(256 * 1024, 'x');
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A file size limit stands in for a full disk: the WAL cannot grow.
    LogCapture childLog;
    PreferenceStore store;
    if (!store.Open(file)) _exit(10);
    store.SetInt("before", 1);
    // Empties the WAL first, so the limit set next is measured against a store whose data already
    // sits in the database file.
    store.Save();
    // Going over the size limit raises this signal, which kills the process by default. When it is
    // ignored, the write call returns an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    rlimit full = normal;
    // Only the soft limit is lowered. The hard limit stays as it was, so the child may raise the
    // soft one again later without special rights.
    full.rlim_cur = fs::file_size(file);
    if (setrlimit(RLIMIT_FSIZE, &full) != 0) _exit(11);
    store.SetString("replay", replay);
    // Small enough to fit by itself, but the failed replay is still waiting and goes with it, so
    // this write fails too. Together they may log only one error.
    store.SetInt("coins", 5);
    if (childLog.Count(LogLevel::Error) != 1) _exit(12);  // one error per failure streak
    // Failed writes must still be readable from memory.
    if (store.GetString("replay") != replay || store.GetInt("coins") != 5) _exit(13);
    if (setrlimit(RLIMIT_FSIZE, &normal) != 0) _exit(14);
    store.SetInt("after", 2);  // carries the backlog with it
    if (childLog.Find(LogLevel::Info, {"works again"}).empty()) _exit(15);
    _exit(0);  // skip Close: only what was committed counts
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The code names the step that failed, from 10 for opening the store to 15 for the missing
  // recovery message.
  ASSERT_EQ(WEXITSTATUS(status), 0) << "child step failed";

  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("before"), 1);
  EXPECT_EQ(store.GetString("replay"), replay);
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_EQ(store.GetInt("after"), 2);
}

// --- broken stores --------------------------------------------------------------------

struct BrokenStore {
  const char* name;
  // Creates the broken store at the given path. It runs inside the test, once the temporary folder
  // exists.
  std::function<void(const fs::path& file)> make;
};
// GoogleTest finds this by argument type and prints the name for a parameter instead of its raw
// bytes.
void PrintTo(const BrokenStore& store, std::ostream* out) {
  *out << store.name;
}

// A healthy store big enough to span many pages.
void FillStore(const fs::path& file) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file.string()));
  // 200 values of 400 characters make 80000 bytes, more than SQLite's largest page of 65536. The
  // store closes on return, so its data is in the database file before a page gets damaged.
  for (int i = 0; i < 200; ++i) store.SetString("pre" + std::to_string(i), std::string(400, 'p'));
}

// Overwrites the root page of one b-tree (a table or an index) with junk.
void DamagePage(const fs::path& file, const std::string& tree) {
  int page = 0;
  int pageSize = 0;
  {
    // The scope closes this connection before the file is rewritten as plain bytes below.
    Database db(file);
    const auto rows = db.Query("SELECT rootpage FROM sqlite_master WHERE name = '" + tree + "'");
    ASSERT_EQ(rows.size(), 1u);
    page = std::stoi(rows[0][0]);
    pageSize = std::stoi(db.Query("PRAGMA page_size")[0][0]);
  }
  std::string bytes = ReadBytes(file);
  ASSERT_GE(bytes.size(), static_cast<size_t>(page) * pageSize);
  // SQLite counts pages from 1, so page 3 with 4096-byte pages starts at offset 8192. The file
  // keeps its length and its first page, so it still looks like a SQLite database from outside.
  bytes.replace(static_cast<size_t>(page - 1) * pageSize, pageSize, Garbage(pageSize));
  WriteBytes(file, bytes);
}

class BrokenStoreTest : public PreferenceStoreTest,
                        public ::testing::WithParamInterface<BrokenStore> {};

TEST_P(BrokenStoreTest, IsMovedAsideAndAFreshStoreWorks) {
  GetParam().make(file);
  // Taken before Open, which moves the broken store away. A folder has no bytes to compare, so it
  // is only checked for still being a folder.
  const bool isFile = fs::is_regular_file(file);
  const std::string original = isFile ? ReadBytes(file) : "";

  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_TRUE(store.IsOpen());

  const std::vector<std::string> broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  const fs::path movedTo = temp.path / broken[0];
  if (isFile) {
    EXPECT_EQ(ReadBytes(movedTo), original) << "the broken store must be kept as it was";
  } else {
    EXPECT_TRUE(fs::is_directory(movedTo));
  }
  EXPECT_NE(log.Find(LogLevel::Warning, {file, movedTo.string()}), "")
      << "the warning names both files";

  // The fresh store starts empty and keeps what is set in it.
  EXPECT_FALSE(store.HasKey("pre"));
  store.SetInt("fresh", 9);
  store.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("fresh"), 9);
  // The second Open found a healthy store, so it must not have moved anything aside again.
  EXPECT_EQ(BrokenFiles().size(), 1u);
}

// The last argument builds the test names from the parameter names, which is why those are plain
// letters: GoogleTest does not accept spaces or punctuation there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenStoreTest,
    ::testing::Values(
        BrokenStore{"GarbageBytes", [](const fs::path& file) { WriteBytes(file, Garbage(8192)); }},
        BrokenStore{"WrongSchema",
                    [](const fs::path& file) {
                      // A valid SQLite file with a prefs table, but with other columns. Opening
                      // without an error is therefore not enough to accept a file.
                      Database db(file);
                      db.Exec(
                          "CREATE TABLE prefs(name TEXT, score INTEGER);"
                          "INSERT INTO prefs VALUES ('pre', 1);");
                    }},
        BrokenStore{"IntegerKeyColumn",
                    [](const fs::path& file) {
                      Database db(file);
                      // The column names are the right ones, but an INTEGER PRIMARY KEY cannot
                      // hold text keys, so checking names alone would let this through.
                      db.Exec("CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT, value);");
                    }},
        BrokenStore{"DamagedTablePages",
                    [](const fs::path& file) {
                      FillStore(file);
                      DamagePage(file, "prefs");
                    }},
        // Reading the values never touches the key index; only the integrity check does.
        BrokenStore{"DamagedKeyIndex",
                    [](const fs::path& file) {
                      FillStore(file);
                      // This is the name SQLite gives to the index it creates for the table's TEXT
                      // PRIMARY KEY.
                      DamagePage(file, "sqlite_autoindex_prefs_1");
                    }},
        BrokenStore{"FolderInTheWay", [](const fs::path& file) { fs::create_directory(file); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PreferenceStoreTest, BrokenStoreKeepsTheRowsThatOnlyLiveInItsWal) {
  {
    Database db(file);
    db.Exec("PRAGMA journal_mode=WAL");
    // Without this, closing the connection would move the row into the database file and there
    // would be no WAL left to test.
    db.KeepWalOnClose();
    db.Exec("CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES ('old', 7);");
  }
  ASSERT_GT(fs::file_size(file + "-wal"), 0u);
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  const std::vector<std::string> broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  const fs::path movedTo = temp.path / broken[0];
  // Checked before the moved file is opened below, because closing that connection may fold in and
  // delete the WAL. SQLite finds a WAL by the database name plus -wal, so both must be renamed
  // alike for the row to be readable.
  EXPECT_TRUE(fs::exists(movedTo.string() + "-wal"));
  EXPECT_THAT(Database(movedTo).Query("SELECT name, score FROM prefs"),
              ::testing::ElementsAre(::testing::ElementsAre("old", "7")));
}

TEST_F(PreferenceStoreTest, BrokenStoreTakesItsJournalFilesAlong) {
  WriteBytes(file, Garbage(4096));
  WriteBytes(file + "-wal", "old journal");
  WriteBytes(file + "-shm", "old index");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  // A write makes the fresh store use a WAL of its own under the old name, which must not be the
  // one left from the broken store.
  store.SetInt("fresh", 1);
  const std::vector<std::string> broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  const fs::path movedTo = temp.path / broken[0];
  EXPECT_EQ(ReadBytes(movedTo.string() + "-wal"), "old journal");
  EXPECT_EQ(ReadBytes(movedTo.string() + "-shm"), "old index");
  EXPECT_NE(ReadBytes(file + "-wal"), "old journal");
}

TEST_F(PreferenceStoreTest, MovedAsideNameGetsACounterWhenTaken) {
  // Occupy the plain name for every second this test could run in.
  std::vector<fs::path> taken;
  const std::time_t now = std::time(nullptr);
  // Covers five seconds, from one before now to three after, so the plain name is taken even if
  // the clock ticks before the store is opened.
  for (std::time_t t = now - 1; t <= now + 3; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    taken.push_back(temp.path / ("prefs.sqlite3.broken-" + std::string(stamp)));
    WriteBytes(taken.back(), "earlier");
  }
  WriteBytes(file, Garbage(4096));
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));

  std::vector<std::string> added;
  for (const std::string& name : BrokenFiles()) {
    // The files planted above match the pattern as well, so they are filtered out to leave only
    // the name that Open added.
    if (std::find(taken.begin(), taken.end(), temp.path / name) == taken.end()) {
      added.push_back(name);
    }
  }
  ASSERT_EQ(added.size(), 1u);
  // The counter starts at 2, with the plain name counting as the first.
  EXPECT_THAT(added[0], ::testing::EndsWith("-2"));
  // The scramble is deterministic, so a second call gives the very bytes that were written to the
  // broken file.
  EXPECT_EQ(ReadBytes(temp.path / added[0]), Garbage(4096));
  for (const fs::path& earlier : taken) EXPECT_EQ(ReadBytes(earlier), "earlier");
}

TEST_F(PreferenceStoreTest, NoUsableLocationKeepsWorkingInMemory) {
  // A plain file where the folder should be: nothing can be created below it.
  WriteBytes(temp.path / "blocker", "file");
  const std::string unusable = (temp.path / "blocker" / "prefs.sqlite3").string();
  PreferenceStore store;
  // Open reports the failure, yet the store stays usable: the setters, the delete and the save
  // below work on memory alone.
  EXPECT_FALSE(store.Open(unusable));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_NE(log.Find(LogLevel::Error, {unusable, "memory"}), "");

  store.SetInt("coins", 10);
  store.SetFloat("volume", 0.5f);
  store.SetString("name", "Ada");
  store.DeleteKey("volume");
  store.Save();
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_EQ(store.GetString("name"), "Ada");
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the error is logged once, not per write";
  EXPECT_EQ(ReadBytes(temp.path / "blocker"), "file");

  // A later Open of a good file works normally.
  EXPECT_TRUE(store.Open(file));
  // What was set while only memory was available is not carried over into a file opened later.
  EXPECT_FALSE(store.HasKey("coins"));
}

// --- the game's store -----------------------------------------------------------------

TEST_F(PreferenceStoreTest, InstanceOpensPrefsInTheUserDataFolderOnFirstUse) {
  // The instance is shared by the whole process. Dropping it first makes the next use open a store
  // again, after the folder override is in place.
  PreferenceStore::ResetInstanceForTests();
  // This folder does not exist yet, so opening the store has to create it.
  const fs::path folder = temp.path / "data";
  UserData::SetDirectoryOverride(folder.string());
  PreferenceStore::Instance().SetInt("levelIndex", 4);
  EXPECT_TRUE(PreferenceStore::Instance().IsOpen());
  EXPECT_TRUE(fs::exists(folder / "prefs.sqlite3"));

  PreferenceStore::ResetInstanceForTests();
  // The instance that set the value is gone, so the 4 must have been read from the file.
  EXPECT_EQ(PreferenceStore::Instance().GetInt("levelIndex"), 4);
  // Drops the instance while its folder still exists, so later tests do not inherit a store that
  // points into this test's temporary data.
  PreferenceStore::ResetInstanceForTests();
  UserData::SetDirectoryOverride("");
}

}  // namespace
}  // namespace rs
