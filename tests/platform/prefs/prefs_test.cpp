// The preference store against real SQLite files in a temporary folder.
#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

// "ok" when SQLite finds nothing wrong with the file (opened read-only, aside
// from the store's own connection).
std::string QuickCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
      verdict = sqlite3_errmsg(db);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return verdict;
}

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    xdg_.emplace("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    Prefs::Close();
    log::SetQuiet(true);
    log::StartCapture();
  }
  void TearDown() override {
    Prefs::Close();
    log::StopCapture();
    log::SetQuiet(false);
    xdg_.reset();
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec))
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  fs::path File(const std::string& name = "prefs.sqlite") const { return dir_ / name; }

  // Close and open the same file again, as a restart of the game would.
  void Reopen() {
    fs::path p = Prefs::CurrentPath();
    ASSERT_FALSE(p.empty());
    Prefs::Close();
    Prefs::Open(p);
    ASSERT_EQ(Prefs::CurrentPath(), p);
  }

  size_t LogLines() const { return log::Captured().size(); }

  fs::path dir_;
  std::optional<ScopedEnv> xdg_;
};

// --- Values -----------------------------------------------------------------

TEST_F(PrefsTest, TypedValuesSurviveCloseAndReopen) {
  Prefs::Open(File());
  Prefs::SetInt("moneys_save", 1500);
  Prefs::SetFloat("maincar_posX", 696.4f);
  Prefs::SetString("playername_save", "Алексей");
  Reopen();
  EXPECT_EQ(Prefs::GetInt("moneys_save"), 1500);
  EXPECT_EQ(Prefs::GetFloat("maincar_posX"), 696.4f);
  EXPECT_EQ(Prefs::GetString("playername_save"), "Алексей");
  EXPECT_EQ(LogLines(), 0u);
}

TEST_F(PrefsTest, AbsentKeysGiveDefaults) {
  Prefs::Open(File());
  EXPECT_FALSE(Prefs::HasKey("continue_save"));
  EXPECT_EQ(Prefs::GetInt("continue_save"), 0);
  EXPECT_EQ(Bits(Prefs::GetFloat("continue_save")), Bits(0.0f));
  EXPECT_EQ(Prefs::GetString("continue_save"), "");
  EXPECT_FALSE(Prefs::HasKey("continue_save"));  // reading creates nothing
}

struct TypedSet {
  const char* type;
  std::function<void(std::string_view)> set;
  int as_int;
  float as_float;
  std::string as_string;
};

// One key written with each type: every type is present for HasKey, and only
// its own getter sees the value; the others give their defaults.
TEST_F(PrefsTest, KeyHoldsOneTypedValue) {
  const std::vector<TypedSet> cases = {
      {"int", [](std::string_view k) { Prefs::SetInt(k, 7); }, 7, 0.0f, ""},
      {"float", [](std::string_view k) { Prefs::SetFloat(k, 7.0f); }, 0, 7.0f, ""},
      {"string", [](std::string_view k) { Prefs::SetString(k, "7"); }, 0, 0.0f, "7"},
      {"empty string", [](std::string_view k) { Prefs::SetString(k, ""); }, 0, 0.0f, ""},
      {"zero int", [](std::string_view k) { Prefs::SetInt(k, 0); }, 0, 0.0f, ""},
  };
  Prefs::Open(File());
  for (bool reopened : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.type) + (reopened ? " after reopen" : ""));
      std::string key = std::string("key ") + c.type;
      if (!reopened) c.set(key);
      EXPECT_TRUE(Prefs::HasKey(key));
      EXPECT_EQ(Prefs::GetInt(key), c.as_int);
      EXPECT_EQ(Bits(Prefs::GetFloat(key)), Bits(c.as_float));
      EXPECT_EQ(Prefs::GetString(key), c.as_string);
    }
    if (!reopened) Reopen();
  }
}

