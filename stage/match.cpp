/*
 * Pairs up characters dropped into a trigger and turns each pair into followers. OnTriggerEnter
 * hands a dropped character to SetObject, which parks it, throws it back or completes the pair;
 * ObjectAction pins it and appends it to PlaceObjects, which is empty when nobody waits. A
 * completed pair empties that list, leaves the stage's items, raises topUI's total and ends in
 * CreateComment.
 */
#include "stage/match.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/sound_mgr.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "stage/combo_system.h"
#include "stage/items.h"
#include "stage/stage_mgr.h"

namespace tp {

void Match::Awake() {
  parent = topUI->transform().getChild(1);
}

int Match::gainAt(int currentCombo) {
  return currentCombo == 0 ? 10 : currentCombo * 7 + 7;
}

// Sums the gains for combo counts 0 to pairs - 1: 3 pairs give 10 + 14 + 21 = 45. The result is
// capped at the int maximum; zero or fewer pairs give 0.
int Match::mostFollowers(int pairs) {
  long long most = 0;
  for (int k = 0; k < pairs; ++k) most += gainAt(k);
  return static_cast<int>(std::min<long long>(most, std::numeric_limits<int>::max()));
}

int Match::ScoreCount() const {
  return gainAt(combo->currentCombo);
}

// Pressing a character clears itemEffect and ObjectAction sets it again, so one that strolls in
// with the flag set, or is already pinned here, is ignored.
void Match::OnTriggerEnter(Collider& other) {
  GameObject* entering = other.gameObject();
  Items* item = entering->getComponent<Items>();
  if (item && !item->itemEffect) SetObject(entering);
}

// Taking the waiting character out frees its place; for one not in the list nothing is erased.
void Match::OnTriggerExit(Collider& other) {
  GameObject* leaving = other.gameObject();
  Debug::log(leaving->name() + " left the match zone");
  PlaceObjects.erase(std::remove_if(PlaceObjects.begin(), PlaceObjects.end(),
                                    [leaving](const Ref<GameObject>& o) { return o.get() == leaving; }),
                     PlaceObjects.end());
}

void Match::SetObject(GameObject* temp) {
  if (PlaceObjects.empty()) {
    temp->getComponent<Animator>()->SetBool("isCatch", false);
    temp->transform().setPosition(PointA->transform().position());
    temp->transform().setRotation(PointA->transform().rotation());
    ObjectAction(temp);
    return;
  }
  GameObject* waiting = PlaceObjects.at(0).get();
  // Twins are matched by name, not id: the newcomer's name must contain the waiting one's. A
  // mismatch is not added to the list, so the waiting character keeps its place.
  if (temp->name().find(waiting->name()) == std::string::npos) {
    Debug::log("SetObject nothing match");
    temp->transform().setLocalScale(glm::vec3(1.0f));
    const float a = Random::range(-0.5f, 0.5f);
    const float b = Random::range(0.5f, 1.0f);
    const float c = Random::range(1.0f, 1.5f);
    const float t = Time::deltaTime();
    // With a 0.02 s step the factor is 6, so the upward speed is 3 to 6.
    temp->getComponent<Rigidbody>()->setVelocity(glm::vec3(a, b, c) * (300.0f * t));
    SoundMgr::PlayEffect("MatchFail", SoundName::MatchFail);
    return;
  }

  temp->getComponent<Animator>()->SetBool("isCatch", false);
  temp->transform().setPosition(PointB->transform().position());
  temp->transform().setRotation(PointB->transform().rotation());
  ObjectAction(temp);

  const glm::vec3 meeting = PointC->transform().position();
  const float flight = StageMgr::Instance()->doTime;
  Tweens& tweens = Tweens::current();
  tweens.move(&PlaceObjects.at(0)->transform(), meeting, flight).ease(Ease::InQuad);
  // ObjectAction has just appended the twin, so index 1 exists. The callback keeps its own Ref
  // because the list is cleared at once, and tests it because RemoveObjects may have the twin
  // destroyed first.
  Ref<GameObject> last = PlaceObjects.at(1);
  tweens.move(&last->transform(), meeting, flight).ease(Ease::InQuad).onComplete([last] {
    SoundMgr::PlayEffect("MatchSuccess", SoundName::MatchSuccess);
    if (last) last->setActive(false);
  });
  PlaceObjects.clear();

  gameManager->RemoveObjects(temp->getComponent<Items>()->id);
  // Read before IsCombo(true), so the gain uses the count as it stood when the pair met.
  const int gain = ScoreCount();
  topUI->followerScore += gain;
  GameManager::Instance()->gameData->countStageFollowers(topUI->followerScore);
  Debug::log(fmt::format("ComboCount : {0} Score : {1}", combo->currentCombo, gain));
  combo->IsCombo(true);
  CreateComment();
}

void Match::ObjectAction(GameObject* temp) {
  temp->getComponent<Items>()->itemEffect = true;
  Rigidbody* body = temp->getComponent<Rigidbody>();
  body->useGravity = false;
  body->constraints = RigidbodyConstraints::FreezeAll;
  temp->getComponent<BoxCollider>()->isTrigger = true;
  temp->getComponent<NavMeshAgent>()->setEnabled(false);
  temp->transform().setLocalScale(glm::vec3(0.75f));
  PlaceObjects.emplace_back(temp);
}

void Match::CreateComment() {
  // Bubbles already fading out are on their way: the oldest of the others
  // fades next. (Counting them too, a quick run of matches faded the same
  // bubble again and again and the rest piled up for the whole stage.)
  std::erase_if(fadingComments, [](const Ref<GameObject>& bubble) { return !bubble; });
  std::vector<GameObject*> shown;
  for (int i = 0; i < parent->childCount(); ++i) {
    GameObject* bubble = parent->getChild(i)->gameObject();
    const bool fading = std::any_of(fadingComments.begin(), fadingComments.end(),
                                    [&](const Ref<GameObject>& f) { return f.get() == bubble; });
    if (!fading) shown.push_back(bubble);
  }
  // New bubbles become the last child, so the front one is the oldest. With two shown, it starts
  // to fade and the new one makes two again.
  if (shown.size() > 1) {
    GameObject* oldest = shown.front();
    Image* picture = oldest->getComponent<Image>();
    Tweens::current().fadeImage(picture, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), 1.0f);
    Destroy(oldest, 1.0f);
    fadingComments.emplace_back(oldest);
  }
  Image* bubble = Instantiate(commentPrefabs.get(), parent.get());
  bubble->transform().setAsLastSibling();
  const auto& pictures = GameManager::Instance()->commentImageData->images;
  bubble->sprite = spriteOf(pictures.at(static_cast<size_t>(Random::range(0, static_cast<int>(pictures.size())))));
}

}  // namespace tp
