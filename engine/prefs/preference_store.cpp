#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/user_data_dir.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

constexpr const char* FILE_NAME = "prefs.sqlite3";
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value)";
// Long enough to ride out a second copy of the game touching the file, short enough that a
// stuck lock doesn't freeze the frame loop for good.
constexpr int BUSY_TIMEOUT_MS = 2000;

// Not deleted at exit on purpose: every write is already committed, and a store outliving
// all other statics (the log among them) can never log into a destroyed sink.
PreferenceStore*& InstanceSlot() {
  static PreferenceStore* store = nullptr;
  return store;
}

// A prepared statement that finalizes itself, so every early return stays leak-free.
struct Statement {
  Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
  }

  sqlite3_stmt* stmt = nullptr;
  int rc = SQLITE_OK;
};

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// True when the file has bytes but not SQLite's header. Such a file is rejected before
// SQLite opens it, because SQLite would delete the journal files lying next to it.
bool IsForeignFile(const std::string& file) {
  static constexpr char HEADER[] = "SQLite format 3";  // 16 bytes with the NUL
  std::ifstream in(file, std::ios::binary);
  char start[sizeof HEADER] = {};
  in.read(start, sizeof start);
  if (in.gcount() == 0) return false;  // empty or unreadable: SQLite decides
  return std::memcmp(start, HEADER, sizeof HEADER) != 0;
}

bool Exists(const std::string& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

// The columns this game writes, as PRAGMA table_info reports them: name, declared type, pk.
struct Column {
  const char* name;
  const char* type;
  int primaryKey;
};
constexpr Column EXPECTED_COLUMNS[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};

}  // namespace

PreferenceStore& PreferenceStore::Instance() {
  PreferenceStore*& store = InstanceSlot();
  if (!store) {
    store = new PreferenceStore();
    store->Open((fs::path(UserData::Directory()) / FILE_NAME).string());
  }
  return *store;
}

void PreferenceStore::ResetInstanceForTests() {
  delete InstanceSlot();
  InstanceSlot() = nullptr;
}

PreferenceStore::~PreferenceStore() {
  Close();
}

bool PreferenceStore::Open(const std::string& file) {
  Close();
  path = file;
  std::string reason;
  OpenOutcome outcome = TryOpen(file, reason);
  if (outcome == OpenOutcome::Broken) {
    CloseDatabase();
    entries.clear();
    std::string movedTo;
    if (MoveAside(file, movedTo)) {
      Log::Warning("preferences: ", file, " cannot be used (", reason, "); moved it to ", movedTo,
                   " and started a fresh store");
      outcome = TryOpen(file, reason);
    } else {
      reason += "; moving it aside failed too: " + movedTo;
      outcome = OpenOutcome::Unavailable;
    }
  }
  if (outcome != OpenOutcome::Ok) {
    CloseDatabase();
    entries.clear();
    Log::Error("preferences: cannot use ", file, " (", reason,
               "); preferences are kept in memory only until the game quits");
    return false;
  }
  Log::Debug("preferences: opened ", file, " with ", entries.size(), " keys");
  return true;
}