// Every order of writing one key with two types: the last set decides.
TEST_F(PrefsTest, OverwriteWithAnotherTypeTakesTheNewType) {
  Prefs::Open(File());
  Prefs::SetInt("language", 1);
  Prefs::SetFloat("language", 1.0f);
  EXPECT_EQ(Prefs::GetInt("language"), 0);
  EXPECT_EQ(Prefs::GetFloat("language"), 1.0f);

  Prefs::SetString("k", "text");
  Prefs::SetInt("k", 42);
  EXPECT_EQ(Prefs::GetString("k"), "");
  EXPECT_EQ(Prefs::GetInt("k"), 42);

  Prefs::SetFloat("j", 2.5f);
  Prefs::SetString("j", "2.5");
  Reopen();
  EXPECT_EQ(Prefs::GetFloat("j"), 0.0f);
  EXPECT_EQ(Prefs::GetString("j"), "2.5");
  EXPECT_EQ(Prefs::GetInt("k"), 42);
  EXPECT_EQ(Prefs::GetFloat("language"), 1.0f);
}

TEST_F(PrefsTest, OverwriteKeepsTheLastValue) {
  Prefs::Open(File());
  for (int i = 0; i < 100; ++i) Prefs::SetInt("moneys_save", i);
  EXPECT_EQ(Prefs::GetInt("moneys_save"), 99);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("moneys_save"), 99);
}

TEST_F(PrefsTest, IntsRoundTrip) {
  const int values[] = {0, 1, -1, 1500, std::numeric_limits<int>::max(),
                        std::numeric_limits<int>::min()};
  Prefs::Open(File());
  for (int v : values) Prefs::SetInt("int " + std::to_string(v), v);
  Reopen();
  for (int v : values) EXPECT_EQ(Prefs::GetInt("int " + std::to_string(v)), v);
}

TEST_F(PrefsTest, FloatsRoundTripBitForBit) {
  const float values[] = {37.0f,
                          5.0f,
                          99.0f,
                          0.37f,
                          0.05f,
                          0.99f,
                          0.7f,
                          -90.1f,
                          696.4f,
                          20.65f,
                          799.6f,
                          828.14f,
                          -179.5f,
                          0.0f,
                          -0.0f,
                          1e-30f,
                          FLT_MIN,
                          std::numeric_limits<float>::denorm_min(),
                          FLT_MAX,
                          -FLT_MAX,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::nextafter(1.0f, 2.0f)};
  Prefs::Open(File());
  for (size_t i = 0; i < std::size(values); ++i) Prefs::SetFloat("f" + std::to_string(i), values[i]);
  for (bool reopened : {false, true}) {
    if (reopened) Reopen();
    for (size_t i = 0; i < std::size(values); ++i) {
      SCOPED_TRACE("value " + std::to_string(values[i]) + (reopened ? " after reopen" : ""));
      EXPECT_EQ(Bits(Prefs::GetFloat("f" + std::to_string(i))), Bits(values[i]));
      EXPECT_EQ(Prefs::GetInt("f" + std::to_string(i)), 0);
    }
  }
}

TEST_F(PrefsTest, NanFloatStaysNan) {
  Prefs::Open(File());
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Reopen();
  EXPECT_TRUE(Prefs::HasKey("nan"));
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
  EXPECT_EQ(Prefs::GetInt("nan"), 0);
  EXPECT_EQ(Prefs::GetString("nan"), "");
}

TEST_F(PrefsTest, DeleteAllRemovesEveryKeyForGood) {
  Prefs::Open(File());
  Prefs::SetInt("no_rating_save", 1);
  Prefs::SetFloat("language", 1.0f);
  Prefs::SetString("playername_save", "Ann");
  Prefs::DeleteAll();
  for (const char* key : {"no_rating_save", "language", "playername_save"})
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  Prefs::SetInt("no_rating_save", 1);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("no_rating_save"), 1);
  EXPECT_FALSE(Prefs::HasKey("language"));
  EXPECT_FALSE(Prefs::HasKey("playername_save"));
}

