/*
 * Builds a full-screen ad out of UI objects and runs it until it closes, with game time held and
 * the game's audio ducked meanwhile. create builds the objects and takes both holds; Update then
 * counts the time, decides on self-closing and the reward, and has refresh bring the texts and the
 * close button up to date. Button presses arrive in close, keepWatching and closeNow. An ad ends
 * through finish or, when its object is destroyed from elsewhere, through OnDestroy; closed_ lets
 * just one of them report to onClosed, and releaseGame gives both holds back once.
 */
#include "engine/adsdk/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/card.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace tp {

// [SECTION] look

namespace {

const glm::vec4 kBackdrop{0.09f, 0.075f, 0.12f, 1.0f};
const glm::vec4 kGlass{1.0f, 1.0f, 1.0f, 0.18f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kInk{0.20f, 0.18f, 0.26f, 1.0f};
const glm::vec4 kGold{1.0f, 0.79f, 0.30f, 1.0f};
const glm::vec4 kGrey{0.90f, 0.89f, 0.93f, 1.0f};
const glm::vec4 kScrim{0.0f, 0.0f, 0.0f, 0.62f};

Image* panel(const std::string& name, Transform* parent, glm::vec4 colour, float radius) {
  RectTransform* rt = RectTransform::create(name, parent);
  auto* img = rt->gameObject()->addComponent<Image>();
  img->color = colour;
  img->cornerRadius = radius;
  return img;
}

// The text fills its parent, so the parent's rectangle decides where it sits and where it wraps.
Text* label(const std::string& name, Transform* parent, const std::string& text, float size, glm::vec4 colour,
            bool bold) {
  RectTransform* rt = RectTransform::create(name, parent);
  rt->stretch();
  auto* t = rt->gameObject()->addComponent<Text>(text);
  t->fontSize = size;
  t->color = colour;
  t->bold = bold;
  t->alignment = Alignment::Centre;
  t->wrap = true;
  return t;
}

// The label is the button's first child; build relies on that to find the text of the close
// button.
Button* button(const std::string& name, Transform* parent, const std::string& text, glm::vec4 colour,
               glm::vec4 textColour, std::function<void()> action) {
  Image* img = panel(name, parent, colour, 48.0f);
  auto* b = img->gameObject()->addComponent<Button>();
  b->onClick.addListener(std::move(action));
  label("Label", &img->transform(), text, 42.0f, textColour, true);
  return b;
}

}  // namespace

// [SECTION] building

AdOverlay* AdOverlay::create(Runtime& runtime, AdOverlayDef def) {
  RectTransform* root = RectTransform::create("AdOverlay");
  auto* canvas = root->gameObject()->addComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* overlay = root->gameObject()->addComponent<AdOverlay>();
  overlay->def_ = std::move(def);
  overlay->build(runtime);
  // A shown ad stays up whatever the game loads behind it.
  runtime.dontDestroyOnLoad(root->gameObject());
  runtime.holdGameTime();
  Audio& audio = runtime.system<Audio>();
  // The old level is saved before it is changed, for releaseGame to put back. The lower level
  // wins: with 0.3 already set and an ad asking for 0.5, it stays at 0.3.
  overlay->previousDuck_ = audio.duckLevel();
  audio.setDuckLevel(std::min(overlay->previousDuck_, overlay->def_.duckLevel));
  overlay->holding_ = true;
  // Fills in the texts and the close button's state at once, so they are right before the first
  // Update.
  overlay->refresh();
  return overlay;
}

void AdOverlay::build(Runtime& runtime) {
  Transform* root = &transform();
  // The button actions capture this Ref and test it, so a press that comes after the overlay is
  // gone does nothing.
  Ref<AdOverlay> self(this);

  Image* backdrop = panel("Backdrop", root, kBackdrop, 0.0f);
  RectTransform::of(backdrop->gameObject())->stretch();

  Image* picture = panel("Picture", root, kWhite, 0.0f);
  RectTransform::of(picture->gameObject())->place({0.5f, 0.5f}, {1000.0f, 1333.0f}, {0.0f, 40.0f});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  if (!def_.picture.empty()) {
    picture->sprite = runtime.system<UiSystem>().sprites().load(def_.picture);
  } else {
    // Without a picture the panel itself shows, as a translucent rounded plate.
    picture->color = kGlass;
    picture->cornerRadius = 40.0f;
  }

  Image* badge = panel("AdBadge", root, kGold, 32.0f);
  RectTransform* badgeRect = RectTransform::of(badge->gameObject());
  badgeRect->place({0.0f, 1.0f}, {def_.testAd ? 230.0f : 120.0f, 64.0f}, {40.0f, -48.0f});
  badgeRect->setPivot({0.0f, 1.0f});
  badge->raycastTarget = false;
  label("Label", &badge->transform(), def_.testAd ? "Test ad" : "Ad", 36.0f, kInk, true);

  Button* close = button("CloseButton", root, "", kGlass, kWhite, [self] {
    if (self) self->close();
  });
  RectTransform* closeRect = RectTransform::of(close->gameObject());
  // A thumb's size: 44 points on the narrowest phone.
  closeRect->place({1.0f, 1.0f}, {300.0f, 128.0f}, {-40.0f, -32.0f});
  closeRect->setPivot({1.0f, 1.0f});
  closeButton_ = close;
  // A card over everything: back presses Close (or Skip).
  auto* card = root->gameObject()->addComponent<Card>();
  card->backButton = close;
  // Child 0 is the label that button() made; another child added before it would break this
  // lookup.
  closeLabel_ = close->gameObject()->transform().getChild(0)->gameObject()->getComponent<Text>();

  RectTransform* countdownRect = RectTransform::create("Countdown", root);
  countdownRect->place({0.5f, 0.0f}, {960.0f, 80.0f}, {0.0f, 200.0f});
  countdown_ = label("Label", &countdownRect->transform(), "", 46.0f, kWhite, true);

  if (def_.format == AdFormat::Rewarded) {
    Image* track = panel("ProgressTrack", root, kGlass, 12.0f);
    RectTransform::of(track->gameObject())->place({0.5f, 0.0f}, {900.0f, 24.0f}, {0.0f, 150.0f});
    track->raycastTarget = false;
    Image* bar = panel("ProgressBar", &track->transform(), kGold, 0.0f);
    RectTransform::of(bar->gameObject())->stretch();
    bar->sprite = runtime.system<UiSystem>().sprites().white();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->setFillAmount(0.0f);
    bar->raycastTarget = false;
    progress_ = bar;

    Image* scrim = panel("ForfeitQuestion", root, kScrim, 0.0f);
    RectTransform::of(scrim->gameObject())->stretch();
    Image* card = panel("Card", &scrim->transform(), kWhite, 44.0f);
    RectTransform::of(card->gameObject())->place({0.5f, 0.5f}, {900.0f, 500.0f});
    RectTransform* questionRect = RectTransform::create("Question", &card->transform());
    questionRect->place({0.5f, 1.0f}, {780.0f, 200.0f}, {0.0f, -60.0f});
    questionRect->setPivot({0.5f, 1.0f});
    label("Label", &questionRect->transform(), "Close now and lose the reward?", 54.0f, kInk, true);
    Button* keep = button("KeepWatchingButton", &card->transform(), "Keep watching", kGold, kInk, [self] {
      if (self) self->keepWatching();
    });
    // The two buttons mirror each other about the card's middle: centred at -214 and 214 and 404
    // wide, they span -416 to -12 and 12 to 416, which leaves a gap of 24 between them and 34 to
    // each edge of the 900 wide card.
    RectTransform::of(keep->gameObject())->place({0.5f, 0.0f}, {404.0f, 130.0f}, {-214.0f, 60.0f});
    Button* closeNow = button("CloseNowButton", &card->transform(), "Close", kGrey, kInk, [self] {
      if (self) self->closeNow();
    });
    RectTransform::of(closeNow->gameObject())->place({0.5f, 0.0f}, {404.0f, 130.0f}, {214.0f, 60.0f});
    // Back over the question keeps watching.
    scrim->gameObject()->addComponent<Card>()->backButton = keep;
    // Hidden until close asks the question. An interstitial never builds it, so question_ stays
    // empty and questionShown is false there.
    scrim->gameObject()->setActive(false);
    question_ = scrim->gameObject();
  }
}

// [SECTION] watching and closing

bool AdOverlay::questionShown() const {
  return question_ && question_->activeSelf();
}

void AdOverlay::close() {
  if (closed_) return;
  if (def_.format == AdFormat::Interstitial) {
    // The time is tested here too, not just in the button's state, so an early call does nothing.
    // The small tolerance absorbs the rounding of summed frame times: 4.99995 seconds passes for
    // 5.
    if (watched_ + 1e-4f >= def_.closableAfter) finish();
    return;
  }
  // A rewarded ad closes directly only once the reward is earned; before that the press just
  // brings up the question.
  if (earned_) {
    finish();
  } else if (question_) {
    question_->setActive(true);
  }
}

void AdOverlay::keepWatching() {
  if (question_) question_->setActive(false);
}

void AdOverlay::closeNow() {
  // Passes on earned_ as it stands, so leaving before the reward reports false to onClosed.
  finish();
}

void AdOverlay::Update() {
  if (closed_) return;
  // Unscaled time, because the overlay itself holds game time while it is up.
  const float dt = Time::unscaledDeltaTime();
  shownFor_ += dt;
  // Only watched_ pauses under the question. An ad shown for 10 seconds, 4 of them under the
  // question, has 6 seconds watched towards its reward.
  if (!questionShown()) watched_ += dt;
  // A negative selfCloseAfter turns self-closing off, and an earned reward cancels it. The test
  // comes before the reward's, so when both fall due in the same frame the ad closes unrewarded.
  if (def_.selfCloseAfter >= 0.0f && !earned_ && shownFor_ + 1e-4f >= def_.selfCloseAfter) {
    finish();
    return;
  }
  if (def_.format == AdFormat::Rewarded && !earned_ && watched_ + 1e-4f >= def_.rewardAfter) {
    // Set before the callback runs, so the reward is given once and a close from then on needs no
    // question.
    earned_ = true;
    keepWatching();
    if (def_.onEarned) def_.onEarned();
  }
  refresh();
}

void AdOverlay::refresh() {
  // Rounds up to whole seconds: 2.3 left reads "3". Taking off the tolerance keeps 3.00005 from
  // reading "4", and time past the total reads "0".
  const auto secondsLeft = [](float total, float done) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, total - done) - 1e-4f)));
  };
  std::string closeText;
  std::string countdownText;
  bool closable = true;
  if (def_.format == AdFormat::Interstitial) {
    closable = watched_ + 1e-4f >= def_.closableAfter;
    closeText = closable ? "Close" : "Close in " + secondsLeft(def_.closableAfter, watched_);
  } else {
    closeText = earned_ ? "Close" : "Skip";
    countdownText = earned_ ? "Reward earned" : "Reward in " + secondsLeft(def_.rewardAfter, watched_);
    // The bar shows the share watched, 12 of 30 seconds being 0.4. The lower bound on the divisor
    // prevents a division by zero when rewardAfter is 0.
    if (progress_) progress_->setFillAmount(std::min(1.0f, watched_ / std::max(def_.rewardAfter, 1e-4f)));
  }
  if (closeLabel_ && closeLabel_->text != closeText) closeLabel_->text = closeText;
  if (countdown_ && countdown_->text != countdownText) countdown_->text = countdownText;
  if (closeButton_ && closeButton_->interactable() != closable) closeButton_->setInteractable(closable);
}

void AdOverlay::finish() {
  if (closed_) return;
  // Set first, so that the OnDestroy brought on by Destroy does not report a second time. The game
  // is released before onClosed, so the callback already runs with the holds given back.
  closed_ = true;
  releaseGame();
  Destroy(gameObject());
  if (def_.onClosed) def_.onClosed(earned_);
}

void AdOverlay::releaseGame() {
  // Every hold on game time needs exactly one release; this flag makes repeated calls harmless.
  if (!holding_) return;
  holding_ = false;
  Runtime& rt = runtime();
  rt.releaseGameTime();
  rt.system<Audio>().setDuckLevel(previousDuck_);
}

void AdOverlay::OnDestroy() {
  // Reached with closed_ unset only when something other than finish destroyed the object; the
  // game must still get its time and audio back, and the caller its onClosed.
  if (!closed_) {
    closed_ = true;
    releaseGame();
    if (def_.onClosed) def_.onClosed(earned_);
  }
}

}  // namespace tp
