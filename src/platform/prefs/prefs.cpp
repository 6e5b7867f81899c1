#include "platform/prefs/prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/sqlite_memory_pool.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// One row per key. The value column has no declared type, so SQLite keeps
// each value in the storage class it was bound with: INTEGER for ints, REAL
// for floats, TEXT for strings. That storage class is the key's type.
// (SQLite stores a NaN REAL as NULL; NULL therefore reads as a NaN float.)
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

enum Statement { kGet, kSet, kDeleteAll, kBegin, kCommit, kRollback, kAll, kStatementCount };

constexpr std::array<const char*, kStatementCount> kStatementSql = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM prefs",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT key, value FROM prefs",
};

// How long a write waits for another process's lock before the store falls
// back to memory; a later try of the file waits only briefly, so that a file
// locked for long does not stall the game on every write.
constexpr int kBusyTimeoutMs = 2500;
constexpr int kRetryBusyTimeoutMs = 50;

// One write as the store replays it: a value for a key, or (no value) the
// removal of every key.
struct Pending {
  std::string key;
  std::variant<std::monostate, int, float, std::string> value;
};

struct Connection {
  sqlite3* db = nullptr;
  std::array<sqlite3_stmt*, kStatementCount> statements{};

  void Reset() {
    for (auto*& s : statements) {
      sqlite3_finalize(s);
      s = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }
};

struct Store {
  // True from an Open* until Close; `connection.db` may still be null then if
  // even an in-memory database could not be made (every call is a no-op).
  bool opened = false;
  Connection connection;
  fs::path path;      // empty for an in-memory store
  fs::path retry;     // the file an in-memory store fell back from
  double retryAt = 0;  // engine time of its next try
  int groupDepth = 0;
  bool inTransaction = false;   // the outermost group's BEGIN is on `connection`
  std::vector<Pending> group;  // the open group's writes, replayed after a fallback
  int faultIn = -1;            // write statements until an injected fault

  ~Store() { connection.Reset(); }
};

// Made on first use, so that a call from any static initialiser finds it.
Store& TheStore() {
  static Store store;
  return store;
}

struct OpenFailure {
  bool damaged = false;  // the file is there but is not a usable store
  std::string what;
};

std::string Describe(sqlite3* db, int rc) {
  std::string what = db && sqlite3_extended_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (db) {
    if (int err = sqlite3_system_errno(db); err != 0) {
      what += ": ";
      what += std::strerror(err);
    }
  }
  return what;
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that returns at most one text row; `row` gets that text.
int Query(sqlite3* db, const char* sql, std::string* row) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (row) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      *row = text ? reinterpret_cast<const char*>(text) : "";
    }
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

// Whether the file holds anything but what this store makes: a trigger or a
// view (either can change what a write does; with them writes may silently
// vanish), or a "prefs" that is not a table of the two columns "key" (the
// primary key) and "value".
bool HoldsForeignSchema(sqlite3* db) {
  std::string found;
  if (Query(db, "SELECT 1 FROM sqlite_schema WHERE type IN ('trigger', 'view') "
                "OR (name = 'prefs' AND type <> 'table')",
            &found) != SQLITE_OK || !found.empty())
    return true;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &s, nullptr) != SQLITE_OK)
    return true;
  int columns = 0;
  bool keyed = false, valued = false;
  while (sqlite3_step(s) == SQLITE_ROW) {
    ++columns;
    const unsigned char* text = sqlite3_column_text(s, 0);
    std::string_view name = text ? reinterpret_cast<const char*>(text) : "";
    keyed |= name == "key" && sqlite3_column_int(s, 1) == 1;
    valued |= name == "value" && sqlite3_column_int(s, 1) == 0;
  }
  sqlite3_finalize(s);
  return columns != 0 && !(columns == 2 && keyed && valued);
}

