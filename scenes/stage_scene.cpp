#include "scenes/stage_scene.h"

#include <algorithm>
#include <memory>

#include "content/asset_catalog.h"
#include "content/characters/character_model.h"
#include "content/house_palette.h"
#include "core/game_layers.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/gfx/primitives.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "menu/ui_start_plat.h"
#include "scenes/game_stage_table.h"
#include "scenes/layout/screens.h"
#include "scenes/scene_setup.h"
#include "scenes/stage_layout.h"
#include "scenes/ui_kit.h"
#include "screens/first_tip.h"
#include "screens/ui_ad.h"
#include "screens/ui_bottom_panel.h"
#include "screens/ui_clear.h"
#include "screens/ui_fail.h"
#include "screens/ui_pause.h"
#include "screens/ui_stage_intro.h"
#include "screens/ui_top_panel.h"
#include "screens/ui_tutorial.h"
#include "stage/combo_system.h"
#include "stage/item_re_size.h"
#include "stage/items.h"
#include "stage/items_move.h"
#include "stage/match.h"
#include "stage/match_feedback.h"
#include "stage/spawner.h"
#include "stage/stage_bounds.h"
#include "stage/stage_mgr.h"
#include "stage/timer.h"

namespace tp {

namespace {

constexpr float kWallHeight = 0.35f;
constexpr float kTriggerTop = 0.5f;  // triggers are slabs at floor level
constexpr float kCatchTop = -0.4f;   // below the floor and the zone, above the safety net's line
constexpr float kCatchSize = 2000.0f;

GameObject* solidBox(const std::string& name, glm::vec3 centre, glm::vec3 size, std::shared_ptr<Material> look) {
  GameObject* go = GameObject::create(name);
  go->transform().setPosition(centre);
  go->addComponent<BoxCollider>(size);
  if (look) {
    GameObject* mesh = GameObject::create(name + "Mesh");
    mesh->transform().setParent(&go->transform(), false);
    mesh->addComponent<MeshRenderer>(Primitives::roundedBox(size, std::min(0.08f, size.y * 0.45f)), std::move(look));
  }
  return go;
}

GameObject* triggerSlab(const std::string& name, glm::vec3 centre, glm::vec3 size) {
  GameObject* go = GameObject::create(name);
  go->transform().setPosition(centre);
  go->addComponent<BoxCollider>(size, glm::vec3(0.0f), true);
  return go;
}

GameObject* anchor(const std::string& name, Transform* parent, glm::vec3 at) {
  GameObject* go = GameObject::create(name);
  go->transform().setParent(parent, false);
  go->transform().setPosition(at);
  go->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  return go;
}

// [SECTION] the stage: light, camera, floor, walls, zones

}  // namespace

void buildLightAndCamera(Runtime& rt, Camera* cam) {
  // The fog starts behind the floor's far edge, so the back row keeps its contrast.
  setSky(rt, cam, {.fogStart = 45.0f, .fogEnd = 85.0f});
  cam->fieldOfView = 32.0f;
  // Low and narrow: the characters stand up in the picture, faces and all, and
  // are seen at much the same size at the back of the floor as at the front.
  // The floor fills the picture's width; its far edge stays below the comment
  // row, the zone above the bottom panel, and depth 6 carries a character well
  // above the crowd, over the finger.
  cam->transform().setPosition({0.0f, 23.45f, -31.9f});
  cam->transform().setEulerAngles({37.0f, 0.0f, 0.0f});
}

void buildStageFloor() {
  const float hw = StageLayout::kFloorHalfWidth;
  const float hd = StageLayout::kFloorHalfDepth;
  GameObject* floor = GameObject::create("Floor");
  floor->transform().setPosition({0.0f, -0.1f, 0.0f});
  floor->addComponent<BoxCollider>(glm::vec3(hw * 2.0f, 0.2f, hd * 2.0f));
  floor->addComponent<NavMeshSource>();

  // A soft checker of tiles makes the floor read as a stage: one mesh holding
  // every light tile and one every darker tile, two draws in all, each pixel
  // drawn once.
  GameObject* ground = GameObject::create("Ground");
  ground->transform().setParent(&floor->transform(), false);
  ground->transform().setLocalPosition({0.0f, 0.1f, 0.0f});
  ground->addComponent<MeshRenderer>(Primitives::checkerTiles(hw * 2.0f, hd * 2.0f, 5, 9, /*evenTiles=*/true),
                                     Material::lit(rgbHex(0xfff4e6)));
  GameObject* tiles = GameObject::create("Tiles");
  tiles->transform().setParent(&floor->transform(), false);
  tiles->transform().setLocalPosition({0.0f, 0.102f, 0.0f});
  tiles->addComponent<MeshRenderer>(Primitives::checkerTiles(hw * 2.0f, hd * 2.0f, 5, 9),
                                    Material::lit(rgbHex(0xffe2c6)));

  auto wallLook = Material::lit(rgbHex(0xffffff));
  const float t = 0.3f;
  solidBox("WallLeft", {-hw - t * 0.5f, kWallHeight * 0.5f, 0.0f}, {t, kWallHeight, hd * 2.0f + t * 2.0f}, wallLook);
  solidBox("WallRight", {hw + t * 0.5f, kWallHeight * 0.5f, 0.0f}, {t, kWallHeight, hd * 2.0f + t * 2.0f}, wallLook);
  solidBox("WallBack", {0.0f, kWallHeight * 0.5f, hd + t * 0.5f}, {hw * 2.0f, kWallHeight, t}, wallLook);
  solidBox("WallFront", {0.0f, kWallHeight * 0.5f, -hd - t * 0.5f}, {hw * 2.0f, kWallHeight, t}, wallLook);

  // The resize area covers the floor and never the match zone.
  GameObject* resize =
      triggerSlab("ResizeArea", {0.0f, (kTriggerTop - 0.1f) * 0.5f, 0.0f}, {hw * 2.0f, kTriggerTop + 0.1f, hd * 2.0f});
  resize->addComponent<ItemReSize>();

  // Invisible ground all around and below the stage: a release over the sky
  // lands on it, and so does a character thrown over a wall; the safety net
  // on it puts such a character back on the floor.
  GameObject* catchGround =
      solidBox("CatchGround", {0.0f, kCatchTop - 0.1f, 0.0f}, {kCatchSize, 0.2f, kCatchSize}, nullptr);
  auto* bounds = catchGround->addComponent<StageBounds>();
  bounds->floorCentre = {0.0f, 0.0f, 0.0f};
  bounds->floorHalfSize = {hw, hd};
}

Match* buildMatchZone() {
  const float z = StageLayout::kZoneCentreZ;
  const float hw = StageLayout::kZoneHalfWidth;
  const float hd = StageLayout::kZoneHalfDepth;

  auto platformLook = Material::lit(rgbHex(0xfff0f6));
  GameObject* platform = solidBox("MatchPlatform", {0.0f, -0.1f, z}, {hw * 2.0f, 0.2f, hd * 2.0f}, platformLook);
  // A glowing rim so the zone reads as the place to drop.
  auto glow = Material::unlitColour(rgbHex(0xff5a87, 0.9f), BlendMode::Alpha);
  GameObject* ring = GameObject::create("ZoneGlow");
  ring->transform().setParent(&platform->transform(), false);
  ring->transform().setLocalPosition({0.0f, 0.115f, 0.0f});
  ring->transform().setLocalScale({hw * 2.0f + 0.5f, 1.0f, hd * 2.0f + 0.5f});
  ring->addComponent<MeshRenderer>(Primitives::plane(1.0f, 1.0f), glow);
  auto topLook = Material::lit(rgbHex(0xffc2d6));
  topLook->emission = glm::vec3(0.35f, 0.08f, 0.16f);
  GameObject* top = GameObject::create("ZoneTop");
  top->transform().setParent(&platform->transform(), false);
  top->transform().setLocalPosition({0.0f, 0.12f, 0.0f});
  top->addComponent<MeshRenderer>(Primitives::plane(hw * 2.0f - 0.5f, hd * 2.0f - 0.5f), topLook);

  GameObject* zone =
      triggerSlab("MatchZone", {0.0f, (kTriggerTop - 0.1f) * 0.5f, z}, {hw * 2.0f, kTriggerTop + 0.1f, hd * 2.0f});
  auto* match = zone->addComponent<Match>();
  match->PointA = anchor("PointA", &zone->transform(), {-1.0f, 0.0f, z});
  match->PointB = anchor("PointB", &zone->transform(), {1.0f, 0.0f, z});
  match->PointC = anchor("PointC", &zone->transform(), {0.0f, 0.5f, z});
  auto* feedback = zone->addComponent<MatchFeedback>();
  feedback->zoneTop = topLook;
  feedback->zoneRim = glow;
  feedback->rimRing = ring;
  feedback->burst = buildMatchBurst({0.0f, 0.7f, z});
  return match;
}

// The sparks where a matched pair meets: one burst in the house colours per match.
ParticleEmitter* buildMatchBurst(glm::vec3 at) {
  GameObject* sparks = GameObject::create("MatchBurst");
  sparks->transform().setPosition(at);
  auto* emitter = sparks->addComponent<ParticleEmitter>();
  emitter->playOnAwake = false;
  emitter->looping = false;
  emitter->rateOverTime = 0.0f;
  // Out in every direction: seen from the camera high above, sideways flight
  // spreads the sparks across the zone, and the drag makes them pop and hang.
  emitter->shape = EmitterShape::Sphere;
  emitter->startSpeed = 12.0f;
  emitter->startLifetime = 0.4f;
  emitter->sprite = ParticleSprite::Disc;
  emitter->startSize = 0.9f;
  emitter->endSize = 0.4f;
  emitter->randomness = 0.4f;
  emitter->drag = 4.5f;
  emitter->gravity = {0.0f, -5.0f, 0.0f};
  emitter->shapeRadius = 0.3f;
  // Bright to the end, shrinking away rather than fading.
  emitter->endColour = {1.0f, 1.0f, 1.0f, 0.5f};
  emitter->startColours = {
      rgbHex(house::kGold),       rgbHex(house::kAccent), rgbHex(house::kWhite),  rgbHex(house::kLeaf),
      rgbHex(house::kAccentDeep), rgbHex(0x8E7BEA),       rgbHex(house::kButter), rgbHex(0x6EB8EC)};
  emitter->maxParticles = MatchFeedback::kBurstParticles * MatchFeedback::kBurstsAtOnce;
  return emitter;
}

// [SECTION] characters

Items* buildPersonTemplate(int n, float size) {
  const CharacterKind kind = n < CharacterKinds::kCount ? CharacterKinds::get(n) : CharacterKinds::generated(n);
  GameObject* person = CharacterModel::build(kind, /*prefab=*/true, size);
  person->setLayer(GameLayers::kPeople);
  RigidbodyDef body;
  body.mass = 1.0f;
  body.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  person->addComponent<Rigidbody>(body);
  // Up to the top of the head, so a press on the head takes the character.
  const float height = CharacterModel::heightOf(kind) * size;
  person->addComponent<BoxCollider>(
      glm::vec3(CharacterSize::kColliderWidth * size, height, CharacterSize::kColliderDepth * size),
      glm::vec3(0.0f, height * 0.5f, 0.0f));
  auto* agent = person->addComponent<NavMeshAgent>();
  agent->speed = 1.4f;
  agent->acceleration = 6.0f;
  agent->angularSpeed = 300.0f;
  agent->radius = 0.38f * size;
  agent->height = height;
  auto* item = person->addComponent<Items>();
  item->itemEffect = true;  // a character that wanders into the zone is ignored
  auto* wander = person->addComponent<ItemsMove>();
  wander->movingRadius = 3.0f;
  wander->minTimer = 2.0f;
  wander->maxTimer = 5.0f;
  return item;
}

// Sparkles over the zone that grow denser as a combo runs.
ParticleEmitter* buildComboParticles() {
  GameObject* sparkles = GameObject::create("ComboParticles");
  sparkles->transform().setPosition({0.0f, 0.6f, StageLayout::kZoneCentreZ});
  sparkles->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
  auto* emitter = sparkles->addComponent<ParticleEmitter>();
  emitter->playOnAwake = false;
  emitter->rateOverTime = 1.0f;
  emitter->startLifetime = 1.6f;
  emitter->startSpeed = 3.2f;
  emitter->startSize = 0.55f;
  emitter->startColour = {1.0f, 0.85f, 0.35f, 1.0f};
  emitter->endColour = {1.0f, 0.45f, 0.7f, 0.0f};
  emitter->gravity = {0.0f, -2.0f, 0.0f};
  emitter->coneAngle = 35.0f;
  emitter->shapeRadius = 1.2f;
  return emitter;
}

namespace {

std::vector<Ref<Items>> buildTemplates(int kinds, float size) {
  std::vector<Ref<Items>> templates;
  for (int n = 0; n < kinds; ++n) templates.emplace_back(buildPersonTemplate(n, size));
  return templates;
}

}  // namespace

// [SECTION] the scene

float StageLayout::figureSize(int pairs) {
  // Full size up to 24 pairs; from there a little smaller with every pair, so
  // the largest crowds keep some floor between their characters.
  constexpr int kFullUpTo = 24, kSmallestFrom = 40;
  constexpr float kSmallest = 0.95f;
  const float t = std::clamp(static_cast<float>(pairs - kFullUpTo) / (kSmallestFrom - kFullUpTo), 0.0f, 1.0f);
  return kFigureSize + (kSmallest - kFigureSize) * t;
}

void buildStageScene(Runtime& rt, int n) {
  buildStage(rt, gameStageTable().row(n, CharacterKinds::kCount), CharacterKinds::kCount);
}

void buildStage(Runtime& rt, const StageTuning& tuning, int kinds) {
  // Managers, camera, canvas.
  const SceneSetup base = buildSceneSetup(rt, {.music = std::string(content::kStageMusicPath)});
  buildLightAndCamera(rt, base.camera);

  // The world: floor, match zone, the characters' templates and their spawner.
  buildStageFloor();
  Match* match = buildMatchZone();
  std::vector<Ref<Items>> templates = buildTemplates(kinds, StageLayout::figureSize(tuning.pairs));
  GameObject* people = GameObject::create("People");
  auto* spawner = GameObject::create("Spawner")->addComponent<Spawner>();
  spawner->parent = people;

  // Screens, back to front, and the stage controller.
  auto* stage = buildStageScreensAndControl(base.canvas, match, tuning.tutorial);
  stage->prefabs = templates;
  applyTuning(*stage, tuning);
}

void applyTuning(StageMgr& stage, const StageTuning& tuning) {
  stage.gameTimer = tuning.timeLimit;
  stage.spawnIndex = tuning.pairs;
  stage.spawnPosY = tuning.spawnHeight;
  stage.doTime = tuning.flightTime;
  stage.comboTimer = tuning.comboWindow;
  stage.minComboTimer = tuning.comboFloor;
  stage.downComboTimer = tuning.comboStep;
  stage.isTutorial = tuning.tutorial;
}

StageMgr* buildStageScreensAndControl(Transform* canvas, Match* match, bool tutorial) {
  // Every screen after the top panel lies over it, so while one is open the
  // pause button cannot be reached.
  UI_TopPanel* topPanel = buildUiTopPanel(canvas);
  Timer* timer = buildTimerBar(canvas);
  ComboSystem* combo = buildComboLabel(canvas);
  std::vector<Ref<Text>> gainLabels = buildGainLabels(canvas);
  UI_BottomPanel* bottomPanel = buildUiBottomPanel(canvas);
  // The first timed stage's tip under the countdown bar, over the back of the floor.
  topPanel->timeTip = buildFirstTip(canvas, FirstTip::kTimedStage, "Match them all before the time runs out",
                                    Place::at({0.5f, 1.0f}, {1000.0f, 110.0f}, {0.0f, -420.0f}));
  if (tutorial) buildUiTutorial(canvas);
  GameObject* adPanel = buildUiAd(canvas)->gameObject();
  GameObject* failPanel = buildUiFail(canvas, timer)->gameObject();
  topPanel->PausePanel = buildUiPause(canvas)->gameObject();
  GameObject* clearPanel = buildUiClear(canvas)->gameObject();
  GameObject* platStartPanel = buildUiStartPlat(canvas, "PlatStartPanel")->gameObject();
  buildUiStageIntro(canvas);
  buildStageCountdown(canvas);

  combo->comboPaticle = buildComboParticles();
  match->gameObject()->getComponent<MatchFeedback>()->gainLabels = std::move(gainLabels);

  auto* stage = GameObject::create("StageMgr")->addComponent<StageMgr>();
  stage->AdPanel = adPanel;
  stage->FailPanel = failPanel;
  stage->ClearPanel = clearPanel;
  stage->PlatStartPanel = platStartPanel;
  stage->TopStagePanel = topPanel->gameObject();
  stage->BottomStagePanel = bottomPanel->gameObject();

  match->combo = combo;
  match->gameManager = stage;
  match->topUI = topPanel;
  match->commentPrefabs = buildCommentBubble();
  return stage;
}

}  // namespace tp
