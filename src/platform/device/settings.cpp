/*
 * Holds the settings as plain global variables and a table that ties each name to its variable and
 * default text. Defaults and overrides go through the same Apply, which parses text by the
 * variable's type. Defaults are filled in during static initialisation and again on a class-values
 * reset; Set then changes one variable at a time.
 */
#include "platform/device/settings.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "platform/core/class_values.h"

namespace eng::settings {

std::string application_id, store_details_url, maker_games_url, privacy_policy_url, connection_check_url;
float connection_check_timeout;
std::string network_a_rewarded_unit_id, network_b_game_id, network_b_rewarded_placement;
bool network_b_test_mode;

namespace {

struct Entry {
  std::string_view name;
  // The pointer's type selects the parser in Apply, so a new setting of these types needs only its
  // variable and a row in the table.
  std::variant<std::string*, float*, bool*> value;
  std::string_view byDefault;
};

const Entry kEntries[] = {
    {"application_id", &application_id, "com.zelvargames.citydrive"},
    {"store_details_url", &store_details_url, "https://play.google.com/store/apps/details"},
    {"maker_games_url", &maker_games_url, "https://play.google.com/store/apps/developer?id=Zelvar+Games"},
    {"privacy_policy_url", &privacy_policy_url, "https://zelvargames.github.io/privacy-policy.html"},
    {"connection_check_url", &connection_check_url, "https://www.google.com/generate_204"},
    {"connection_check_timeout", &connection_check_timeout, "10"},
    {"network_a_rewarded_unit_id", &network_a_rewarded_unit_id, "zelvar-rewarded-video"},
    {"network_b_game_id", &network_b_game_id, "zelvar-city-drive"},
    {"network_b_rewarded_placement", &network_b_rewarded_placement, "Rewarded_Android"},
    {"network_b_test_mode", &network_b_test_mode, "true"},
};

bool Apply(const Entry& e, std::string_view text) {
  struct Visitor {
    std::string_view text;
    // Any text will do for a string, the empty one included; the comma expression assigns and then
    // returns true.
    bool operator()(std::string* s) const { return *s = text, true; }
    bool operator()(float* f) const {
      float v = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      // The number must fill the whole text and be finite and not negative: "10" gives 10, while
      // "10s", "-1", "inf" and empty text are refused. The variable is written only after these
      // checks, so a refused value leaves the old one.
      if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0) return false;
      return *f = v, true;
    }
    bool operator()(bool* b) const {
      if (text != "true" && text != "false") return false;
      return *b = text == "true", true;
    }
  };
  return std::visit(Visitor{text}, e.value);
}

void ResetToDefaults() {
  for (const Entry& e : kEntries) Apply(e, e.byDefault);
}

ClassValues::Registrar g_reset(ResetToDefaults);
// Must stay below the variables and kEntries: within one source file globals are initialised in
// order, and filling a string before its constructor has run would be undefined.
const bool g_defaults = (ResetToDefaults(), true);

}  // namespace

bool Set(std::string_view assignment, std::string& error) {
  // Only the first '=' splits, so "maker_games_url=a?b=c" sets "a?b=c" and addresses with a query
  // need no escaping.
  const auto eq = assignment.find('=');
  const std::string_view name = assignment.substr(0, eq);
  for (const Entry& e : kEntries) {
    // Without an '=' no row can match, so the loop runs out and the NAME=VALUE error below is
    // given.
    if (e.name != name || eq == std::string_view::npos) continue;
    if (Apply(e, assignment.substr(eq + 1))) return true;
    error = "setting " + std::string(name) + " cannot be '" + std::string(assignment.substr(eq + 1)) + "'";
    return false;
  }
  error = eq == std::string_view::npos ? "a setting is NAME=VALUE, not '" + std::string(assignment) + "'"
                                       : "no setting " + std::string(name) + " (there are " + Names() + ")";
  return false;
}

std::string Names() {
  std::string s;
  // The separator goes before each name but the first, so none trails at the end.
  for (const Entry& e : kEntries) s += (s.empty() ? "" : ", ") + std::string(e.name);
  return s;
}

}  // namespace eng::settings
