#pragma once
// "StageScene{n}": the stage of post n, built from row n of the stage table.

#include <glm/glm.hpp>

#include "scenes/stage_table.h"

namespace tp {

class Camera;
class Items;
class Match;
class ParticleEmitter;
class Runtime;
class StageMgr;
class Transform;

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
// The sparks a match bursts into where the pair meets, at `at`.
ParticleEmitter* buildMatchBurst(glm::vec3 at);
// The stage's screens on `canvas`, back to front, and the stage controller
// wired to them and to `match`; the caller sets the controller's tuning.
// `tutorial` adds the tutorial's hint.
StageMgr* buildStageScreensAndControl(Transform* canvas, Match* match, bool tutorial);
// A stage's tuning, set on its controller: the time limit, the pairs and their
// spawn height, the flight of a match, the combo window and the tutorial flag.
void applyTuning(StageMgr& stage, const StageTuning& tuning);

}  // namespace tp
