#include "scenes/stage_scene.h"

#include <memory>

#include "content/asset_catalog.h"
#include "content/characters/character_model.h"
#include "core/data_mgr.h"
#include "core/game_manager.h"
#include "core/image_data.h"
#include "core/sound_mgr.h"
#include "core/stage_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/gfx/primitives.h"
#include "engine/gfx/renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "scenes/ui_kit.h"
#include "screens/ui_bottom_panel.h"
#include "screens/ui_top_panel.h"
#include "stage/combo_system.h"
#include "stage/item_re_size.h"
#include "stage/items.h"
#include "stage/items_move.h"
#include "stage/match.h"
#include "stage/spawner.h"
#include "stage/stage_mgr.h"
#include "stage/timer.h"

namespace tp {

// [SECTION] data files

const StageTable& gameStageTable() {
  static const StageTable table = StageTable::load(std::string(TP_DATA_DIR) + "/stages.json");
  return table;
}

namespace {

constexpr float kWallHeight = 0.35f;
// Posts the post picture and stage catalogues cover; the rules behind both go on further.
constexpr int kCataloguePosts = 5000;
constexpr float kTriggerTop = 0.5f;  // triggers are slabs at floor level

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

// [SECTION] managers

void buildManagers() {
  GameObject* gmObject = GameObject::create("GameManager");
  auto* data = gmObject->addComponent<DataMgr>();
  auto* gm = gmObject->addComponent<GameManager>();
  gm->DataManager = data;
  const std::string assets = content::assetDir();
  gm->profileImageData = ImageData::fromManifest(assets, "profile_pictures");
  gm->postImageData = ImageData::fromManifest(assets, "post_pictures");
  // Posts past the baked pictures get pictures composed from the baked layers.
  for (long long post = static_cast<long long>(gm->postImageData->images.size()); post < kCataloguePosts; ++post) {
    gm->postImageData->images.push_back(Picture{"", post});
  }
  gm->commentImageData = ImageData::fromManifest(assets, "comment_pictures");
  gm->stageData = std::make_shared<StageData>();
  // One figure per post; the rule goes on past the authored rows.
  for (int n = 0; n < kCataloguePosts; ++n) {
    gm->stageData->Stage.push_back(gameStageTable().row(n, CharacterKinds::kCount).followers);
  }

  GameObject* soundObject = GameObject::create("SoundManager");
  auto* sound = soundObject->addComponent<SoundMgr>();
  auto* music = soundObject->addComponent<AudioSource>();
  music->loop = true;
  music->volume = 0.55f;
  sound->bgSound = music;
  sound->bgList.push_back(AudioClip::load(assets + "/" + std::string(content::kStageMusicPath)));
  for (int i = 0; i < content::kSoundEffectCount; ++i) {
    sound->effectSoundList.push_back(AudioClip::load(assets + "/" + content::soundEffectPath(i)));
  }
  for (int i = 0; i < content::kVoiceCount; ++i) {
    sound->peopleSoundList.push_back(AudioClip::load(assets + "/" + content::voicePath(i)));
  }
  sound->ButtonClick = AudioClip::load(assets + "/" + std::string(content::kButtonClickPath));
}

// [SECTION] the stage: camera, floor, walls, zones

void buildCameraAndLight(Runtime& rt) {
  Lighting& light = rt.system<Renderer>().lighting();
  light.direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
  light.fogColour = {0.62f, 0.82f, 0.97f};
  light.fogStart = 35.0f;
  light.fogEnd = 70.0f;

  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->setTag("MainCamera");
  auto* cam = cameraObject->addComponent<Camera>();
  cam->fieldOfView = 40.0f;
  cam->backgroundColour = {0.62f, 0.82f, 0.97f, 1.0f};
  // Far enough back that the whole floor and the zone show between the panels;
  // depth 6 then carries a character well above the crowd. Steep enough that a
  // crowd of 40 pairs hides little of itself: the hats and gear that tell the
  // kinds apart stay in view at the back of the floor.
  cameraObject->transform().setPosition({0.0f, 30.5f, -21.8f});
  cameraObject->transform().setEulerAngles({56.0f, 0.0f, 0.0f});
}

void buildFloor() {
  const float hw = StageLayout::kFloorHalfWidth;
  const float hd = StageLayout::kFloorHalfDepth;
  GameObject* floor = GameObject::create("Floor");
  floor->transform().setPosition({0.0f, -0.1f, 0.0f});
  floor->addComponent<BoxCollider>(glm::vec3(hw * 2.0f, 0.2f, hd * 2.0f));
  floor->addComponent<NavMeshSource>();

  // A soft checker of tiles makes the floor read as a stage: a light ground
  // and one mesh holding every darker tile, two draws in all.
  const int cols = 5;
  const int rows = 9;
  const float tw = hw * 2.0f / cols;
  const float td = hd * 2.0f / rows;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if ((r + c) % 2 == 0) continue;
      const float x0 = -hw + tw * c, z0 = -hd + td * r;
      const auto base = static_cast<std::uint32_t>(vertices.size());
      vertices.push_back({{x0, 0.0f, z0}, {0, 1, 0}, {0, 0}});
      vertices.push_back({{x0, 0.0f, z0 + td}, {0, 1, 0}, {0, 1}});
      vertices.push_back({{x0 + tw, 0.0f, z0 + td}, {0, 1, 0}, {1, 1}});
      vertices.push_back({{x0 + tw, 0.0f, z0}, {0, 1, 0}, {1, 0}});
      for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
  }
  GameObject* ground = GameObject::create("Ground");
  ground->transform().setParent(&floor->transform(), false);
  ground->transform().setLocalPosition({0.0f, 0.1f, 0.0f});
  ground->addComponent<MeshRenderer>(Primitives::plane(hw * 2.0f, hd * 2.0f), Material::lit(rgbHex(0xfff4e6)));
  GameObject* tiles = GameObject::create("Tiles");
  tiles->transform().setParent(&floor->transform(), false);
  tiles->transform().setLocalPosition({0.0f, 0.102f, 0.0f});
  tiles->addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(vertices), std::move(indices)),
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
  return match;
}