// Keys and values are bound, never part of the SQL text, so nothing about
// their content matters; keys differ by every byte (no case folding, no
// trimming, embedded NUL bytes kept).
TEST_F(PrefsTest, AwkwardKeysAndValues) {
  const std::vector<std::string> keys = {
      "it's",
      "\"quoted\"",
      "with space",
      " with space",
      "with space ",
      "Привет, мир",
      "ПРИВЕТ, МИР",
      "'); DROP TABLE prefs; --",
      "\" OR 1=1 --",
      "100%_*?",
      "tab\there\nnewline",
      "",
      "Key",
      "key",
      std::string("nul\0inside", 10),
      std::string("nul"),
      std::string(10 * 1024, 'k'),
      std::string(10 * 1024, 'k') + "x",
      "check_get_secretpack_12",
  };
  auto value_of = [](const std::string& key, size_t i) {
    return "value " + std::to_string(i) + " of «" + key + "»";
  };
  Prefs::Open(File());
  for (size_t i = 0; i < keys.size(); ++i) Prefs::SetString(keys[i], value_of(keys[i], i));
  Prefs::SetString("big value", std::string(10 * 1024, 'v') + "'\"; --");
  for (bool reopened : {false, true}) {
    if (reopened) Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
      SCOPED_TRACE("key #" + std::to_string(i) + (reopened ? " after reopen" : ""));
      EXPECT_TRUE(Prefs::HasKey(keys[i]));
      EXPECT_EQ(Prefs::GetString(keys[i]), value_of(keys[i], i));
    }
    EXPECT_EQ(Prefs::GetString("big value"), std::string(10 * 1024, 'v') + "'\"; --");
    EXPECT_FALSE(Prefs::HasKey(std::string("nul\0", 4)));
  }
  Prefs::SetInt(keys[7], 5);
  Prefs::SetFloat(keys.back(), 3.5f);
  EXPECT_EQ(Prefs::GetInt(keys[7]), 5);
  EXPECT_EQ(Prefs::GetFloat(keys.back()), 3.5f);
  EXPECT_EQ(LogLines(), 0u);
}

// --- Durability --------------------------------------------------------------

// A set is a finished transaction when it returns: another connection to the
// same file sees it, and the file is in WAL mode.
TEST_F(PrefsTest, EverySetIsCommittedBeforeItReturns) {
  Prefs::Open(File());
  Prefs::SetInt("moneys_save", 321);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(File().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'moneys_save'", -1, &s,
                               nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 321);
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(other);
}

