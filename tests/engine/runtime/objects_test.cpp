// Objects: references, copies, destruction, the hierarchy and scene loads.

#include <gtest/gtest.h>

#include "tests/engine/runtime/spy.h"

namespace tp::test {
namespace {

TEST(Objects, RefEmptiesOnceItsTargetIsDestroyed) {
  Runtime rt;
  auto* go = GameObject::create("StageMgr");
  auto* spy = go->addComponent<Spy>();
  Ref<GameObject> objRef = go;
  Ref<Spy> compRef = spy;
  Ref<Transform> tRef = &go->transform();
  // One Destroy has to empty three refs: to the object, to a component added to it and to its own
  // transform.
  Destroy(go);
  EXPECT_TRUE(objRef) << "destruction takes effect at the end of the frame";
  rt.frame(0.02f);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(tRef);
  EXPECT_EQ(compRef.get(), nullptr);
}

TEST(Objects, DueObjectGetsNoFurtherCallbacks) {
  Runtime rt;
  Journal j;
  auto* go = GameObject::create("A");
  go->addComponent<Spy>(&j, "a");
  // This frame gets the start-up callbacks out of the way, so that after clear() the journal holds
  // just what follows Destroy.
  rt.frame(0.02f);
  Destroy(go);
  j.clear();
  rt.frame(0.02f);
  // The whole list is compared, so an a.Update or a.FixedUpdate in the object's last frame would
  // fail here, and so would OnDestroy before OnDisable.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST(Objects, ManagerThatDestroysItselfInAwakeNeverStarts) {
  Runtime rt;
  Journal j;
  struct SelfDestroy final : Spy {
    using Spy::Spy;
    void Awake() override {
      Spy::Awake();
      // Destroy is called while the component is still waking, before its Start is due. The object
      // must drop out of the frame's Start and Update even though it is destroyed only later.
      Destroy(gameObject());
    }
  };
  GameObject::create("GM")->addComponent<SelfDestroy>(&j, "gm");
  rt.frame(0.02f);
  EXPECT_EQ(j.count("gm.Start"), 0);
  EXPECT_EQ(j.count("gm.Update"), 0);
  EXPECT_TRUE(FindObjectsOfType<SelfDestroy>().empty());
}

// Holds one plain value and one reference of each kind that a copy must treat differently: into
// the copied tree, out of it, and to the component itself.
class Holder final : public Component {
 public:
  int value = 0;
  Ref<GameObject> inside;   // a child of the copied object
  Ref<GameObject> outside;  // something else in the scene
  Ref<Holder> self;
};

TEST(Objects, InstantiateCopiesValuesAndRemapsInnerReferences) {
  Runtime rt;
  auto* scenery = GameObject::create("Floor");
  auto* tmpl = GameObject::createPrefab("Person03");
  tmpl->setLayer(7);
  tmpl->transform().setLocalPosition({1, 2, 3});
  auto* child = GameObject::createPrefab("Hat");
  child->transform().setParent(&tmpl->transform());
  auto* h = tmpl->addComponent<Holder>();
  h->value = 42;
  h->inside = child;
  h->outside = scenery;
  h->self = h;

  auto* parent = GameObject::create("Spawn");
  parent->transform().setPosition({10, 0, 0});
  // Given a component, Instantiate copies the whole object it sits on, children included, and
  // returns the matching component of the copy.
  Holder* copy = Instantiate(h, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0), &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, h);
  EXPECT_EQ(copy->value, 42);
  EXPECT_EQ(copy->name(), "Person03(Clone)");
  EXPECT_EQ(copy->gameObject()->layer(), 7);
  // The parent stands at x = 10, so a position read as local would come out as (10, 5, 0).
  EXPECT_EQ(copy->transform().position(), glm::vec3(0, 5, 0)) << "a given position is a world value";
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  ASSERT_EQ(copy->transform().childCount(), 1);
  // The reference must lead to the copy's own Hat. Comparing with the copy's child matters,
  // because the template's Hat has the same name.
  EXPECT_EQ(copy->inside.get(), copy->transform().getChild(0)->gameObject());
  EXPECT_EQ(copy->inside->name(), "Hat");
  // The floor is not part of the copied tree, so the copy shares it with the template.
  EXPECT_EQ(copy->outside.get(), scenery);
  EXPECT_EQ(copy->self.get(), copy);
  EXPECT_EQ(h->inside.get(), child) << "the template is untouched";

  // With a parent and no position, the template's local (1, 2, 3) is kept, which puts this copy at
  // (11, 2, 3) in the world.
  GameObject* withParentOnly = Instantiate(tmpl, &parent->transform());
  EXPECT_EQ(withParentOnly->transform().localPosition(), glm::vec3(1, 2, 3)) << "local values are kept";
}

TEST(Objects, HierarchyKeepsSiblingOrderAndWorldPlacement) {
  Runtime rt;
  auto* root = GameObject::create("Root");
  root->transform().setPosition({0, 1, 0});
  root->transform().setEulerAngles({0, 90, 0});
  std::vector<GameObject*> kids;
  for (const char* n : {"a", "b", "c"}) {
    kids.push_back(GameObject::create(n));
    // The false turns off the default seen at the end of this test, where a change of parent keeps
    // the world position.
    kids.back()->transform().setParent(&root->transform(), false);
  }
  // Moving c to the front shifts the others without reordering them: a, b, c becomes c, a, b, so
  // index 2 is now b.
  kids[2]->transform().setAsFirstSibling();
  EXPECT_EQ(root->transform().getChild(0)->gameObject()->name(), "c");
  EXPECT_EQ(root->transform().getChild(2)->gameObject()->name(), "b");
  EXPECT_THROW(root->transform().getChild(3), std::out_of_range);

  kids[0]->transform().setLocalPosition({0, 0, 1});
  // The root's quarter turn takes local (0, 0, 1) to (1, 0, 0), and its position (0, 1, 0) is
  // added to that, giving (1, 1, 0).
  const glm::vec3 p = kids[0]->transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-5);  // turned right by 90 degrees: forward becomes +x
  EXPECT_NEAR(p.y, 1.0f, 1e-5);
  EXPECT_NEAR(p.z, 0.0f, 1e-5);
  kids[0]->transform().setParent(nullptr);
  EXPECT_NEAR(kids[0]->transform().position().x, 1.0f, 1e-5) << "world position stays";
}

