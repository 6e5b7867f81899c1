// The house agent: restoring the houses bought before, his greeting and
// answer button by character and language, the plaques, answering, his
// removal, and a world started after the offer was accepted.
#include "houses_fixture.h"

namespace {

using game::Garage_controller;
using game::houses_sentence_buy;

// Each case stores purchases, builds the agent, then compares three results per house: the
// garage's income flag, the visible owned version and the requested removal of the sale point.
TEST_F(HousesTest, HousesBoughtBeforeAreRestoredWhenTheAgentIsCreated) {
  struct Case {
    bool bought[3];
  };
  const Case cases[] = {{{false, false, false}}, {{false, false, true}}, {{false, true, true}}, {{true, true, true}}};
  // Index n means the same house in flags, keysOf, owned.house and sale, so the order of these
  // arrays has to stay in step.
  bool Garage_controller::*flags[3] = {&Garage_controller::add_money_forPurchaseHouse1,
                                       &Garage_controller::add_money_forPurchaseHouse2,
                                       &Garage_controller::add_money_forPurchaseHouse3};
  const char* keysOf[3] = {"purchased_house1_save", "purchased_house2_save", "purchased_house3_save"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bought[0] << c.bought[1] << c.bought[2]);
    eng::Prefs::DeleteAll();
    for (int n = 0; n < 3; ++n)
      if (c.bought[n]) eng::Prefs::SetInt(keysOf[n], 1);
    Garage_controller& garage = Garage();
    // House 1 is unbought in the first three cases, so their check passes only if the agent
    // overwrites this true with false.
    garage.add_money_forPurchaseHouse1 = true;  // left over: the agent sets each flag
    const Agent a = MakeAgent();
    // Before any first frame.
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(garage.*flags[n], c.bought[n]) << n + 1;
      EXPECT_EQ(a.owned.house[n]->activeSelf(), c.bought[n]) << n + 1;
      // Destruction is only requested at this point and the object still exists, so the request is
      // checked now and the emptied reference after one frame.
      EXPECT_EQ(a.sale[n]->gameObject().IsDestroyRequested(), c.bought[n]) << n + 1;
    }
    Frames(1);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(static_cast<bool>(a.sale[n]), !c.bought[n]) << n + 1;
    Restart();
  }
}

TEST_F(HousesTest, TheGreetingAndTheAnswerFollowTheCharacterAndTheLanguage) {
  // This has to match the text MakeAgent gives the dialog label, because character 0 is expected
  // to leave that label as it was, in either language.
  constexpr const char* kScene = "Hello! Several houses are for sale in our city.";
  struct Case {
    int character;
    float language;
    const char* greeting;
    const char* answer;
  };
  const Case cases[] = {
      {1, 0,
       "Hello handsome Ann! I haven't seen you here before, have you recently moved here? Several houses are for sale "
       "in our city.",
       "understand"},
      {2, 0,
       "Hello beauty Ann! I haven't seen you here before, have you recently moved here? Several houses are for sale in "
       "our city.",
       "understand"},
      {0, 0, kScene, "understand"},
      {1, 1,
       "Привет красавчик Ann! Я тебя раньше тут не видел, ты недавно переехал? В нашем городе как раз продается "
       "несколько домов.",
       "понял"},
      {2, 1,
       "Привет красавица Ann! Я тебя раньше тут не видел, ты недавно переехала? В нашем городе как раз продается "
       "несколько домов.",
       "поняла"},
      {0, 1, kScene, "понял"},  // the scene's own label stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.character << " language " << c.language);
    eng::Prefs::DeleteAll();
    Store(c.language, c.character, "Ann");
    Garage();
    Camera({0, 2, -5});
    const Agent a = MakeAgent();
    eng::Rigidbody& player = Player();
    Frames(1);
    EXPECT_EQ(a.agent->text_dialog->text(), c.greeting);
    for (const auto& sale : a.sale) EXPECT_FALSE(sale->gameObject().activeSelf()) << "hidden until the answer";
    // MakeAgent creates the button active, so finding it hidden shows that the agent hid it
    // himself.
    EXPECT_FALSE(Shown(a.agent->UI_game_buttonBuyHouse));
    // The agent's area is a sphere of 3 m around the origin and the player starts 10 m away, so
    // this move enters it and the move to -10 leaves it again.
    MoveTo(player, {0, 0, 0});
    EXPECT_TRUE(Shown(a.agent->UI_game_buttonBuyHouse));
    // The fixture's label starts as "понял", so "understand" and "поняла" can only appear if the
    // agent has written them.
    EXPECT_EQ(a.agent->UI_game_buttonBuyHouse_text->text(), c.answer);
    MoveTo(player, {-10, 0, 0});
    EXPECT_FALSE(Shown(a.agent->UI_game_buttonBuyHouse));
    Restart();
  }
}