int PrepareStatements(Connection& c) {
  for (int i = 0; i < kStatementCount; ++i) {
    int rc = sqlite3_prepare_v3(c.db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                &c.statements[i], nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

// Opens `name` (a file path, or ":memory:") as a ready store in `out`.
std::optional<OpenFailure> Connect(const std::string& name, bool in_memory, Connection& out,
                                   int busy_ms = kBusyTimeoutMs) {
  prefs_detail::UseSqliteMemoryPool();
  Connection c;
  int rc = sqlite3_open_v2(
      name.c_str(), &c.db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      nullptr);
  auto fail = [&](int code, bool damaged) {
    OpenFailure f{damaged || IsDamage(code), Describe(c.db, code)};
    c.Reset();
    return f;
  };
  if (rc != SQLITE_OK) return fail(rc, false);
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, busy_ms);

  if (!in_memory) {
    // Look at what is there before changing anything, so that a file that
    // is not ours is moved aside as it was. The file is small (a few pages),
    // so a full structure check is cheap and catches damage now rather than
    // at some later read.
    std::string verdict;
    if ((rc = Query(c.db, "PRAGMA quick_check", &verdict)) != SQLITE_OK) return fail(rc, false);
    if (verdict != "ok") {
      OpenFailure f{true, "damaged database: " + verdict};
      c.Reset();
      return f;
    }
    std::string has_table;
    rc = Query(c.db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
               &has_table);
    if (rc != SQLITE_OK) return fail(rc, false);
    // A schema of another shape is somebody else's: the file counts as
    // damaged.
    if (HoldsForeignSchema(c.db)) {
      OpenFailure f{true, "\"prefs\" is not a plain table of keys and values"};
      c.Reset();
      return f;
    }
    if (!has_table.empty() && (rc = PrepareStatements(c)) != SQLITE_OK)
      return fail(rc, (rc & 0xff) == SQLITE_ERROR);

    // WAL with synchronous NORMAL: a commit is one append to the journal
    // with no fsync, and it survives a crash of the process; a power loss
    // can at worst lose the last commits, never corrupt the file.
    if ((rc = Query(c.db, "PRAGMA journal_mode=WAL", nullptr)) != SQLITE_OK) return fail(rc, false);
    if ((rc = Query(c.db, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc, false);
  }
  if (!c.statements[0]) {
    if ((rc = Query(c.db, kSchema, nullptr)) != SQLITE_OK) return fail(rc, false);
    if ((rc = PrepareStatements(c)) != SQLITE_OK) return fail(rc, false);
  }

  out = std::exchange(c, Connection{});
  return std::nullopt;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames a damaged store (and the journal files that belong to it, which
// must not be replayed onto the new store) to "<file>.damaged-<time>".
// Returns the new name, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".damaged-" + Timestamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
    aside = base + "-" + std::to_string(n);

  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-journal"}) {
    fs::path journal = file.string() + suffix;
    if (!fs::exists(journal, ec)) continue;
    fs::rename(journal, aside.string() + suffix, ec);
    if (ec && !fs::remove(journal, ec)) {
      error = "cannot move " + journal.string() + " aside: " + ec.message();
      return {};
    }
  }
  fs::remove(file.string() + "-shm", ec);  // an index into the journal; rebuilt on open
  return aside;
}

void CloseStore() {
  Store& s = TheStore();
  s.connection.Reset();
  s.path.clear();
  s.retry.clear();
  s.inTransaction = false;
  s.group.clear();
  s.opened = false;
}

// Ends up with an open store either way (unless even memory fails).
void OpenMemoryStore() {
  CloseStore();
  TheStore().opened = true;
  Connect(":memory:", true, TheStore().connection);
}

bool EnsureOpen() {
  if (!TheStore().opened) Prefs::OpenDefault();
  return TheStore().connection.db != nullptr;
}

// Steps a write statement; an injected fault fails it once as a disk would.
int StepWrite(sqlite3_stmt* s) {
  Store& store = TheStore();
  if (store.faultIn == 0) {
    store.faultIn = -1;
    return SQLITE_IOERR_WRITE;
  }
  if (store.faultIn > 0) --store.faultIn;
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Run(Statement statement) { return StepWrite(TheStore().connection.statements[statement]); }

// Binding text: a null data pointer would bind SQL NULL, so empty views
// bind an empty string instead.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* s, const Pending& w) {
  return std::visit(
      [s](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) return sqlite3_bind_int(s, 2, v);
        if constexpr (std::is_same_v<T, float>) {
          if (std::isnan(v)) return sqlite3_bind_null(s, 2);  // what SQLite would store anyway
          return sqlite3_bind_double(s, 2, static_cast<double>(v));
        }
        if constexpr (std::is_same_v<T, std::string>) return BindText(s, 2, v);
        return SQLITE_MISUSE;
      },
      w.value);
}

constexpr int kDropped = -1;

// Applies one write to the open connection: SQLITE_OK, the failure, or
// kDropped for a key or value too big for SQLite to store anywhere.
int Apply(const Pending& w) {
  if (std::holds_alternative<std::monostate>(w.value)) return Run(kDeleteAll);
  sqlite3_stmt* s = TheStore().connection.statements[kSet];
  if (BindText(s, 1, w.key) != SQLITE_OK || BindValue(s, w) != SQLITE_OK) {
    sqlite3_clear_bindings(s);
    return kDropped;
  }
  return StepWrite(s);
}

// Makes `to` hold exactly what `from` holds, in one transaction.
bool CopyRows(Connection& from, Connection& to) {
  sqlite3_stmt* rows = from.statements[kAll];
  Connection& live = TheStore().connection;
  std::swap(live, to);  // the write statements run on the store's connection
  bool ok = Run(kBegin) == SQLITE_OK && Run(kDeleteAll) == SQLITE_OK;
  sqlite3_stmt* set = live.statements[kSet];
  while (ok && sqlite3_step(rows) == SQLITE_ROW) {
    ok = sqlite3_bind_value(set, 1, sqlite3_column_value(rows, 0)) == SQLITE_OK &&
         sqlite3_bind_value(set, 2, sqlite3_column_value(rows, 1)) == SQLITE_OK && StepWrite(set) == SQLITE_OK;
  }
  sqlite3_reset(rows);
  sqlite3_clear_bindings(set);
  ok = ok && Run(kCommit) == SQLITE_OK;
  if (!ok) Run(kRollback);
  std::swap(live, to);
  return ok;
}

// A store that fell back to memory tries its file again, at most once every
// RetrySeconds(): when the file opens and takes the memory copy, the store
// goes on with the file.
void TryFileAgain() {
  Store& s = TheStore();
  if (s.retry.empty() || s.groupDepth > 0 || Time::unscaledTime < s.retryAt) return;
  s.retryAt = Time::unscaledTime + Prefs::RetrySeconds();
  Connection file;
  if (Connect(s.retry.string(), false, file, kRetryBusyTimeoutMs)) return;
  if (!CopyRows(s.connection, file)) {
    file.Reset();
    return;
  }
  sqlite3_busy_timeout(file.db, kBusyTimeoutMs);
  s.connection.Reset();
  s.connection = std::exchange(file, Connection{});
  s.path = std::exchange(s.retry, fs::path());
  Log("prefs: " + s.path.string() + " works again; the values kept in memory meanwhile are written to it");
}

// A read or write of the file failed while the game runs (locked for too
// long, disk full, I/O error, the file taken away). The game goes on with an
// in-memory copy of what the file held, so that what it writes stays
// readable, and the file is tried again later. An open group is rolled back
// in the file and replayed on the copy, so the file keeps none of it.
// Returns whether the operation should be tried again on that copy.
bool FallBackToMemory(int rc) {
  Store& store = TheStore();
  if (store.path.empty()) return false;  // already in memory: nothing better to do
  std::string what = Describe(store.connection.db, rc);
  fs::path file = store.path;
  if (store.inTransaction) sqlite3_exec(store.connection.db, "ROLLBACK", nullptr, nullptr, nullptr);

  Connection memory;
  bool copied = !Connect(":memory:", true, memory);
  if (copied) {
    // Copy what can still be read; a failed copy leaves an empty store.
    for (auto*& s : memory.statements) {
      sqlite3_finalize(s);
      s = nullptr;
    }
    copied = false;
    if (sqlite3_backup* b = sqlite3_backup_init(memory.db, "main", store.connection.db, "main")) {
      copied = sqlite3_backup_step(b, -1) == SQLITE_DONE;
      copied = sqlite3_backup_finish(b) == SQLITE_OK && copied;
    }
    if (!copied || PrepareStatements(memory) != SQLITE_OK) {
      copied = false;
      memory.Reset();
      Connect(":memory:", true, memory);
    }
  }
  const bool inTransaction = store.inTransaction;
  std::vector<Pending> group = std::move(store.group);
  CloseStore();
  store.opened = true;
  store.group = std::move(group);
  store.connection = std::exchange(memory, Connection{});
  store.retry = file;
  store.retryAt = Time::unscaledTime + Prefs::RetrySeconds();
  Log("prefs: using " + file.string() + " failed (" + what + "); " +
      (copied ? "the values so far" : "an empty store") +
      " stay in memory, and the file is tried again every " +
      std::to_string(static_cast<int>(Prefs::RetrySeconds())) + " s");
  if (!store.connection.db) return false;
  if (inTransaction) {
    store.inTransaction = Run(kBegin) == SQLITE_OK;
    for (const Pending& w : store.group) Apply(w);
  }
  return true;
}

void Write(Pending w) {
  if (!EnsureOpen()) return;
  Store& s = TheStore();
  TryFileAgain();
  const bool grouped = s.inTransaction;
  int rc = Apply(w);
  if (rc == kDropped) return;
  if (grouped) s.group.push_back(std::move(w));
  if (rc == SQLITE_OK || !FallBackToMemory(rc)) return;
  if (!grouped) Apply(w);  // a group is replayed by the fallback, this write included
}

// Calls `read(statement)` with the key's row, or returns `absent`.
template <typename T, typename Read>
T Lookup(std::string_view key, T absent, Read read) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!EnsureOpen()) return absent;
    sqlite3_stmt* s = TheStore().connection.statements[kGet];
    if (BindText(s, 1, key) != SQLITE_OK) return absent;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      T value = read(s);
      sqlite3_reset(s);
      return value;
    }
    sqlite3_reset(s);
    if (rc == SQLITE_DONE || !FallBackToMemory(rc)) return absent;
  }
  return absent;
}