// [SECTION] characters

std::vector<Ref<Items>> buildTemplates(int kinds) {
  std::vector<Ref<Items>> templates;
  const int people = Layers::kPeople;
  for (int n = 0; n < kinds; ++n) {
    const CharacterKind kind = n < CharacterKinds::kCount ? CharacterKinds::get(n) : CharacterKinds::generated(n);
    GameObject* person = CharacterModel::build(kind, /*prefab=*/true);
    person->setLayer(people);
    RigidbodyDef body;
    body.mass = 1.0f;
    body.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    person->addComponent<Rigidbody>(body);
    // Up to the top of the head, so a press on the head takes the character.
    const float height = CharacterModel::heightOf(kind);
    person->addComponent<BoxCollider>(glm::vec3(CharacterSize::kColliderWidth, height, CharacterSize::kColliderDepth),
                                      glm::vec3(0.0f, height * 0.5f, 0.0f));
    auto* agent = person->addComponent<NavMeshAgent>();
    agent->speed = 1.4f;
    agent->acceleration = 6.0f;
    agent->angularSpeed = 300.0f;
    agent->radius = 0.38f;
    agent->height = height;
    auto* item = person->addComponent<Items>();
    item->itemEffect = true;  // a character that wanders into the zone is ignored
    auto* wander = person->addComponent<ItemsMove>();
    wander->movingRadius = 3.0f;
    wander->minTimer = 2.0f;
    wander->maxTimer = 5.0f;
    templates.emplace_back(item);
  }
  return templates;
}

// [SECTION] panels

struct Panels {
  GameObject* top = nullptr;
  GameObject* bottom = nullptr;
  UI_TopPanel* topPanel = nullptr;
  ComboSystem* combo = nullptr;
  GameObject* ad = nullptr;
  GameObject* fail = nullptr;
  GameObject* pause = nullptr;
  GameObject* clear = nullptr;
  GameObject* postStart = nullptr;
};

