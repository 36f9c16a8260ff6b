#pragma once
// What the match zone shows around its rules: the zone brightens while a held
// character is over it and eases back when it leaves; a match bursts into
// sparks where the pair meets and a "+N" of the followers won rises from the
// zone; a wrong drop flashes the zone's rim red and shakes the character; each
// with its buzz. Display, sound and haptics only: Match keeps the rules. The
// zone's light, the burst and the shake run on game time with the stage; the
// "+N" runs on real time, so it never hangs over a paused or decided stage.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/game_api.h"

namespace tp {

class ParticleEmitter;
class Text;
struct Material;

class MatchFeedback : public Component {
 public:
  // Scene values: the zone's top and rim, the burst at the meeting point, and
  // the "+N" labels (used in turn, so quick matches each get their own).
  std::shared_ptr<Material> zoneTop;
  std::shared_ptr<Material> zoneRim;
  Ref<GameObject> rimRing;  // the rim's object, which swells while the zone is lit
  Ref<ParticleEmitter> burst;
  std::vector<Ref<Text>> gainLabels;

  static constexpr int kBurstParticles = 18;
  // Matched pairs still in flight whose bursts can wait at once; the burst's
  // emitter holds the particles of this many.
  static constexpr int kBurstsAtOnce = 4;
  static constexpr float kGainSeconds = 0.8f;        // the "+N" rises and fades over this
  static constexpr float kGainRise = 120.0f;         // reference pixels it climbs
  // It starts this far over the meeting point, clear of "Combo x N" over the
  // zone's front half.
  static constexpr float kGainAbove = 50.0f;
  static constexpr float kHighlightSeconds = 0.12f;  // the zone's light comes up or goes down over this
  static constexpr float kFlashSeconds = 0.45f;

  // A pair matched: `gain` followers, the pair meeting after `flightSeconds`.
  void Matched(int gain, float flightSeconds);
  // A character that is not the waiting one's twin was dropped in.
  void Missed(GameObject* dropped);

  // 0 at rest, 1 fully lit, and how red the rim is (1 just after a wrong drop).
  float highlight() const { return highlight_; }
  float rimFlash() const { return flash_; }
  // Whether the character being carried would land in the zone if dropped now.
  bool heldOverZone() const;

  void Start() override;
  void Update() override;

 private:
  void showGain(int gain);
  void updateGains(float dt);
  void applyLook();

  glm::vec4 topColour_{1.0f};
  glm::vec3 topEmission_{0.0f};
  glm::vec4 rimColour_{1.0f};
  glm::vec3 rimScale_{1.0f};
  float highlight_ = 0.0f;
  float flash_ = 0.0f;
  // Game seconds until each waiting burst; a pair still in flight waits here.
  std::array<float, kBurstsAtOnce> burstsDue_{};
  int burstCount_ = 0;
  struct Rising {
    float age = -1.0f;  // real seconds since it showed; below 0 when idle
    glm::vec2 from{0.0f};
  };
  std::vector<Rising> rising_;
  size_t nextLabel_ = 0;
};

}  // namespace tp
