#pragma once
// engine/prefs — the player's preference store.
//
// What it is for: small values the game keeps between runs (sound on/off, chosen language,
// level reached, currencies, upgrade levels). The game reads and writes them by key
// through PreferenceStore::Instance(); the file is prefs.sqlite3 in the user data folder
// (see engine/core/user_data_dir.h), opened on first use.
//
// Types: PreferenceStore. A key holds exactly one 32-bit int, 32-bit float or string.
// The types are distinct: reading a key with another type's getter returns the default,
// and setting a key with another type replaces the old value.
//
// Guarantees:
//   - Reads come from memory and never touch the disk.
//   - Every Set is committed to the file before it returns: a process killed right after
//     it (crash, task killer) still has the value on the next start.
//   - Save() also forces the data onto the disk, surviving a power cut; DeleteKey and
//     DeleteAll save as well. Call Save() when the game pauses or quits.
//   - Strings keep any bytes (UTF-8, embedded NUL); floats read back bit-identical.
//   - A file that is not a usable store (garbage, damaged, another table layout) is
//     renamed to prefs.sqlite3.broken-YYYYMMDD-HHMMSS, never deleted, with a warning in
//     the log, and a fresh store takes its place. If no file can be used at all, the store
//     works in memory only for this run and logs one error.
//   - A write that fails later (disk full) is logged; the value stays in memory and is
//     written again with the next change or Save(), so nothing set is dropped.
//   - Nothing throws; all calls are for the main thread.
//
// On disk: table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN
// ('int','float','string')), value), in WAL journal mode.
//
// Example:
//   auto& prefs = rs::PreferenceStore::Instance();
//   int level = prefs.GetInt("LevelIndex", 0);
//   prefs.SetInt("LevelIndex", level + 1);
//   prefs.SetFloat("MusicVolume", 0.8f);
//   if (!prefs.HasKey("PlayerName")) prefs.SetString("PlayerName", "Squad");
//   prefs.Save();  // on pause / quit

#include "engine/prefs/preference_store.h"