Panels buildPanels() {
  Panels p;
  RectTransform* canvasRect = RectTransform::create("Canvas");
  canvasRect->gameObject()->addComponent<Canvas>();
  Transform* canvas = &canvasRect->transform();

  // Top panel: the account header. Child 1 is the comment area.
  Image* topBg = UiKit::image("TopStagePanel", canvas, "panel_white");
  p.top = topBg->gameObject();
  RectTransform::of(p.top)->place({0.5f, 1.0f}, {1040.0f, 250.0f}, {0.0f, -20.0f});
  RectTransform::of(p.top)->setPivot({0.5f, 1.0f});

  RectTransform* header = UiKit::element("Header", &p.top->transform());
  header->stretch(30.0f, 20.0f, 30.0f, 20.0f);
  RectTransform* comments = UiKit::element("CommentArea", &p.top->transform());
  comments->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  comments->setPivot({0.0f, 1.0f});
  comments->setSizeDelta({600.0f, 520.0f});
  comments->setAnchoredPosition({20.0f, -130.0f});
  auto* list = comments->gameObject()->addComponent<VerticalLayoutGroup>();
  list->spacing = 12.0f;

  Image* avatar = UiKit::image("ProfileImage", &header->transform(), "white");
  avatar->cornerRadius = 80.0f;
  RectTransform::of(avatar->gameObject())->place({0.0f, 0.5f}, {170.0f, 170.0f}, {10.0f, 0.0f});
  Text* name =
      UiKit::label("UserName", &header->transform(), "@ UserName", 52.0f, palette::kInk, Alignment::Left, true);
  RectTransform::of(name->gameObject())->place({0.0f, 0.5f}, {560.0f, 70.0f}, {210.0f, 38.0f});
  Image* heart = UiKit::image("FollowerIcon", &header->transform(), "icon_follower", palette::kAccent);
  RectTransform::of(heart->gameObject())->place({0.0f, 0.5f}, {60.0f, 60.0f}, {210.0f, -40.0f});
  Text* followers =
      UiKit::label("FollowerText", &header->transform(), "0", 56.0f, palette::kAccent, Alignment::Left, true);
  RectTransform::of(followers->gameObject())->place({0.0f, 0.5f}, {190.0f, 70.0f}, {285.0f, -40.0f});
  Text* caption =
      UiKit::label("FollowerCaption", &header->transform(), "followers", 34.0f, palette::kSoftInk, Alignment::Left);
  RectTransform::of(caption->gameObject())->place({0.0f, 0.5f}, {260.0f, 50.0f}, {410.0f, -42.0f});

  p.topPanel = p.top->addComponent<UI_TopPanel>();
  p.topPanel->profileImage = avatar;
  p.topPanel->userNameText = name;
  p.topPanel->followerText = followers;
  Ref<UI_TopPanel> top = p.topPanel;
  Button* pause = UiKit::button("PauseButton", &header->transform(), "button_round_accent", [top] {
    if (top) top->OnPause();
  });
  RectTransform::of(pause->gameObject())->place({1.0f, 0.5f}, {150.0f, 150.0f}, {-10.0f, 0.0f});
  Image* pauseIcon = UiKit::image("Icon", &pause->transform(), "icon_pause");
  RectTransform::of(pauseIcon->gameObject())->place({0.5f, 0.5f}, {80.0f, 80.0f});
  // The comment area must be the second child of the panel.
  comments->transform().setSiblingIndex(1);
  p.top->setActive(false);

  // The countdown bar, under the header.
  Image* frame = UiKit::image("TimerFrame", canvas, "timer_frame");
  RectTransform::of(frame->gameObject())->place({0.5f, 1.0f}, {1000.0f, 56.0f}, {0.0f, -310.0f});
  Image* fill = UiKit::image("TimerBar", &frame->transform(), "timer_fill",
                             {140.0f / 255.0f, 215.0f / 255.0f, 70.0f / 255.0f, 1.0f});
  RectTransform::of(fill->gameObject())->stretch(6.0f, 6.0f, 6.0f, 6.0f);
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->gameObject()->addComponent<Timer>();
  frame->raycastTarget = false;
  fill->raycastTarget = false;

  // Combo label; hidden by its transparency while no combo runs.
  Text* comboLabel = UiKit::label("ComboLabel", canvas, "Combo x 0", 84.0f, palette::kAccent, Alignment::Centre, true);
  comboLabel->shadowColor = {1.0f, 1.0f, 1.0f, 0.9f};
  comboLabel->color.a = 0.0f;
  RectTransform::of(comboLabel->gameObject())->place({0.5f, 0.0f}, {900.0f, 120.0f}, {0.0f, 470.0f});
  p.combo = comboLabel->gameObject()->addComponent<ComboSystem>();

  // Bottom panel: which post, and the pairs still to match.
  Image* bottomBg = UiKit::image("BottomStagePanel", canvas, "panel_white");
  p.bottom = bottomBg->gameObject();
  RectTransform::of(p.bottom)->place({0.5f, 0.0f}, {1040.0f, 190.0f}, {0.0f, 20.0f});
  RectTransform::of(p.bottom)->setPivot({0.5f, 0.0f});
  Text* post = UiKit::label("PostCount", &p.bottom->transform(), "Post", 58.0f, palette::kInk, Alignment::Left, true);
  RectTransform::of(post->gameObject())->place({0.0f, 0.5f}, {600.0f, 90.0f}, {60.0f, 0.0f});
  Text* need = UiKit::label("NeedCount", &p.bottom->transform(), "0", 84.0f, palette::kAccent, Alignment::Right, true);
  RectTransform::of(need->gameObject())->place({1.0f, 0.5f}, {160.0f, 110.0f}, {-250.0f, 4.0f});
  Text* needCaption =
      UiKit::label("NeedCaption", &p.bottom->transform(), "pairs left", 40.0f, palette::kSoftInk, Alignment::Left);
  RectTransform::of(needCaption->gameObject())->place({1.0f, 0.5f}, {200.0f, 60.0f}, {-40.0f, 0.0f});
  auto* bottom = p.bottom->addComponent<UI_BottomPanel>();
  bottom->PostCount = post;
  bottom->needCount = need;
  p.bottom->setActive(false);

  // The screens that follow a decision, hidden until then.
  auto titled = [&](const std::string& name, const std::string& title) {
    GameObject* s = UiKit::screen(name, canvas);
    Image* card = UiKit::image("Card", &s->transform(), "panel_white");
    RectTransform::of(card->gameObject())->place({0.5f, 0.5f}, {860.0f, 420.0f});
    Text* t = UiKit::label("Title", &card->transform(), title, 76.0f, palette::kInk, Alignment::Centre, true);
    RectTransform::of(t->gameObject())->stretch(40.0f, 40.0f, 40.0f, 40.0f);
    return s;
  };
  p.ad = titled("AdPanel", "Post complete!");
  p.fail = titled("FailPanel", "Time's up!");
  p.pause = titled("PausePanel", "Paused");
  p.clear = titled("ClearPanel", "Post published!");
  p.postStart = titled("PlatStartPanel", "New post");
  p.topPanel->PausePanel = p.pause;
  return p;
}

}  // namespace

