#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

TEST(Lifecycle, OrderFromCreationToFirstUpdate) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  auto& go = engine.GetScene().CreateObject("a");
  go.AddComponent<Recorder>(j, "a");
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.GetTime().SetTargetFrameRate(50);  // one fixed step per frame
  engine.RunFrames(1);
  std::vector<std::string> expected{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
  EXPECT_EQ(j.lines, expected);
}

TEST(Lifecycle, TemplateFieldsAreSetBeforeAwake) {
  struct Needy : Component {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Engine engine;
  Prefab prefab{"thing", [](GameObject& root) {
                  auto& n = root.AddComponent<Needy>();
                  n.value = 7;
                }};
  auto& go = engine.GetScene().Instantiate(prefab);
  EXPECT_EQ(go.GetComponent<Needy>()->seenInAwake, 7);
  EXPECT_EQ(go.GetName(), "thing");
}

TEST(Lifecycle, FixedStepsRunEveryTwentyMillisecondsWhateverTheFrameTime) {
  struct Case {
    int fps;
    int frames;
    int expectedSteps;
  };
  for (Case c : {Case{90, 90, 50}, Case{30, 30, 50}, Case{50, 100, 100}, Case{200, 200, 50}}) {
    Journal j;
    Engine engine;
    engine.GetTime().SetTargetFrameRate(c.fps);
    auto& rec = engine.GetScene().CreateObject("a").AddComponent<Recorder>(j, "a");
    engine.RunFrames(c.frames);
    EXPECT_EQ(j.Count("a.FixedUpdate"), c.expectedSteps) << c.fps;
    for (float dt : rec.fixedDeltas) EXPECT_FLOAT_EQ(dt, 0.02f);  // frame time reads as the step inside it
  }
}

TEST(Lifecycle, TimeScaleZeroStopsGameTimeAndFixedSteps) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  engine.GetScene().CreateObject("a").AddComponent<Recorder>(j, "a");
  engine.GetTime().SetTimeScale(0.f);
  engine.RunFrames(90);
  EXPECT_EQ(j.Count("a.FixedUpdate"), 0);
  EXPECT_EQ(j.Count("a.Update"), 90);
  EXPECT_DOUBLE_EQ(engine.GetTime().GetTime(), 0.0);
  EXPECT_NEAR(engine.GetTime().GetRealtimeSinceStartup(), 1.0, 1e-4);
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  auto& go = engine.GetScene().CreateObject("a");
  auto& child = engine.GetScene().CreateObject("b", &go.GetTransform());
  child.AddComponent<Recorder>(j, "b");
  Ref<GameObject> ref(&child);
  engine.GetScene().Destroy(go);
  EXPECT_TRUE(ref.IsAlive());
  EXPECT_TRUE(child.IsDestroying());
  EXPECT_EQ(j.Count("b.OnDestroy"), 0);
  engine.RunFrames(1);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(j.Count("b.OnDisable"), 1);
  EXPECT_EQ(j.Count("b.OnDestroy"), 1);
  EXPECT_EQ(j.Count("b.Update"), 0);  // destroying objects are not updated
  EXPECT_EQ(engine.GetScene().GetObjectCount(), 0u);
}

TEST(Lifecycle, DestroyAfterADelayUsesGameTime) {
  Engine engine;
  auto& go = engine.GetScene().CreateObject("a");
  Ref<GameObject> ref(&go);
  engine.GetScene().Destroy(go, 0.5f);
  engine.RunFrames(44);  // 0.489 s at 90 fps
  EXPECT_TRUE(ref.IsAlive());
  engine.RunFrames(2);
  EXPECT_FALSE(ref.IsAlive());
}

