// The sale points: the buy label and its price, buying, the seller's bubble,
// the removal once the camera has gone, and the bubble's texts.
#include "houses_fixture.h"

namespace {

using game::Garage_controller;
using game::house_sale;

// The sale point stands at the origin, so camera positions in these tests read directly as offsets
// from it.
constexpr eng::Vector3 kAt{0, 0, 0};

// Each price is tried one below and exactly at it, for example 6999 and 7000 for house 2, which
// fixes the comparison as "at least". The 99999 case shows that the label names the price and not
// the player's balance.
TEST_F(HousesTest, TheBuyLabelShowsThePriceFromExactlyThePriceOn) {
  struct Case {
    int house;
    float language;
    int money;
    const char* label;
  };
  const Case cases[] = {
      {1, 0, 9999, "Not enough money"},    {1, 0, 10000, "Buy for 10,000"},
      {1, 1, 9999, "Не хватает денег"},    {1, 1, 10000, "Купить за 10,000"},
      {2, 0, 6999, "Not enough money"},    {2, 0, 7000, "Buy for 7,000"},
      {2, 1, 6999, "Не хватает денег"},    {2, 1, 7000, "Купить за 7,000"},
      {3, 0, 3999, "Not enough money"},    {3, 0, 4000, "Buy for 4,000"},
      {3, 1, 3999, "Не хватает денег"},    {3, 1, 99999, "Купить за 4,000"},
      {1, 0.5f, 10000, "Buy for 10,000"},  // a language other than 1 is English
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "house " << c.house << " language " << c.language << " money " << c.money);
    eng::Prefs::DeleteAll();
    Store(c.language, 1, "Ann");
    Garage();
    Camera({0, 2, -5});
    house_sale& sale = SalePoint(c.house, kAt, OwnedHouses());
    eng::Rigidbody& player = Player();
    Frames(1);
    // The balance is set after the first frame, so the label must follow the money held when the
    // player arrives, not an amount read at start.
    Garage_controller::moneys = c.money;
    EXPECT_FALSE(Shown(sale.UI_game_buttonBuyHouse)) << "hidden until the player stands in the area";
    MoveTo(player, kAt);
    EXPECT_TRUE(Shown(sale.UI_game_buttonBuyHouse));
    EXPECT_EQ(sale.UI_game_buttonBuyHouse_text->text(), c.label);
    // The trigger box is 4 m wide and reaches 2 m to each side, so -10 is well outside it.
    MoveTo(player, {-10, 0, 0});
    EXPECT_FALSE(Shown(sale.UI_game_buttonBuyHouse)) << "hidden when the player leaves";
    Restart();
  }
}

// The prompt number is the house number plus 2, and the balance equals the price, so the purchase
// must leave exactly 0.
TEST_F(HousesTest, BuyingAtThePriceLeavesNothingStoresTheHouseAndStartsItsIncome) {
  struct Case {
    int house, price, prompt;
    const char* key;
    bool Garage_controller::*flag;
  };
  const Case cases[] = {
      {1, 10000, 3, "purchased_house1_save", &Garage_controller::add_money_forPurchaseHouse1},
      {2, 7000, 4, "purchased_house2_save", &Garage_controller::add_money_forPurchaseHouse2},
      {3, 4000, 5, "purchased_house3_save", &Garage_controller::add_money_forPurchaseHouse3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.house);
    eng::Prefs::DeleteAll();
    Store(0, 2, "Zoe");
    game::Garage_controller& garage = Garage();
    Camera({0, 2, -5});
    const Owned owned = OwnedHouses();
    house_sale& sale = SalePoint(c.house, kAt, owned);
    eng::Rigidbody& player = Player();
    Frames(1);
    Garage_controller::moneys = c.price;
    MoveTo(player, kAt);

    // The handler is called directly and no frame runs before the checks that follow, so they see
    // what the purchase itself did, before the garage reacts to the flag.
    sale.ButtonBuyHouse();
    EXPECT_EQ(Garage_controller::moneys, 0);
    EXPECT_EQ(eng::Prefs::GetInt(keys::moneys_save), 0);
    EXPECT_TRUE(eng::Prefs::HasKey(c.key));
    EXPECT_TRUE(garage.*c.flag) << "the income starts on the garage's next frame";
    // Only the owned version at index house - 1 may appear; for house 2 that is index 1.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(owned.house[n]->activeSelf(), n == c.house - 1);
    // Stages 1 to 3 are the pitches of the houses and 4 is the thanks, as in house_sale::Dialog.
    EXPECT_EQ(sale.dialog_stage, 4);
    EXPECT_EQ(sale.text_dialog->text(), "Great deal, here are your keys. Good by Zoe!");
    EXPECT_TRUE(Played(*sale.GetComponent<eng::AudioSource>(), sale.buy_house));
    EXPECT_FALSE(Shown(sale.mission_round));
    EXPECT_FALSE(Shown(sale.UI_game_buttonBuyHouse));
    EXPECT_TRUE(game::UIGame_promt::prompt_active && game::UIGame_promt::prompt_stopactive);
    EXPECT_EQ(game::UIGame_promt::prompt_nomber, c.prompt);

    Seconds(2);
    // The flag is a one-time request: buying raises it and the garage lowers it once the income
    // has started. The balance was 0 after the purchase, so any money now is income.
    EXPECT_FALSE(garage.*c.flag);
    EXPECT_GT(Garage_controller::moneys, 0) << "the house pays";
    // Half a metre from the centre is still inside the box, so the button stays hidden although
    // the player moves about within the area.
    MoveTo(player, {0.5f, 0, 0.5f}, 10);
    EXPECT_FALSE(Shown(sale.UI_game_buttonBuyHouse)) << "the area no longer reacts";
    Restart();
  }
}