// A writer killed with SIGKILL at an arbitrary moment leaves a valid store
// holding at least every write it had finished. The child reports each
// finished write through a pipe; the parent kills it once enough have been
// reported, at a different count each round, and the next round's child goes
// on from what the store holds.
TEST_F(PrefsTest, KillDuringWritesKeepsEveryFinishedWrite) {
  const fs::path file = File();
  const int kill_after[] = {1, 150, 900, 1700, 2600, 4100};
  int expected_at_least = 0;
  for (int round = 0; round < static_cast<int>(std::size(kill_after)); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Prefs::Close();  // no connection crosses the fork
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(fds[0]);
      Prefs::Open(file);
      const std::string filler(300, static_cast<char>('a' + round));
      for (int i = Prefs::GetInt("counter") + 1;; ++i) {
        Prefs::SetInt("counter", i);
        Prefs::SetString("filler " + std::to_string(i % 50), filler);  // grows the journal
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(fds[1]);
    int last_reported = -1;
    int reported = 0;
    auto read_report = [&] {
      int value;
      size_t got = 0;
      while (got < sizeof value) {
        ssize_t n = read(fds[0], reinterpret_cast<char*>(&value) + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
      }
      last_reported = value;
      ++reported;
      return true;
    };
    while (reported < kill_after[round] && read_report()) {
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer died by itself";
    while (read_report()) {  // writes finished between the last read and the kill
    }
    close(fds[0]);
    ASSERT_GE(reported, kill_after[round]);
    ASSERT_GT(last_reported, expected_at_least);

    EXPECT_EQ(QuickCheck(file), "ok");
    Prefs::Open(file);
    EXPECT_EQ(Prefs::CurrentPath(), fs::absolute(file));
    int stored = Prefs::GetInt("counter");
    EXPECT_GE(stored, last_reported);
    EXPECT_LE(stored, last_reported + 1);  // at most the one write it had no time to report
    EXPECT_EQ(LogLines(), 0u) << log::Captured().front();
    expected_at_least = stored;
  }
}

// --- Bad storage -----------------------------------------------------------------

// Runs SQL on a file through a connection of its own.
void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(error, nullptr) << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

std::string RandomBytes(size_t n) {
  std::mt19937 rng(1234);
  std::string bytes(n, '\0');
  for (auto& b : bytes) b = static_cast<char>(rng());
  return bytes;
}

// A real store of a few pages whose table pages are then overwritten.
void WriteStoreWithCrushedPages(const fs::path& file) {
  Prefs::Open(file);
  for (int i = 0; i < 300; ++i) Prefs::SetString("key " + std::to_string(i), std::string(100, 'x'));
  Prefs::Close();
  std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 4u * 4096);
  for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
  WriteFile(file, bytes);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  const std::vector<DamageCase> cases = {
      {"random bytes", [](const fs::path& f) { WriteFile(f, RandomBytes(8192)); }},
      {"a short text file", [](const fs::path& f) { WriteFile(f, "moneys_save=100\n"); }},
      {"a long text file",
       [](const fs::path& f) {
         std::string text;
         for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + " of some notes\n";
         WriteFile(f, text);
       }},
      {"an SQLite header followed by junk",
       [](const fs::path& f) { WriteFile(f, std::string("SQLite format 3\0", 16) + RandomBytes(8176)); }},
      {"a store with crushed pages", WriteStoreWithCrushedPages},
      {"another program's database", [](const fs::path& f) { Exec(f, "CREATE TABLE prefs(name TEXT, data BLOB)"); }},
      {"prefs with an extra column",
       [](const fs::path& f) { Exec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, at INTEGER NOT NULL)"); }},
      {"prefs as a view", [](const fs::path& f) {
         Exec(f, "CREATE TABLE t(key TEXT PRIMARY KEY, value); CREATE VIEW prefs AS SELECT * FROM t");
       }},
      {"prefs with a trigger that drops every write",
       [](const fs::path& f) {
         Exec(f,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
              "INSERT INTO prefs VALUES('moneys_save', 9);"
              "CREATE TRIGGER drop_writes BEFORE UPDATE ON prefs BEGIN SELECT RAISE(IGNORE); END");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = File(std::string(c.name) + ".sqlite");
    c.make(file);
    const std::string original = ReadFile(file);
    log::StartCapture();

    Prefs::Open(file);

    ASSERT_EQ(LogLines(), 1u);
    EXPECT_NE(log::Captured()[0].find(file.string()), std::string::npos) << log::Captured()[0];
    EXPECT_EQ(Prefs::CurrentPath(), file);
    EXPECT_FALSE(Prefs::HasKey("key 1"));
    EXPECT_FALSE(Prefs::HasKey("moneys_save"));
    auto aside = FilesStartingWith(dir_, file.filename().string() + ".damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);

    Prefs::SetInt("moneys_save", 5);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("moneys_save"), 5);
    EXPECT_EQ(LogLines(), 1u);
    Prefs::Close();
    EXPECT_EQ(QuickCheck(file), "ok");
  }
}

// Journal files left beside a damaged file are not replayed onto the new
// store (SQLite drops a journal that does not fit its file, and whatever is
// left goes aside with the file). Damage twice within a second keeps both
// copies.
TEST_F(PrefsTest, DamagedFileLeavesNoJournalBehindAndCopiesDoNotCollide) {
  const fs::path file = File();
  const fs::path wal = file.string() + "-wal";
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE("damage #" + std::to_string(time));
    WriteFile(file, "not a database " + std::to_string(time));
    WriteFile(wal, RandomBytes(5000));
    WriteFile(file.string() + "-shm", RandomBytes(32768));
    log::StartCapture();
    Prefs::Open(file);
    EXPECT_EQ(LogLines(), 1u);
    EXPECT_FALSE(Prefs::HasKey("counter"));
    Prefs::SetInt("counter", time);
    EXPECT_EQ(Prefs::GetInt("counter"), time);
    Prefs::Close();
    EXPECT_FALSE(fs::exists(wal));
    EXPECT_EQ(QuickCheck(file), "ok");
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("counter"), time);
    Prefs::Close();
  }
  std::vector<std::string> contents;
  for (const auto& p : FilesStartingWith(dir_, "prefs.sqlite.damaged-"))
    if (!p.string().ends_with("-wal")) contents.push_back(ReadFile(p));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"not a database 1", "not a database 2"}));
}

// Takes away the right to write for the scope. Root writes anywhere, so a
// root test process drops to another user meanwhile.
class Unprivileged {
 public:
  Unprivileged() {
    if (geteuid() == 0) dropped_ = seteuid(65534) == 0;
  }
  ~Unprivileged() {
    if (dropped_) [[maybe_unused]] int ignored = seteuid(0);
  }

 private:
  bool dropped_ = false;
};

struct UnusableCase {
  const char* name;
  // Returns the file to open, after making its place unusable.
  std::function<fs::path(const fs::path& dir)> make;
  bool unprivileged = false;
};

