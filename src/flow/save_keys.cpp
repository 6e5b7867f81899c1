/*
 * Reads and writes preference values through typed keys, applying a key's own fallback when
 * nothing is stored.
 */
#include "flow/save_keys.h"

#include "platform/prefs/prefs.h"

namespace keys {

std::string check_get_secretpack_(int pack) {
  return "check_get_secretpack_" + std::to_string(pack);
}

// HasKey decides, not the value: a stored my_color_save of 0 reads as 0, not as the fallback 2.
int Read(const Key<int>& key) {
  return eng::Prefs::HasKey(key) ? eng::Prefs::GetInt(key) : key.fallback;
}
float Read(const Key<float>& key) {
  return eng::Prefs::HasKey(key) ? eng::Prefs::GetFloat(key) : key.fallback;
}
std::string Read(const Key<std::string_view>& key) {
  return eng::Prefs::HasKey(key) ? eng::Prefs::GetString(key) : std::string(key.fallback);
}
bool Has(const Flag& key) { return eng::Prefs::HasKey(key); }
void Raise(const Flag& key) { eng::Prefs::SetInt(key, 1); }

}  // namespace keys
