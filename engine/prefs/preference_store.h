#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rs {

static_assert(sizeof(int) == 4, "preferences hold 32-bit integers");

// The player's preferences: small values (settings, progress, counters) stored by key in
// prefs.sqlite3 in the user data folder. A key holds one int, one float or one string;
// the three types are distinct, so GetInt of a key holding a float returns the default.
//
// Reads are served from memory. Every Set is committed to the file before it returns, so
// a process killed right afterwards keeps the value; Save() additionally forces it onto
// the disk (what the game calls when it pauses or quits). A broken file is moved aside
// and replaced by a fresh one; if no file can be used at all the store keeps working in
// memory only. Failures are logged, never thrown. Main thread only.
class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // The game's store, opened from UserData::Directory()/prefs.sqlite3 on first use.
  static PreferenceStore& Instance();
  // Closes and forgets the game's store; the next Instance() opens it again, from the
  // user data folder as it is then.
  static void ResetInstanceForTests();

  PreferenceStore() = default;
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Closes any open file, then loads `file` (created when missing). Returns false when
  // no file could be used; the store then holds values in memory only.
  bool Open(const std::string& file);
  // Writes what is pending, closes the file and empties the store.
  void Close();
  // True while a file backs the store.
  bool IsOpen() const { return database != nullptr; }

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, std::string def = "") const;

  void SetInt(const std::string& key, int value);
  // NaN cannot be stored by the file format; it is refused with a warning.
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);

  bool HasKey(const std::string& key) const;
  // Every key with its value, sorted by key (replays keep them, the inspector lists them).
  std::vector<std::pair<std::string, Value>> Entries() const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Makes every committed write durable on disk (checkpoint and sync).
  void Save();

 private:
  enum class OpenOutcome { Ok, Broken, Unavailable };

  void Set(const std::string& key, Value value);
  OpenOutcome TryOpen(const std::string& file, std::string& reason);
  bool MoveAside(const std::string& file, std::string& movedTo);
  // Fills the entries from the file; returns SQLITE_DONE or the failing SQLite code.
  int Load();
  void CloseDatabase();
  // Writes every dirty key in one transaction; on failure they stay dirty for the next try.
  bool Flush();
  bool WriteEntry(const std::string& key);

  std::unordered_map<std::string, Value> entries;
  // Keys whose file row is out of date (set or deleted in memory but not yet written).
  std::unordered_set<std::string> dirty;
  bool dirtyDeleteAll = false;
  bool writeFailing = false;  // so a full disk logs once per failure streak, not per Set
  std::string path;

  sqlite3* database = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
};

}  // namespace rs