TEST_F(PrefsTest, UnusablePlaceGivesAWorkingStoreInMemory) {
  const std::vector<UnusableCase> cases = {
      {"a folder that cannot be written",
       [](const fs::path& dir) {
         fs::create_directory(dir / "locked");
         fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
         fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::group_exec | fs::perms::others_exec);
         return dir / "locked" / "prefs.sqlite";
       },
       true},
      {"a folder that is missing", [](const fs::path& dir) { return dir / "missing" / "prefs.sqlite"; }},
      {"a folder that is a file",
       [](const fs::path& dir) {
         WriteFile(dir / "plain", "x");
         return dir / "plain" / "prefs.sqlite";
       }},
      {"a file that is a folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "folder.sqlite");
         return dir / "folder.sqlite";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = c.make(dir_);
    log::StartCapture();
    {
      std::optional<Unprivileged> user;
      if (c.unprivileged) {
        user.emplace();
        if (faccessat(AT_FDCWD, file.parent_path().c_str(), W_OK, AT_EACCESS) == 0) {
          user.reset();
          std::cout << "[ SKIPPED  ] " << c.name << ": this user may write there anyway\n";
          continue;
        }
      }
      Prefs::Open(file);
    }
    ASSERT_EQ(LogLines(), 1u);
    EXPECT_NE(log::Captured()[0].find(file.string()), std::string::npos) << log::Captured()[0];
    EXPECT_TRUE(Prefs::CurrentPath().empty());
    EXPECT_FALSE(fs::is_regular_file(file));

    Prefs::SetInt("moneys_save", 10);
    Prefs::SetFloat("language", 1.0f);
    Prefs::SetString("playername_save", "Ann");
    EXPECT_EQ(Prefs::GetInt("moneys_save"), 10);
    EXPECT_EQ(Prefs::GetFloat("language"), 1.0f);
    EXPECT_EQ(Prefs::GetString("playername_save"), "Ann");
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("moneys_save"));
    EXPECT_EQ(LogLines(), 1u);
    Prefs::Close();
  }
}

// Runs in a child process: the file size limit plays the full disk.
void FillTheDiskWhileWriting(const fs::path& file) {
  signal(SIGXFSZ, SIG_IGN);
  Prefs::Open(file);
  Prefs::SetInt("before", 7);
  const rlimit limit{128 * 1024, 128 * 1024};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
  const std::string big(10 * 1024, 'b');
  for (int i = 0; i < 60; ++i) Prefs::SetString("big " + std::to_string(i), big + std::to_string(i));
  int unreadable = 0;
  for (int i = 0; i < 60; ++i)
    if (Prefs::GetString("big " + std::to_string(i)) != big + std::to_string(i)) ++unreadable;
  std::fprintf(stderr, "log lines %zu, in memory %d, before %d, unreadable %d\n",
               log::Captured().size(), Prefs::CurrentPath().empty() ? 1 : 0,
               Prefs::GetInt("before"), unreadable);
  _exit(0);
}

// The disk fills up while the game runs: the store goes on in memory with
// everything it held, says so once, and every later write still reads back.
TEST_F(PrefsTest, WriteFailureWhileRunningContinuesInMemory) {
  EXPECT_EXIT(FillTheDiskWhileWriting(File()), ::testing::ExitedWithCode(0),
              "log lines 1, in memory 1, before 7, unreadable 0");
}

// --- Groups and faults while running ---------------------------------------------

// The value of `key` as SQL text (quote()), read from the file through a
// connection of its own; "absent" when there is no such row.
std::string ValueInFile(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value = "cannot read";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT quote(value) FROM prefs WHERE key = ?1", -1, &s, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      value = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                            : "absent";
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return value;
}

constexpr const char* kCarKeys[] = {"maincar_posX", "maincar_posY", "maincar_posZ", "maincar_rotY"};

// What the file holds for the car's keys, when they all agree.
std::string CarGroupInFile(const fs::path& file) {
  std::string first = ValueInFile(file, kCarKeys[0]);
  for (const char* key : kCarKeys)
    if (ValueInFile(file, key) != first) return "a mix";
  return first;
}

void WriteCarGroup(float value, int stop_after = 4) {
  Prefs::Group group;
  for (int i = 0; i < stop_after; ++i) Prefs::SetFloat(kCarKeys[i], value);
}