TEST(Objects, EulerAnglesRoundTripAndPositiveXTiltsForwardDown) {
  // Forward is +z. A tilt of 30 degrees about x should take it to about (0, -0.5, 0.87).
  const glm::vec3 f = Transform::fromEuler({30, 0, 0}) * glm::vec3(0, 0, 1);
  EXPECT_LT(f.y, 0.0f);
  for (glm::vec3 e : {glm::vec3(30, 45, 10), glm::vec3(350, 120, 0), glm::vec3(0, 0, 270)}) {
    const glm::vec3 back = Transform::toEuler(Transform::fromEuler(e));
    const glm::quat a = Transform::fromEuler(e), b = Transform::fromEuler(back);
    // The angles themselves may come back as another triple for the same rotation, so rotations
    // are compared. A quaternion and its negative mean the same rotation, hence the absolute value
    // of the dot product.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Objects, SceneLoadKeepsOnlySurvivorsAndWakesTheNewScene) {
  Runtime rt;
  Journal j;
  rt.scenes().add("MainScene", 1, [&](Runtime&) {
    auto* gm = GameObject::create("GameManager");
    gm->addComponent<Spy>(&j, "gm");
    DontDestroyOnLoad(gm);
    GameObject::create("Menu")->addComponent<Spy>(&j, "menu");
  });
  // A family covers numbered scenes with one loader. The number is cut from the name and added to
  // the base index: StageScene3 gives n = 3 and build index 5 + 3 = 8.
  rt.scenes().addFamily("StageScene", 5, [&](Runtime&, int n) {
    GameObject::create("Stage" + std::to_string(n))->addComponent<Spy>(&j, "stage");
  });
  ASSERT_TRUE(rt.loadSceneNow("MainScene"));
  rt.frame(0.02f);
  EXPECT_EQ(rt.activeSceneName(), "MainScene");
  j.clear();
  // This only asks for the load, which is carried out within the next frame.
  Scenes::LoadScene("StageScene3");
  rt.frame(0.02f);
  EXPECT_EQ(rt.activeSceneName(), "StageScene3");
  EXPECT_EQ(rt.activeSceneBuildIndex(), 8);
  EXPECT_EQ(j.count("menu.OnDestroy"), 1);
  EXPECT_EQ(j.count("gm.OnDestroy"), 0);
  EXPECT_EQ(j.count("stage.Awake"), 1);
  EXPECT_EQ(j.count("gm.Awake"), 0);
  // The two are gm, which outlived its scene, and stage. Menu's spy is gone.
  EXPECT_EQ(FindObjectsOfType<Spy>().size(), 2u);
  EXPECT_FALSE(rt.scenes().find("StageScene03")) << "no leading zeros";
  EXPECT_FALSE(rt.scenes().find("Nowhere"));
}

TEST(Objects, FamilyNumbersAtTheTopOfTheRangeKeepTheirBuildIndex) {
  Runtime rt;
  rt.scenes().addFamily("StageScene", 5, [](Runtime&, int) {});
  // 2147483647 is the largest 32-bit int, the last number the loader's int parameter can take.
  const auto top = rt.scenes().find("StageScene2147483647");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->buildIndex, 2147483652LL) << "5 + n does not wrap";
  // The lookup works backwards too: 2147483652 - 5 gives the number in the name.
  EXPECT_EQ(rt.scenes().find(2147483652LL)->name, "StageScene2147483647");
  // One past the range, far past even 64 bits, and negative.
  for (const char* name : {"StageScene2147483648", "StageScene99999999999999999999", "StageScene-1"}) {
    EXPECT_FALSE(rt.scenes().find(name)) << name << ": a number that does not fit names no scene";
  }
  // One index further would need the number 2147483648, which no int holds, so the family ends
  // here.
  EXPECT_FALSE(rt.scenes().find(2147483653LL));
}

TEST(Objects, FindObjectsOfTypeSkipsHiddenAndPrefabObjectsInCreationOrder) {
  Runtime rt;
  auto* a = GameObject::create("A")->addComponent<Spy>();
  GameObject::createPrefab("P")->addComponent<Spy>();
  auto* hidden = GameObject::create("H");
  hidden->addComponent<Spy>();
  hidden->setActive(false);
  // Created after both skipped objects, so the search has to go on past them to find it.
  auto* b = GameObject::create("B")->addComponent<Spy>();
  EXPECT_EQ(FindObjectsOfType<Spy>(), (std::vector<Spy*>{a, b}));
  EXPECT_EQ(FindObjectOfType<Spy>(), a);
}

}  // namespace
}  // namespace tp::test
