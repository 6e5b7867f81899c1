// Tips about this game shown on the start menu, one page at a time.
#include "content/start_menu/start_menu_parts.h"

namespace content::start_menu {

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// while the program runs. Both languages are paired by index: add, remove or move a page here and
// in RussianAdvices together.
const std::vector<std::string>& EnglishAdvices() {
  static const std::vector<std::string> pages = {
      "Lost your car? The car finder at the top left brings it to the nearest road.",
      "Buy a house and it pays you money every minute, even while you drive.",
      "Car parts lie hidden around the city: each one unlocks new tuning in the garage.",
      "Collect all 20 secret packs to unlock the nitro boost.",
      "Upgrade the engine in the garage for more power and a higher top speed.",
      "Hold the hand brake in a turn to slide the car around the corner.",
      "Mind the water: drive into the sea and the city starts again from your last saved place.",
  };
  return pages;
}

// Kept in the same order as the English list: index 3, for example, is the tip about the 20 secret
// packs in both. A page missing from one list would shift every later pair.
const std::vector<std::string>& RussianAdvices() {
  static const std::vector<std::string> pages = {
      "Потерял машину? Поиск машины слева вверху пригонит её к ближайшей дороге.",
      "Купи дом, и он будет приносить деньги каждую минуту, даже пока ты за рулём.",
      "По городу спрятаны детали машин: каждая открывает новый тюнинг в гараже.",
      "Собери все 20 секретных пакетов, чтобы открыть нитро.",
      "Улучшай двигатель в гараже: больше мощности и выше максимальная скорость.",
      "Держи ручник в повороте, чтобы пройти его в заносе.",
      "Осторожно с водой: заедешь в море, и город начнётся снова с последнего сохранённого места.",
  };
  return pages;
}

}  // namespace content::start_menu