// A write of a group fails at each of its statements in turn (begin, four
// sets, commit): the file keeps the whole old group, the game goes on in
// memory reading the whole new one. A fault only after the group leaves the
// new group in the file.
TEST_F(PrefsTest, AFaultAtAnyStatementOfAGroupLeavesTheFileWithTheOldGroupOrTheNew) {
  for (int k = 0; k <= 6; ++k) {
    SCOPED_TRACE("fault after " + std::to_string(k) + " statements");
    const fs::path file = File("group " + std::to_string(k) + ".sqlite");
    Prefs::Open(file);
    WriteCarGroup(1.0f);
    Prefs::InjectFaultAfter(k);
    WriteCarGroup(2.0f);
    for (const char* key : kCarKeys) EXPECT_EQ(Prefs::GetFloat(key), 2.0f) << key;
    EXPECT_EQ(CarGroupInFile(file), k < 6 ? "1.0" : "2.0");
    EXPECT_EQ(Prefs::CurrentPath().empty(), k < 6);
    Prefs::InjectFaultAfter(-1);
    Prefs::Close();
  }
}

// A process killed between two keys of a group leaves the old group.
TEST_F(PrefsTest, AKillInsideAGroupLeavesTheOldGroup) {
  const fs::path file = File();
  Prefs::Open(file);
  WriteCarGroup(1.0f);
  Prefs::Close();  // no connection crosses the fork
  for (int written = 0; written <= 4; ++written) {
    SCOPED_TRACE(std::to_string(written) + " keys written");
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      Prefs::Open(file);
      Prefs::Group group;
      for (int i = 0; i < written; ++i) Prefs::SetFloat(kCarKeys[i], 2.0f);
      _exit(0);  // before the group ends
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(CarGroupInFile(file), "1.0");
  }
}

// Another process holds the write lock for longer than the busy timeout:
// the store goes on in memory, tries the file again RetrySeconds() later
// (a try while it is still locked changes nothing), and once the lock is
// gone writes everything kept in memory through to it. Each change of state
// is one log line.
TEST_F(PrefsTest, AFileLockedForAWhileGetsTheWritesMadeMeanwhileOnceFree) {
  Time::unscaledTime = 0;
  const fs::path file = File();
  Prefs::Open(file);
  Prefs::SetInt("moneys_save", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  Prefs::SetInt("moneys_save", 2);  // waits out the busy timeout
  EXPECT_TRUE(Prefs::CurrentPath().empty());
  EXPECT_EQ(Prefs::GetInt("moneys_save"), 2);
  EXPECT_EQ(LogLines(), 1u);
  Time::unscaledTime += Prefs::RetrySeconds();
  WriteCarGroup(3.0f);  // tried while still locked
  EXPECT_TRUE(Prefs::CurrentPath().empty());

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  Time::unscaledTime += Prefs::RetrySeconds() - 0.5;
  Prefs::SetInt("goldparts_save", 4);  // too soon for the next try
  EXPECT_TRUE(Prefs::CurrentPath().empty());
  EXPECT_EQ(ValueInFile(file, "moneys_save"), "1");
  EXPECT_EQ(LogLines(), 1u);

  Time::unscaledTime += 0.5;
  Prefs::SetString("playername_save", "Ann");
  EXPECT_EQ(Prefs::CurrentPath(), file);
  EXPECT_EQ(LogLines(), 2u);
  EXPECT_EQ(ValueInFile(file, "moneys_save"), "2");
  EXPECT_EQ(CarGroupInFile(file), "3.0");
  EXPECT_EQ(ValueInFile(file, "goldparts_save"), "4");
  EXPECT_EQ(ValueInFile(file, "playername_save"), "'Ann'");
  Prefs::SetInt("moneys_save", 5);
  EXPECT_EQ(ValueInFile(file, "moneys_save"), "5");
  for (const auto& line : log::Captured()) EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  Time::unscaledTime = 0;
}

// A REAL outside the float range (as another program or a damaged value
// may leave it) reads as an infinity, not as undefined behaviour; FindFloat
// tells a float from a value of another type.
TEST_F(PrefsTest, FloatsBeyondTheFloatRangeAndOtherTypesAsFloats) {
  const fs::path file = File();
  Prefs::Open(file);
  Prefs::Close();
  Exec(file,
       "INSERT INTO prefs VALUES('huge', 1e300), ('-huge', -1e300), ('text', '696.4'), "
       "('int', 696), ('blob', x'0102'), ('float', 2.5)");
  Prefs::Open(file);
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Prefs::GetFloat("huge"), inf);
  EXPECT_EQ(Prefs::GetFloat("-huge"), -inf);
  EXPECT_EQ(Prefs::FindFloat("huge"), inf);
  EXPECT_EQ(Prefs::FindFloat("float"), 2.5f);
  for (const char* key : {"text", "int", "blob", "absent"}) {
    EXPECT_EQ(Prefs::FindFloat(key), std::nullopt) << key;
    EXPECT_EQ(Prefs::GetFloat(key), 0.0f) << key;
  }
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(Prefs::FindFloat("nan").value_or(0.0f)));
}

