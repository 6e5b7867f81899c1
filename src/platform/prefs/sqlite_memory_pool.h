#pragma once
// SQLite's memory from the engine's block pool: once the first saves have
// run, a save allocates nothing (the world controller saves every few
// seconds, in the middle of play).
namespace eng::prefs_detail {

// Hands SQLite the pool; call before SQLite opens its first database. Later
// calls, or a call once SQLite has started, leave things as they are.
void UseSqliteMemoryPool();

}  // namespace eng::prefs_detail
