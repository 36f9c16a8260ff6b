#pragma once
// "StageScene{n}": the stage of post n, built from row n of the stage table.

#include "scenes/stage_table.h"

namespace tp {

class Camera;
class Items;
class Match;
class ParticleEmitter;
class Runtime;
class StageMgr;
class Transform;

// The stage table the game reads (assets/stages.json beside the game's data).
const StageTable& gameStageTable();

void buildStageScene(Runtime& runtime, int n);
// A stage with its own tuning and `kinds` character templates (kinds past the
// designed ones are generated): benchmarks and soak runs.
void buildStage(Runtime& runtime, const StageTuning& tuning, int kinds);

// The stage's pieces, also for tests that build a stage of their own.
// The sunlight and fog, and the main camera placed over the floor.
void buildLightAndCamera(Runtime& runtime, Camera* camera);
// The floor with its walls, its walkable surface and the resize area.
void buildStageFloor();
// The match zone with its three anchors (no combo, stage or panel wired yet).
Match* buildMatchZone();
// The template (a prefab) of character kind `n` at `size` (stage characters
// are StageLayout::figureSize); kinds past the designed ones are generated.
Items* buildPersonTemplate(int n, float size);
// The sparkles over the zone that the combo system plays.
ParticleEmitter* buildComboParticles();
// The stage's screens on `canvas`, back to front, and the stage controller
// wired to them and to `match`; the caller sets the controller's tuning.
// `tutorial` adds the tutorial's hint.
StageMgr* buildStageScreensAndControl(Transform* canvas, Match* match, bool tutorial);

// Lengths of the stage's layout, for tests and the autoplay bot.
struct StageLayout {
  static constexpr float kFloorHalfWidth = 4.8f;  // x
  static constexpr float kFloorHalfDepth = 8.5f;  // z
  static constexpr float kZoneCentreZ = -10.3f;   // the match zone, at the low-z end
  static constexpr float kZoneHalfWidth = 2.3f;
  static constexpr float kZoneHalfDepth = 1.2f;
  // The characters' size on a stage of `pairs` pairs: kFigureSize up to 24
  // pairs, then a little smaller with every pair up to 40.
  static constexpr float kFigureSize = 1.1f;
  static float figureSize(int pairs);
};

}  // namespace tp