TEST_F(HousesTest, OneBelowThePriceOnlyClicksAndASecondPressChargesNothing) {
  Store(0, 1, "Ann");
  game::Garage_controller& garage = Garage();
  Camera({0, 2, -5});
  house_sale& sale = SalePoint(1, kAt, OwnedHouses());
  Frames(1);
  auto& audio = *sale.GetComponent<eng::AudioSource>();

  Garage_controller::moneys = 9999;
  sale.ButtonBuyHouse();
  EXPECT_TRUE(Played(audio, sale.click));
  EXPECT_EQ(Garage_controller::moneys, 9999);
  // The missing key shows that a refused purchase does not even store the unchanged balance.
  EXPECT_FALSE(eng::Prefs::HasKey(keys::moneys_save));
  EXPECT_FALSE(eng::Prefs::HasKey(keys::purchased_house1_save));
  EXPECT_FALSE(garage.add_money_forPurchaseHouse1);
  EXPECT_EQ(sale.dialog_stage, 1);
  EXPECT_FALSE(game::UIGame_promt::prompt_active);

  // A click and the key in one frame.
  Garage_controller::moneys = 25000;
  // 25000 would pay for the house twice. One charge leaves 15000, a second would leave 5000. No
  // frame runs between the presses, so the point has to refuse the second one by itself.
  sale.ButtonBuyHouse();
  // The first press raised this flag. Lowering it by hand makes it visible if the second press
  // raises it again.
  garage.add_money_forPurchaseHouse1 = false;
  sale.ButtonBuyHouse();
  EXPECT_EQ(Garage_controller::moneys, 15000);
  EXPECT_FALSE(garage.add_money_forPurchaseHouse1) << "no second income";
}

TEST_F(HousesTest, IncomeArrivingWhileStandingThereTurnsTheLabelToThePrice) {
  Store(0, 1, "Ann");
  game::Garage_controller& garage = Garage();
  Camera({0, 2, -5});
  house_sale& sale = SalePoint(3, kAt, OwnedHouses());
  eng::Rigidbody& player = Player();
  Frames(1);
  Garage_controller::moneys = 3999;
  garage.add_money_forPurchaseHouse2 = true;  // 1 money every second
  MoveTo(player, kAt);
  EXPECT_EQ(sale.UI_game_buttonBuyHouse_text->text(), "Not enough money");
  // The wait is long enough for one payment and too short for two, so 3999 becomes exactly 4000.
  // The player has not moved, so the label must be refreshed while he stands there.
  Seconds(1.1);
  EXPECT_EQ(Garage_controller::moneys, 4000);
  EXPECT_EQ(sale.UI_game_buttonBuyHouse_text->text(), "Buy for 4,000");
}

