// Cards: a press that comes while a card has just opened, closed or been
// replaced, or while a part of it still settles, goes nowhere; a page holds
// none; the back key presses the top card's back button.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/card.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

// Settles for as long as a test says.
class SettlingSpy : public Component, public Settling {
 public:
  bool settling() const override { return busy; }
  bool busy = false;
};

class Cards : public UiFixture {
 protected:
  Cards() {
    // A button on the canvas, and a card over it with its own button in the same place.
    under = panel("Under", canvasObject, {400, 200})->gameObject()->addComponent<Button>();
    under->onClick.addListener([this] { ++underClicks; });
    cardObject = panel("Card", canvasObject, {1080, 1920})->gameObject();
    card = cardObject->addComponent<Card>();
    back = panel("Back", cardObject, {400, 200})->gameObject()->addComponent<Button>();
    back->onClick.addListener([this] { ++backClicks; });
    card->backButton = back;
    cardObject->setActive(false);
    rt.frame(kFrame);
  }
  void runFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.frame(kFrame);
  }

  Button* under = nullptr;
  Button* back = nullptr;
  GameObject* cardObject = nullptr;
  Card* card = nullptr;
  int underClicks = 0;
  int backClicks = 0;
};

TEST_F(Cards, APressSoonAfterACardOpensOrClosesGoesNowhere) {
  // The card closes on its own button: a second tap at once must not reach
  // the button under it, one a little later does.
  back->onClick.addListener([this] { cardObject->setActive(false); });
  cardObject->setActive(true);
  runFor(0.1f);
  tap(back->gameObject());
  EXPECT_EQ(backClicks, 0) << "0.1 s after it opened";
  runFor(Card::kPressPause);
  tap(back->gameObject());
  EXPECT_EQ(backClicks, 1);
  ASSERT_FALSE(cardObject->activeSelf());
  tap(under->gameObject());
  EXPECT_EQ(underClicks, 0) << "the second tap of a double tap";
  runFor(Card::kPressPause);
  tap(under->gameObject());
  EXPECT_EQ(underClicks, 1);
}

TEST_F(Cards, PressesWaitWhileAShownPartSettlesAndAPageHoldsNone) {
  auto* spy = panel("PopIn", canvasObject, {10, 10})->gameObject()->addComponent<SettlingSpy>();
  spy->busy = true;
  runFor(1.0f);
  EXPECT_TRUE(ui().holdsPresses());
  tap(under->gameObject());
  EXPECT_EQ(underClicks, 0);
  spy->busy = false;
  EXPECT_FALSE(ui().holdsPresses());
  spy->busy = true;
  spy->gameObject()->setActive(false);  // hidden parts do not count
  EXPECT_FALSE(ui().holdsPresses());

  card->page = true;
  cardObject->setActive(true);
  cardObject->setActive(false);
  EXPECT_FALSE(ui().holdsPresses()) << "a page";
}

TEST_F(Cards, TheTopCardIsTheLastShownInDrawingOrderAndBackPressesItsButton) {
  EXPECT_EQ(ui().topCard(), nullptr);
  Card* page = canvasObject->addComponent<Card>();
  page->page = true;
  EXPECT_EQ(ui().topCard(), page);
  EXPECT_FALSE(page->back()) << "a page without a back button";
  cardObject->setActive(true);
  EXPECT_EQ(ui().topCard(), card);
  EXPECT_TRUE(card->back());
  EXPECT_EQ(backClicks, 1);
  back->setInteractable(false);
  EXPECT_FALSE(card->back()) << "a button that takes no presses";
  EXPECT_EQ(backClicks, 1);
}

}  // namespace
}  // namespace tp::test