// [SECTION] the scene

void buildStageScene(Runtime& rt, int n) {
  buildStage(rt, gameStageTable().row(n, CharacterKinds::kCount), CharacterKinds::kCount);
}

void buildStage(Runtime& rt, const StageTuning& tuning, int kinds) {
  rt.system<PhysicsWorld>().setScreenRayProvider([](glm::vec2 p) -> std::optional<Ray> {
    if (Camera* c = Camera::main()) return c->ScreenPointToRay(p);
    return std::nullopt;
  });

  buildManagers();
  buildCameraAndLight(rt);
  buildFloor();
  Match* match = buildMatchZone();
  std::vector<Ref<Items>> templates = buildTemplates(kinds);
  GameObject* people = GameObject::create("People");
  GameObject* spawnerObject = GameObject::create("Spawner");
  auto* spawner = spawnerObject->addComponent<Spawner>();
  spawner->parent = people;

  Panels panels = buildPanels();

  // Sparkles over the zone that grow denser as a combo runs.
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
  panels.combo->comboPaticle = emitter;

  GameObject* stageObject = GameObject::create("StageMgr");
  auto* stage = stageObject->addComponent<StageMgr>();
  stage->prefabs = templates;
  stage->gameTimer = tuning.timeLimit;
  stage->spawnIndex = tuning.pairs;
  stage->spawnPosY = tuning.spawnHeight;
  stage->doTime = tuning.flightTime;
  stage->comboTimer = tuning.comboWindow;
  stage->minComboTimer = tuning.comboFloor;
  stage->downComboTimer = tuning.comboStep;
  stage->isTutorial = tuning.tutorial;
  stage->AdPanel = panels.ad;
  stage->FailPanel = panels.fail;
  stage->ClearPanel = panels.clear;
  stage->PlatStartPanel = panels.postStart;
  stage->TopStagePanel = panels.top;
  stage->BottomStagePanel = panels.bottom;

  match->combo = panels.combo;
  match->gameManager = stage;
  match->topUI = panels.topPanel;
  // The comment bubble every match adds to the comment area.
  GameObject* bubble = GameObject::createPrefab("CommentBubble");
  RectTransform* bubbleRect = bubble->addComponent<RectTransform>();
  bubbleRect->setSizeDelta({600.0f, 160.0f});
  auto* bubbleImage = bubble->addComponent<Image>();
  bubbleImage->preserveAspect = true;
  bubbleImage->raycastTarget = false;  // bubbles never keep a press from the crowd under them
  match->commentPrefabs = bubbleImage;
}

}  // namespace tp