TEST_F(HousesTest, TheBubbleShowsUnder20MetresAndABoughtPointGoesOnceTheCameraIsPast40) {
  Store(0, 1, "Ann");
  Garage();
  // The camera is level with the sale point and straight ahead of it, so its z value is the
  // distance: 19.9 shows the bubble and exactly 20 hides it.
  eng::GameObject& camera = Camera({0, 0, 19.9f});
  house_sale& sale = SalePoint(2, kAt, OwnedHouses());
  eng::Ref<eng::GameObject> button = sale.UI_game_buttonBuyHouse;
  Seconds(0.55);
  EXPECT_TRUE(Shown(sale.UI_dealer_dialog));
  camera.transform().SetPosition({0, 0, 20});
  Seconds(0.5);
  EXPECT_FALSE(Shown(sale.UI_dealer_dialog));

  Garage_controller::moneys = 7000;
  // No player body exists in this test; the purchase depends on the money and not on someone
  // standing in the area.
  sale.ButtonBuyHouse();
  // The plain reference sale cannot tell when the component is destroyed, whereas this Ref turns
  // empty, which the last checks rely on.
  eng::Ref<house_sale> ref = &sale;
  camera.transform().SetPosition({0, 0, 39.9f});
  Seconds(6);
  // The test has to stop here if the point is gone, because the next line reads through ref.
  ASSERT_TRUE(ref) << "the thanks stay while the player is near";
  EXPECT_EQ(ref->text_dialog->text(), "Great deal, here are your keys. Good by Ann!");
  camera.transform().SetPosition({0, 0, 40.1f});
  Seconds(2.5);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(button);
}

TEST_F(HousesTest, AHouseBoughtBeforeRemovesItsSalePointOnTheFirstFrame) {
  // The purchase is stored before the point is created. There is no agent in this test, so the
  // sale point has to find the key and remove itself.
  eng::Prefs::SetInt(keys::purchased_house2_save, 1);
  Garage();
  Camera({0, 2, -5});
  eng::Ref<house_sale> sale = &SalePoint(2, kAt, OwnedHouses());
  eng::Ref<eng::GameObject> button = sale->UI_game_buttonBuyHouse;
  Frames(1);
  EXPECT_FALSE(sale);
  EXPECT_FALSE(button);
}

// Dialog is called without a sale point, so its text depends on its three arguments alone. An
// empty name leaves its surrounding characters in place, as in "see you !", and the English texts
// write 7000 and 4000 without the comma that the Russian ones have.
TEST_F(HousesTest, TheBubbleGreetsByNameAndPitchesItsHouseThenThanks) {
  struct Case {
    int stage;
    bool russian;
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {1, false, "Ann",
       "I'm glad to see you Ann! Do you prefer country life? This excellent two-floor house sells for only 10,000. "
       "Every minute you are in the game, it will bring you 100 money."},
      {1, true, "Ann",
       "Рад тебя видеть Ann! Предпочитаешь загородную жизнь? Этот отличиный двухэтажный дом продается всего лишь за "
       "10,000. Каждую минуту пока ты в игре он будет приносить тебе 100 денег."},
      {2, false, "",
       "I'm glad to see you ! City center and excellent transport accessibility. This apartment is being sold for "
       "7000. Every minute you are in the game, it will bring you 60 money."},
      {2, true, "Ann",
       "Рад тебя видеть Ann! Центр города и отличная транспортная доступность. Эта квартира продается за 7,000. "
       "Каждую минуту пока ты в игре она будет приносить тебе 60 денег."},
      {3, false, "Ann",
       "I'm glad to see you Ann! Hmm, this is for not rich people, a dorm room for 4000. Every minute you are in the "
       "game, it will bring you 40 money."},
      {3, true, "",
       "Рад тебя видеть ! Хм, вариант для не слишком богатых людей мягко говоря, комната в общежитии за 4,000. Каждую "
       "минуту пока ты в игре она будет приносить тебе 40 денег."},
      {4, false, "", "Great deal, here are your keys. Good by !"},
      {4, true, "Зоя", "Отличная сделка, вот ваши ключи. До встречи Зоя!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(house_sale::Dialog(c.stage, c.russian, c.name), c.text);
  }
  // The sale point writes its own pitch at start, in the stored language.
  Store(1, 2, "Зоя");
  Garage();
  house_sale& sale = SalePoint(3, kAt, OwnedHouses());
  Frames(1);
  // The fixture leaves this label empty, so the text comes from the point itself. The table above
  // already pins the wording for house 3, so this checks that the right house, language and name
  // are passed.
  EXPECT_EQ(sale.text_dialog->text(), house_sale::Dialog(3, true, "Зоя"));
  EXPECT_EQ(sale.player_name, "Зоя");
  EXPECT_EQ(sale.sex_charact, 2);
}

}  // namespace
