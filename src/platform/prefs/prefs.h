#pragma once
// The preference store: every piece of progress and every setting of the
// game, as typed values under string keys, kept in one SQLite file.
//
// - A key holds one value: an int, a float or a string. The last set decides
//   its type; reading it as another type gives that type's default, exactly
//   as reading an absent key does (0, 0.0f, "").
// - Every set is committed before it returns (WAL journal, synchronous
//   NORMAL): a value written is read back at once and survives the process
//   being killed at any moment. There is no flush.
// - Writes made while a Group lives are one transaction: the file holds all
//   of them or none, whatever fails or kills the process in between.
// - Nothing here throws or reports errors to the caller. A damaged file (or
//   one whose "prefs" is not the plain table this store makes) is moved
//   aside (renamed with a ".damaged-<time>" suffix) and the store starts
//   empty in its place; a file that cannot be opened leaves the game on an
//   in-memory store for the session. A file that fails while the game runs
//   (locked by another process for longer than the busy timeout, disk full,
//   I/O error) leaves the store on an in-memory copy, and the file is tried
//   again on a later write, RetrySeconds() of engine time apart; once it
//   works, the memory copy is written through to it. Each change of state
//   says so in one log line.
// - Main thread only; there is no locking.
//
// Until something is opened, the first call of any get, set, HasKey or
// DeleteAll opens the default file (OpenDefault).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
 public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key);
  // A float round-trips bit for bit (NaN included).
  // A stored REAL beyond the float range reads as an infinity of its sign.
  static float GetFloat(std::string_view key);
  // The value when the key holds a float; none when it is absent or holds
  // another type.
  static std::optional<float> FindFloat(std::string_view key);
  static std::string GetString(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // Removes every key.
  static void DeleteAll();

  // Scope of writes that belong together (a position's keys, the quit save).
  // Groups nest; the outermost one commits when it ends.
  class Group {
   public:
    Group();
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
  };

  // For fault tests: the write statement after the next `statements` ones
  // (a set, a delete, the begin or commit of a group) fails once as an I/O
  // error of the disk would. -1 injects nothing.
  static void InjectFaultAfter(int statements);
  // Engine seconds between tries of a file that failed while running.
  static constexpr double RetrySeconds() { return 5.0; }

  // Uses `file` (created if missing; its folder must exist). Closes the
  // store that was open before.
  static void Open(const std::filesystem::path& file);
  // Uses DefaultPath(), creating its folder.
  static void OpenDefault();
  // A store that lives only as long as it stays open.
  static void OpenInMemory();
  // Closes the store; a later get or set opens the default file again.
  static void Close();

  // $XDG_DATA_HOME/zelvar/prefs.sqlite when XDG_DATA_HOME is an absolute
  // path, else ~/.local/share/zelvar/prefs.sqlite; empty when there is no
  // home folder either.
  static std::filesystem::path DefaultPath();
  // The file in use; empty when the store is in memory or closed.
  static std::filesystem::path CurrentPath();
};

}  // namespace eng