// --- Where the file lives ------------------------------------------------------

struct PathCase {
  const char* name;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST_F(PrefsTest, DefaultPathFollowsTheDataFolderConvention) {
  const std::vector<PathCase> cases = {
      {"XDG_DATA_HOME set", "/data/me", "/home/me", "/data/me/zelvar/prefs.sqlite"},
      {"XDG_DATA_HOME unset", nullptr, "/home/me", "/home/me/.local/share/zelvar/prefs.sqlite"},
      {"XDG_DATA_HOME empty", "", "/home/me", "/home/me/.local/share/zelvar/prefs.sqlite"},
      {"XDG_DATA_HOME relative", "data", "/home/me", "/home/me/.local/share/zelvar/prefs.sqlite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Prefs::DefaultPath(), fs::path(c.expected));
  }
}

TEST_F(PrefsTest, OpenDefaultCreatesTheFolder) {
  Prefs::OpenDefault();
  EXPECT_EQ(Prefs::CurrentPath(), dir_ / "xdg" / "zelvar" / "prefs.sqlite");
  Prefs::SetInt("GameQuality", 2);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "xdg" / "zelvar" / "prefs.sqlite"));
  EXPECT_EQ(LogLines(), 0u);
}

TEST_F(PrefsTest, FirstUseOpensTheDefaultFile) {
  EXPECT_TRUE(Prefs::CurrentPath().empty());
  Prefs::SetInt("GameQuality", 2);
  EXPECT_EQ(Prefs::CurrentPath(), Prefs::DefaultPath());
  Prefs::Close();
  EXPECT_EQ(Prefs::GetInt("GameQuality"), 2);  // a get opens it too
  EXPECT_EQ(Prefs::CurrentPath(), Prefs::DefaultPath());
}

TEST_F(PrefsTest, DefaultFolderThatCannotBeMadeGivesAStoreInMemory) {
  WriteFile(dir_ / "plain", "x");
  ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "plain").c_str());
  Prefs::SetInt("GameQuality", 2);
  EXPECT_EQ(Prefs::GetInt("GameQuality"), 2);
  EXPECT_TRUE(Prefs::CurrentPath().empty());
  EXPECT_EQ(LogLines(), 1u);
}

TEST_F(PrefsTest, InMemoryStoreWorksAndKeepsNothing) {
  Prefs::OpenInMemory();
  EXPECT_TRUE(Prefs::CurrentPath().empty());
  Prefs::SetInt("a", 1);
  Prefs::SetFloat("b", 0.37f);
  Prefs::SetString("c", "c");
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_EQ(Prefs::GetFloat("b"), 0.37f);
  EXPECT_EQ(Prefs::GetString("c"), "c");
  Prefs::OpenInMemory();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_FALSE(fs::exists(Prefs::DefaultPath()));
  EXPECT_EQ(LogLines(), 0u);
}

TEST_F(PrefsTest, OpeningAnotherFileSwitchesStores) {
  Prefs::Open(File("one.sqlite"));
  Prefs::SetInt("which", 1);
  Prefs::Open(File("two.sqlite"));
  EXPECT_EQ(Prefs::CurrentPath(), File("two.sqlite"));
  EXPECT_FALSE(Prefs::HasKey("which"));
  Prefs::SetInt("which", 2);
  Prefs::Open(File("one.sqlite"));
  EXPECT_EQ(Prefs::GetInt("which"), 1);
}

}  // namespace
}  // namespace eng