PreferenceStore::OpenOutcome PreferenceStore::TryOpen(const std::string& file,
                                                      std::string& reason) {
  const bool existed = Exists(file);
  std::error_code error;
  if (existed && !fs::is_regular_file(file, error)) {
    reason = "not a regular file";
    return OpenOutcome::Broken;
  }
  if (existed && IsForeignFile(file)) {
    reason = "not a SQLite database";
    return OpenOutcome::Broken;
  }
  int rc =
      sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Environment trouble (locked by another copy, disk full, out of memory) says nothing about
  // the file itself, so the file is left where it is; anything else wrong with an existing
  // file means it is not a store we can use.
  auto fail = [&](int code, const char* step) {
    reason = std::string(step) + ": " + (database ? sqlite3_errmsg(database) : "out of memory");
    switch (code & 0xff) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
      case SQLITE_NOMEM:
      case SQLITE_FULL:
      case SQLITE_IOERR:
        return OpenOutcome::Unavailable;
      default:
        return existed ? OpenOutcome::Broken : OpenOutcome::Unavailable;
    }
  };
  if (rc != SQLITE_OK) return fail(rc, "open");
  sqlite3_busy_timeout(database, BUSY_TIMEOUT_MS);
  // Until the file proves usable, closing must not fold its WAL into it (and delete the
  // WAL): a store that gets moved aside is kept exactly as it was found.
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  {
    Statement check(database, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) return fail(check.rc, "integrity check");
    rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) return fail(rc, "integrity check");
    if (std::string result = check.Text(0); result != "ok") {
      reason = "integrity check: " + result;
      return OpenOutcome::Broken;
    }
  }
  if (sqlite3_db_readonly(database, "main") == 1) {
    // Intact but not ours to write: leave it for the player to fix rather than replace it.
    reason = "the file is read-only";
    return OpenOutcome::Unavailable;
  }
  {
    Statement columns(database, "PRAGMA table_info(prefs)");
    if (columns.rc != SQLITE_OK) return fail(columns.rc, "reading the schema");
    int count = 0;
    bool matches = true;
    while ((rc = sqlite3_step(columns.stmt)) == SQLITE_ROW) {
      if (count < 3) {
        const Column& expected = EXPECTED_COLUMNS[count];
        matches = matches && columns.Text(1) == expected.name && columns.Text(2) == expected.type &&
                  sqlite3_column_int(columns.stmt, 5) == expected.primaryKey;
      }
      ++count;
    }
    if (rc != SQLITE_DONE) return fail(rc, "reading the schema");
    if (count != 0 && (count != 3 || !matches)) {
      reason = "its prefs table has a different layout";
      return OpenOutcome::Broken;
    }
  }
  {
    Statement journal(database, "PRAGMA journal_mode=WAL");
    if (journal.rc != SQLITE_OK) return fail(journal.rc, "switching to WAL");
    rc = sqlite3_step(journal.stmt);
    if (rc != SQLITE_ROW) return fail(rc, "switching to WAL");
    if (std::string mode = journal.Text(0); mode != "wal") {
      // Still safe (each commit is journaled), only slower; some file systems refuse WAL.
      Log::Warning("preferences: ", file, " runs in journal mode '", mode, "' instead of WAL");
    }
  }
  // NORMAL is the WAL setting that keeps commits atomic and survives a killed process; the
  // fsync to survive a power cut is what Save() adds.
  if ((rc = sqlite3_exec(database, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)))
    return fail(rc, "setting synchronous mode");
  if ((rc = sqlite3_exec(database, SCHEMA, nullptr, nullptr, nullptr)))
    return fail(rc, "creating the prefs table");
  rc =
      sqlite3_prepare_v2(database, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
                         -1, &upsertStatement, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "preparing writes");
  rc = sqlite3_prepare_v2(database, "DELETE FROM prefs WHERE key = ?", -1, &deleteStatement,
                          nullptr);
  if (rc != SQLITE_OK) return fail(rc, "preparing deletes");
  if ((rc = Load()) != SQLITE_DONE) return fail(rc, "reading the values");
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenOutcome::Ok;
}

int PreferenceStore::Load() {
  Statement rows(database, "SELECT key, type, value FROM prefs");
  if (rows.rc != SQLITE_OK) return rows.rc;
  int rc;
  int skipped = 0;
  while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    const std::string type = rows.Text(1);
    const int storage = sqlite3_column_type(rows.stmt, 2);
    if (sqlite3_column_type(rows.stmt, 0) != SQLITE_TEXT) {
      ++skipped;
    } else if (type == "int" && storage == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(rows.stmt, 2);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        ++skipped;
      } else {
        entries[rows.Text(0)] = static_cast<int>(value);
      }
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      // Written from a float, so narrowing back gives exactly the value that was set.
      entries[rows.Text(0)] = static_cast<float>(sqlite3_column_double(rows.stmt, 2));
    } else if (type == "string" && storage == SQLITE_TEXT) {
      entries[rows.Text(0)] = rows.Text(2);
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE) {
    entries.clear();
    return rc;
  }
  if (skipped > 0) {
    // Rows this game never writes (edited by hand, or from a newer format); they stay in the
    // file untouched until their key is set again.
    Log::Warning("preferences: ignored ", skipped, " rows in ", path,
                 " whose value does not fit their type");
  }
  return SQLITE_DONE;
}