TEST_F(HousesTest, ThePlaquesCarryTheOwnersName) {
  struct Case {
    float language;
    const char* name;
    const char* plaques[3];
  };
  const Case cases[] = {
      {0, "Ann", {"House owner: Ann", "Apartment No.15 Owner: Ann", "Room No.4 Owner Ann"}},
      {1, "Зоя", {"Владелец дома: Зоя", "Квартира №15 Владелец: Зоя", "Комната №4 Проживает: Зоя"}},
      {0, "", {"House owner: ", "Apartment No.15 Owner: ", "Room No.4 Owner "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plaques[0]);
    eng::Prefs::DeleteAll();
    Store(c.language, 1, c.name);
    eng::Prefs::SetInt(keys::sentence_buy_house_save, 1);  // he goes, the plaques stay written
    Garage();
    const Agent a = MakeAgent();
    // The agent is gone after the first frame, so the plaque references are copied out of him
    // beforehand; reading them through a.agent later would follow an empty reference.
    const eng::Ref<eng::Text> plaques[3] = {a.agent->table_purchased_house_1, a.agent->table_purchased_house_2,
                                            a.agent->table_purchased_house_3};
    Frames(1);
    EXPECT_FALSE(a.agent);
    // The texts are compared exactly, including the trailing space left by an empty name and the
    // missing colon in "Room No.4 Owner".
    for (int n = 0; n < 3; ++n) EXPECT_EQ(plaques[n]->text(), c.plaques[n]);
    Restart();
  }
}

TEST_F(HousesTest, AnsweringShowsTheSalePointsAndTheAgentGoesOnceTheCameraIsPast40) {
  Store(0, 1, "Ann");
  Garage();
  eng::GameObject& camera = Camera({0, 2, -5});
  const Agent a = MakeAgent();
  eng::Rigidbody& player = Player();
  // The button is an object of its own, not a child of the agent. Holding a reference lets the end
  // of the test see that it is removed along with him.
  eng::Ref<eng::GameObject> button = a.agent->UI_game_buttonBuyHouse;
  // The camera at (0, 2, -5) is about 5.4 m from the agent, well inside the 20 m.
  Seconds(0.6);
  EXPECT_TRUE(Shown(a.agent->UI_dealer_dialog)) << "within 20 m";
  // The player enters before the answer and stays, so the button's absence after five more frames
  // cannot come from an empty area.
  MoveTo(player, {0, 0, 0});

  a.agent->ButtonUnderstand();
  EXPECT_EQ(a.agent->text_dialog->text(),
            "Wait, now I mark them on your map ... That's it, done. I hope you find yourself a decent variant. See you "
            "again Ann!");
  for (const auto& sale : a.sale) EXPECT_TRUE(sale->gameObject().activeSelf());
  EXPECT_EQ(a.agent->sentence_buy_house, 1);
  EXPECT_TRUE(eng::Prefs::HasKey(keys::sentence_buy_house_save));
  EXPECT_TRUE(game::UIGame_promt::prompt_active && game::UIGame_promt::prompt_stopactive);
  EXPECT_EQ(game::UIGame_promt::prompt_nomber, 2);
  EXPECT_FALSE(Shown(button));
  Frames(5);
  EXPECT_FALSE(Shown(button)) << "standing in the area no longer shows it";

  camera.transform().SetPosition({0, 0, 39});
  Seconds(5);
  // Five seconds at 39 m must not remove him. The test stops here if he is gone, since the checks
  // after the move to 41 m would then pass without proving anything.
  ASSERT_TRUE(a.agent);
  camera.transform().SetPosition({0, 0, 41});
  Seconds(2.5);
  EXPECT_FALSE(a.agent);
  EXPECT_FALSE(button);
}

TEST_F(HousesTest, AfterTheAnswerTheAgentGoesAtStartAndOnlyUnboughtSalePointsShow) {
  Store(0, 1, "Ann");
  eng::Prefs::SetInt(keys::sentence_buy_house_save, 1);
  eng::Prefs::SetInt(keys::purchased_house2_save, 1);
  Garage();
  Camera({0, 2, -5});
  const Agent a = MakeAgent();
  eng::Ref<eng::GameObject> button = a.agent->UI_game_buttonBuyHouse;
  Frames(1);
  EXPECT_FALSE(a.agent);
  EXPECT_FALSE(button);
  // MakeAgent builds the sale points inactive, so an active one has been switched on by the agent.
  // House 2 is stored as bought, so its point is destroyed and its owned version shows instead.
  EXPECT_TRUE(a.sale[0]->gameObject().activeSelf());
  EXPECT_FALSE(a.sale[1]);
  EXPECT_TRUE(a.sale[2]->gameObject().activeSelf());
  EXPECT_TRUE(a.owned.house[1]->activeSelf());
}

}  // namespace