// A stored REAL as a float; beyond the float range it is an infinity (a
// plain conversion would be undefined there).
float ToFloat(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return std::numeric_limits<float>::infinity();
  if (v < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

std::optional<float> FloatOf(sqlite3_stmt* s) {
  switch (sqlite3_column_type(s, 0)) {
    case SQLITE_FLOAT:
      return ToFloat(sqlite3_column_double(s, 0));
    case SQLITE_NULL:
      return std::numeric_limits<float>::quiet_NaN();
    default:
      return std::nullopt;
  }
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

bool Prefs::HasKey(std::string_view key) {
  return Lookup(key, false, [](sqlite3_stmt*) { return true; });
}

int Prefs::GetInt(std::string_view key) {
  return Lookup(key, 0, [](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return 0;
    sqlite3_int64 v = sqlite3_column_int64(s, 0);
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
  });
}

float Prefs::GetFloat(std::string_view key) {
  return Lookup(key, 0.0f, [](sqlite3_stmt* s) { return FloatOf(s).value_or(0.0f); });
}

std::optional<float> Prefs::FindFloat(std::string_view key) {
  return Lookup(key, std::optional<float>(), FloatOf);
}

std::string Prefs::GetString(std::string_view key) {
  return Lookup(key, std::string(), [](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return std::string();
    const unsigned char* text = sqlite3_column_text(s, 0);
    int size = sqlite3_column_bytes(s, 0);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                : std::string();
  });
}

void Prefs::SetInt(std::string_view key, int value) { Write({std::string(key), value}); }
void Prefs::SetFloat(std::string_view key, float value) { Write({std::string(key), value}); }
void Prefs::SetString(std::string_view key, std::string_view value) {
  Write({std::string(key), std::string(value)});
}
void Prefs::DeleteAll() { Write({}); }

Prefs::Group::Group() {
  Store& s = TheStore();
  if (s.groupDepth == 0 && EnsureOpen()) {
    TryFileAgain();
    s.group.clear();
    int rc = Run(kBegin);
    s.inTransaction = rc == SQLITE_OK;
    if (rc != SQLITE_OK && FallBackToMemory(rc)) s.inTransaction = Run(kBegin) == SQLITE_OK;
  }
  ++s.groupDepth;
}

Prefs::Group::~Group() {
  Store& s = TheStore();
  if (--s.groupDepth > 0 || !s.inTransaction) return;
  int rc = Run(kCommit);
  if (rc != SQLITE_OK && FallBackToMemory(rc)) Run(kCommit);  // the group was replayed on the copy
  s.inTransaction = false;
  s.group.clear();
}

void Prefs::InjectFaultAfter(int statements) { TheStore().faultIn = statements; }

void Prefs::Open(const fs::path& file) {
  CloseStore();
  std::error_code ec;
  fs::path path = fs::absolute(file, ec);
  if (ec) path = file;

  std::optional<OpenFailure> failure = Connect(path.string(), false, TheStore().connection);
  if (!failure) {
    TheStore().opened = true;
    TheStore().path = path;
    return;
  }

  std::string line;
  if (failure->damaged) {
    std::string error;
    fs::path aside = MoveAside(path, error);
    if (!aside.empty()) {
      std::optional<OpenFailure> again = Connect(path.string(), false, TheStore().connection);
      if (!again) {
        TheStore().opened = true;
        TheStore().path = path;
        Log("prefs: " + path.string() + " was damaged (" + failure->what + "); moved it to " +
            aside.string() + " and started an empty store");
        return;
      }
      line = "prefs: " + path.string() + " was damaged (" + failure->what + "); moved it to " +
             aside.string() + " but cannot make a new store there (" + again->what + ")";
    } else {
      line = "prefs: " + path.string() + " is damaged (" + failure->what +
             ") and cannot be moved aside (" + error + ")";
    }
  } else {
    line = "prefs: cannot open " + path.string() + " (" + failure->what + ")";
  }
  OpenMemoryStore();
  Log(line + "; preferences stay in memory for this session");
}

void Prefs::OpenDefault() {
  fs::path path = DefaultPath();
  if (path.empty()) {
    OpenMemoryStore();
    Log("prefs: no home folder to keep preferences in; they stay in memory for this session");
    return;
  }
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    OpenMemoryStore();
    Log("prefs: cannot create " + path.parent_path().string() + " (" + ec.message() +
        "); preferences stay in memory for this session");
    return;
  }
  Open(path);
}

void Prefs::OpenInMemory() { OpenMemoryStore(); }

void Prefs::Close() { CloseStore(); }

fs::path Prefs::DefaultPath() {
  fs::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    data = xdg;
  } else if (fs::path home = HomeFolder(); !home.empty()) {
    data = home / ".local" / "share";
  } else {
    return {};
  }
  return data / "zelvar" / "prefs.sqlite";
}

fs::path Prefs::CurrentPath() { return TheStore().path; }

}  // namespace eng