bool PreferenceStore::MoveAside(const std::string& file, std::string& movedTo) {
  const std::string base = file + ".broken-" + TimeStamp();
  movedTo = base;
  for (int counter = 2; Exists(movedTo); ++counter) movedTo = base + "-" + std::to_string(counter);
  std::error_code error;
  fs::rename(file, movedTo, error);
  if (error) {
    movedTo = error.message();
    return false;
  }
  // The journal files belong to the broken store; left behind they would sit next to the
  // fresh one. They follow it under the names SQLite expects beside the moved file.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!Exists(file + suffix)) continue;
    fs::rename(file + suffix, movedTo + suffix, error);
    if (error) {
      Log::Warning("preferences: could not move ", file, suffix, " to ", movedTo, suffix, ": ",
                   error.message());
    }
  }
  return true;
}

void PreferenceStore::CloseDatabase() {
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  upsertStatement = nullptr;
  deleteStatement = nullptr;
  sqlite3_close(database);
  database = nullptr;
}

void PreferenceStore::Close() {
  if (database) {
    Save();
    if (!dirty.empty() || dirtyDeleteAll) {
      Log::Error("preferences: ", dirty.size() + (dirtyDeleteAll ? 1 : 0), " unsaved changes to ",
                 path, " are lost");
    }
    CloseDatabase();
  }
  entries.clear();
  dirty.clear();
  dirtyDeleteAll = false;
  writeFailing = false;
  path.clear();
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
  auto found = entries.find(key);
  if (found == entries.end()) return def;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
  auto found = entries.find(key);
  if (found == entries.end()) return def;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : def;
}

std::string PreferenceStore::GetString(const std::string& key, std::string def) const {
  auto found = entries.find(key);
  if (found == entries.end()) return def;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : def;
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::Entries() const {
  std::vector<std::pair<std::string, Value>> out(entries.begin(), entries.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  return entries.count(key) != 0;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    // SQLite would store NaN as NULL and the key would vanish on the next start.
    Log::Warning("preferences: refused to store NaN under '", key, "'");
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
  Set(key, std::move(value));
}

void PreferenceStore::Set(const std::string& key, Value value) {
  entries[key] = std::move(value);
  if (!database) return;
  dirty.insert(key);
  Flush();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (entries.erase(key) != 0 && database) dirty.insert(key);
  Save();
}

void PreferenceStore::DeleteAll() {
  entries.clear();
  dirty.clear();
  if (database) dirtyDeleteAll = true;
  Save();
}

void PreferenceStore::Save() {
  if (!database) return;
  if (!Flush()) return;
  // TRUNCATE copies the WAL into the database file with an fsync on both and empties the WAL,
  // so the main file alone holds everything.
  int rc =
      sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Warning("preferences: saving ", path,
                 " to disk did not finish: ", sqlite3_errmsg(database));
  }
}

bool PreferenceStore::Flush() {
  if (!database || (dirty.empty() && !dirtyDeleteAll)) return true;
  // One transaction per batch: a retried backlog lands all at once or not at all.
  const bool batch = dirty.size() + (dirtyDeleteAll ? 1 : 0) > 1;
  auto exec = [&](const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  };
  bool ok = !batch || exec("BEGIN IMMEDIATE");
  if (ok && dirtyDeleteAll) ok = exec("DELETE FROM prefs");
  for (auto key = dirty.begin(); ok && key != dirty.end(); ++key) ok = WriteEntry(*key);
  if (ok && batch) ok = exec("COMMIT");
  if (!ok) {
    const std::string error = sqlite3_errmsg(database);
    if (!sqlite3_get_autocommit(database)) exec("ROLLBACK");
    if (!writeFailing) {
      Log::Error("preferences: cannot write ", path, ": ", error,
                 "; the values are kept and written with the next change or save");
    }
    writeFailing = true;
    return false;
  }
  if (writeFailing) Log::Info("preferences: writing ", path, " works again");
  writeFailing = false;
  dirty.clear();
  dirtyDeleteAll = false;
  return true;
}

bool PreferenceStore::WriteEntry(const std::string& key) {
  auto found = entries.find(key);
  sqlite3_stmt* statement = found == entries.end() ? deleteStatement : upsertStatement;
  // The key and string values are bound by length: they may hold any bytes, NUL included.
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (found != entries.end()) {
    const Value& value = found->second;
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
      sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
      sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
      sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

}  // namespace rs