TEST(Lifecycle, DeactivationDisablesAndReactivationEnablesWithoutSecondAwake) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  auto& parent = engine.GetScene().CreateObject("p");
  auto& child = engine.GetScene().CreateObject("c", &parent.GetTransform());
  child.AddComponent<Recorder>(j, "c");
  parent.SetActive(false);
  EXPECT_FALSE(child.IsActiveInHierarchy());
  engine.RunFrames(1);
  EXPECT_EQ(j.Count("c.Update"), 0);
  parent.SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(j.Count("c.Awake"), 1);
  EXPECT_EQ(j.Count("c.OnEnable"), 2);
  EXPECT_EQ(j.Count("c.OnDisable"), 1);
  EXPECT_EQ(j.Count("c.Start"), 1);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  auto& go = engine.GetScene().CreateObject("a");
  go.SetActive(false);
  go.AddComponent<Recorder>(j, "a");
  EXPECT_TRUE(j.lines.empty());
  go.SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST(Lifecycle, FindObjectsOfTypeInCreationOrder) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  auto& s = engine.GetScene();
  s.CreateObject("x").AddComponent<Recorder>(j, "1");
  auto& hidden = s.CreateObject("y");
  hidden.AddComponent<Recorder>(j, "2");
  s.CreateObject("z").AddComponent<Recorder>(j, "3");
  hidden.SetActive(false);
  auto found = s.FindObjectsOfType<Recorder>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name, "1");
  EXPECT_EQ(found[1]->name, "3");
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(true).size(), 3u);
}

namespace {
struct Listens {  // a second base, as interfaces of components are
  virtual ~Listens() = default;
  int heard = 0;
};
struct Ear : Component, Listens {};
struct Plain : Component {};
}  // namespace

TEST(Lifecycle, FindObjectsOfTypeFollowsEveryAddAndDestroyAndCastsToSecondBases) {
  Engine engine;
  auto& s = engine.GetScene();
  auto& a = s.CreateObject("a").AddComponent<Ear>();
  s.CreateObject("b").AddComponent<Plain>();
  ASSERT_EQ(s.FindObjectsOfType<Listens>().size(), 1u);
  EXPECT_EQ(s.FindObjectsOfType<Listens>()[0], static_cast<Listens*>(&a));
  auto& c = s.CreateObject("c").AddComponent<Ear>();  // asked for before: the new one must still be found
  auto found = s.FindObjectsOfType<Listens>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1], static_cast<Listens*>(&c));
  EXPECT_EQ(s.FindObjectsOfType<Component>().size(), 3u);
  s.Destroy(a);  // gone from the finds at once, and for good at the end of the frame
  EXPECT_EQ(s.FindObjectsOfType<Ear>().size(), 1u);
  engine.RunFrames(1);
  EXPECT_EQ(s.FindObjectsOfType<Ear>().size(), 1u);
  s.Destroy(c.GetGameObject());
  engine.RunFrames(1);
  EXPECT_TRUE(s.FindObjectsOfType<Listens>(true).empty());
  s.CreateObject("d").AddComponent<Ear>();
  EXPECT_EQ(s.FindObjectsOfType<Listens>().size(), 1u);
}

TEST(Lifecycle, ComponentDestroyRemovesOnlyIt) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  auto& go = engine.GetScene().CreateObject("a");
  auto& r = go.AddComponent<Recorder>(j, "a");
  engine.GetScene().Destroy(r);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  engine.RunFrames(1);
  EXPECT_EQ(go.GetAllComponents().size(), 0u);
  EXPECT_EQ(j.Count("a.OnDestroy"), 1);
}

TEST(Lifecycle, EachHookRunsEveryFrameForTheComponentsThatHaveIt) {
  // Components without a hook are passed over once known (many components have none); those with it, directly
  // or through a base class, and others on the same object, keep getting it every frame.
  struct OnlyUpdates : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  struct Inherits : OnlyUpdates {
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
  };
  struct Plain : Component {};
  Journal j;
  Engine engine;
  engine.GetTime().SetTargetFrameRate(50);  // one fixed step per frame
  auto& go = engine.GetScene().CreateObject("a");
  go.AddComponent<Plain>();
  auto& only = go.AddComponent<OnlyUpdates>();
  auto& inherits = go.AddComponent<Inherits>();
  go.AddComponent<Recorder>(j, "a");
  engine.RunFrames(10);
  EXPECT_EQ(only.updates, 10);
  EXPECT_EQ(inherits.updates, 10);
  EXPECT_EQ(inherits.lateUpdates, 10);
  EXPECT_EQ(j.Count("a.FixedUpdate"), 10);
  EXPECT_EQ(j.Count("a.Update"), 10);
  EXPECT_EQ(j.Count("a.LateUpdate"), 10);
  // Disabled and enabled again, a component still gets its hook.
  only.SetEnabled(false);
  engine.RunFrames(2);
  only.SetEnabled(true);
  engine.RunFrames(3);
  EXPECT_EQ(only.updates, 13);
}
