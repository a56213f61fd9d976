/*
 * Turns a checked map template into live scene objects under one root. Load reads the template and
 * the motorbike sound and wraps both in a prefab, whose builder calls Build with the root it is
 * given. Build adds the objects, the water, the sky and finally the Map component with its stages.
 * Positions in the template are in the map's own frame, so everything is placed relative to the
 * root.
 */
#include "app/MapFactory.h"

#include "app/looks/LookData.h"
#include "app/looks/SeaColour.h"
#include "diving/BoosterJump.h"
#include "diving/Chair.h"
#include "diving/CloudGene.h"
#include "diving/FloatingObject.h"
#include "diving/Map.h"
#include "diving/MotorBike.h"
#include "diving/RandomBG.h"
#include "diving/RotatePingpong.h"
#include "diving/WoodenBox.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/view/View.h"

namespace app {
namespace {

constexpr float kCloudsZ = 40.f;
// With the surface at Y -50, the cloud group is centred at -50 + 8 + 45 = 3, so a cloud scattered
// the full 45 below it sits at -42, still 8 above the water.
constexpr float kLowestCloud = 8.f;  // above the water

void AddLook(engine::GameObject& object, const nlohmann::json& look) { object.AddComponent<LookData>().look = look; }

// Size and radius need the concrete collider type, while centre and trigger are set through the
// shared base. An object with neither shape gets no collider.
void AddCollider(engine::GameObject& object, const MapObjectTemplate& o) {
  engine::Collider* collider = nullptr;
  if (o.shape == MapObjectTemplate::Box) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(o.size);
    collider = &box;
  } else if (o.shape == MapObjectTemplate::Sphere) {
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(o.radius);
    collider = &sphere;
  }
  if (!collider) return;
  collider->SetCenter(o.center);
  collider->SetTrigger(o.trigger);
}

void AddBody(engine::GameObject& object, const MapObjectTemplate& o) {
  if (!o.hasBody) return;
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.SetMass(o.mass);
  body.SetDrag(o.drag);
  body.SetKinematic(o.kinematic);
  // A side view: props stay in the diver's plane and turn only about Z.
  using C = engine::RigidbodyConstraints;
  body.SetConstraints(C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationY);
}

// The names handled here must match MapTemplate::PropNames. A new prop needs an entry in both
// places: without the one there its template is refused, without the branch here the object gets
// no behaviour.
void AddProp(engine::GameObject& object, const MapObjectTemplate& o, const engine::AudioClip& motorbikeSound) {
  if (o.prop == "Chair") {
    object.AddComponent<Chair>();
  } else if (o.prop == "MotorBike") {
    // The source is added and set up before MotorBike, so it already exists when that component
    // joins the object.
    auto& engineSound = object.AddComponent<engine::AudioSource>();
    engineSound.clip = motorbikeSound;
    engineSound.loop = true;
    engineSound.playOnAwake = true;
    engineSound.SetMute(true);  // runs all along, heard only while it rides off
    object.AddComponent<MotorBike>();
  } else if (o.prop == "WoodenBox") {
    object.AddComponent<WoodenBox>();
  } else if (o.prop == "FloatingObject") {
    object.AddComponent<FloatingObject>();
  } else if (o.prop == "BoosterJump") {
    object.AddComponent<BoosterJump>();
  } else if (o.prop == "RotatePingpong") {
    auto& swing = object.AddComponent<RotatePingpong>();
    // Without a value in the template the component keeps its own default.
    if (o.rotateAmount) swing.rotateAmount = *o.rotateAmount;
  }
}

// Builds one object and then, recursively, its children. Position and rotation are local to the
// parent: a child at [1, 0] of an unrotated parent at [10, 5] ends up at [11, 5] in the map.
void BuildObject(engine::Scene& scene, const MapObjectTemplate& o, engine::Transform& parent,
                 const engine::AudioClip& motorbikeSound) {
  engine::GameObject& object = scene.CreateObject(o.name, &parent);
  if (!o.tag.empty()) object.SetTag(o.tag);
  object.GetTransform().SetLocalPosition(o.position);
  object.GetTransform().SetLocalEulerAngles({0.f, 0.f, o.rotation});
  AddCollider(object, o);
  AddBody(object, o);
  AddProp(object, o, motorbikeSound);
  AddLook(object, o.look);
  for (const MapObjectTemplate& child : o.children) BuildObject(scene, child, object.GetTransform(), motorbikeSound);
}

// Searches depth first, each child before its own children, so the first match in that order wins
// when names repeat. The starting transform itself is not tested.
engine::Transform* FindInSite(engine::Transform& parent, const std::string& name) {
  for (engine::Transform* child : parent.GetChildren()) {
    if (child->GetGameObject().GetName() == name) return child;
    if (engine::Transform* found = FindInSite(*child, name)) return found;
  }
  return nullptr;
}

// Adds one entry per stage to each of the map's three lists, so the same index means the same
// stage in all of them.
void BuildStages(engine::Scene& scene, const MapTemplate& t, engine::GameObject& root, Map& map) {
  static const nlohmann::json marker = {{"shape", "circle"}, {"radius", 0.2}, {"color", "#00000000"}};
  for (size_t i = 0; i < t.stages.size(); ++i) {
    const MapStageTemplate& stage = t.stages[i];
    map.CameraLookAt.push_back(stage.camera);
    map.BallPosition.push_back(stage.cone);
    // A spawn point on a moving object rides with it; the site is built unmoved, so the map frame's point
    // becomes the object's local point.
    engine::Transform* rider = stage.on.empty() ? nullptr : FindInSite(root.GetTransform(), stage.on);
    engine::Transform& parent = rider ? *rider : root.GetTransform();
    engine::GameObject& spawn = scene.CreateObject("Spawn" + std::to_string(i), &parent);
    // Set as a world position after parenting, so the local offset works itself out: a spawn at
    // [12, -38] on an unrotated object at [10, -40] becomes the local point [2, 2].
    spawn.GetTransform().SetPosition(root.GetTransform().TransformPoint({stage.spawn.x, stage.spawn.y, 0.f}));
    AddLook(spawn, marker);
    map.PlayerSpawnPos.emplace_back(&spawn.GetTransform());
  }
}

void BuildWater(engine::Scene& scene, const MapTemplate& t, engine::GameObject& root) {
  const MapWaterTemplate& w = t.water;
  engine::GameObject& volume = scene.CreateObject("Water", &root.GetTransform());
  volume.SetTag("Water");
  // The box is placed by its centre. For left 0, right 120 and depth 60 that is X 60 and Y -80,
  // which spans Y -50 down to -110.
  volume.GetTransform().SetLocalPosition({(w.left + w.right) / 2.f, MapTemplate::kWaterSurfaceY - w.depth / 2.f, 0.f});
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetSize({w.right - w.left, w.depth, MapFactory::kWaterVolumeDepthZ});
  // As a trigger it reports what enters it without holding it up, so bodies can sink below the
  // surface.
  box.SetTrigger(true);
  AddLook(volume, w.look);
  // A look may also be a list of shapes, which has no keys, so the kind is tested before "surface"
  // is looked up.
  if (w.look.is_object() && w.look.contains("surface")) volume.AddComponent<SeaColour>().surface = w.look["surface"];

}

void BuildSky(engine::Scene& scene, const MapTemplate& t, engine::GameObject& root) {
  if (t.cloudCount > 0) {
    engine::GameObject& clouds = scene.CreateObject("Clouds", &root.GetTransform());
    // Halfway between the first stage's spawn and the last stage's cone: 10 and 90 give 50.
    // front() and back() need at least one stage, which MapTemplate::FromJson ensures for
    // templates read from a file.
    const float middle = (t.stages.front().spawn.x + t.stages.back().cone) / 2.f;
    // CloudGene scatters them from 45 below to 149 above this point: keep the lowest above the horizon.
    clouds.GetTransform().SetLocalPosition({middle, MapTemplate::kWaterSurfaceY + kLowestCloud + 45.f, kCloudsZ});
    AddLook(clouds, {{"shape", "box"}, {"size", {0.1, 0.1}}, {"color", "#00000000"}});
    for (int i = 0; i < t.cloudCount; ++i) AddLook(scene.CreateObject("Cloud" + std::to_string(i), &clouds.GetTransform()), t.cloudLook);
    // Added after the clouds, so that its children are complete by the time it joins the group.
    clouds.AddComponent<CloudGene>();
  }
  if (!t.backgrounds.empty()) {
    engine::GameObject& background = scene.CreateObject("Background", &root.GetTransform());
    AddLook(background, {{"shape", "box"}, {"size", {0.1, 0.1}}, {"color", "#00000000"}});
    auto& randomBG = background.AddComponent<RandomBG>();
    randomBG.isAutoRandomBG = t.autoBackground;
    randomBG.hasWaterFade = false;
    for (size_t i = 0; i < t.backgrounds.size(); ++i) {
      engine::GameObject& picture = scene.CreateObject("BG" + std::to_string(i), &background.GetTransform());
      AddLook(picture, t.backgrounds[i]);
      picture.AddComponent<engine::SpriteRenderer>();
      // One picture at a time: a site that changes its background only every few seconds shows its first one
      // until then, not all of them stacked (RandomBG turns the others on when it fades to them).
      picture.SetActive(i == 0);
      // The list keeps the order of the template's pictures, and its first entry is the one left
      // active.
      randomBG.BG.emplace_back(&picture);
    }
  }
}

}  // namespace

std::optional<MapTemplate> MapFactory::LoadTemplate(const engine::Resources& resources, int mapID) {
  const std::string name = "maps/" + std::to_string(mapID);
  auto json = resources.LoadJson(name);  // logs a missing or malformed file
  if (!json) return std::nullopt;
  auto t = MapTemplate::FromJson(*json, name);
  // The id inside the file must agree with the file's name: maps/3.json holding id 4 is refused.
  // FromJson logs its own failures, so only this mismatch is logged here.
  if (t && t->id != mapID) {
    engine::Log::Error("map template " + name + ": its id is " + std::to_string(t->id));
    return std::nullopt;
  }
  return t;
}

std::optional<MapPrefab> MapFactory::Load(const engine::Resources& resources, int mapID) {
  auto t = LoadTemplate(resources, mapID);
  if (!t) return std::nullopt;
  engine::AudioClip motorbikeSound;
  // A missing sound is no failure: the clip stays empty and the prefab is still made.
  if (auto path = resources.Find(kMotorbikeSound)) motorbikeSound = engine::AudioClip::LoadFile(path->string());
  return MakePrefab(std::move(*t), std::move(motorbikeSound));
}

// A map that is left out moves the later ones forward: if map 2 fails, index 2 holds map 3. Look a
// map up by its mapID, not by its index.
std::vector<MapPrefab> MapFactory::LoadAll(const engine::Resources& resources) {
  std::vector<MapPrefab> maps;
  for (int id = 0; id < kMapCount; ++id)
    if (auto map = Load(resources, id)) maps.push_back(std::move(*map));
  return maps;
}

MapPrefab MapFactory::MakePrefab(MapTemplate mapTemplate, engine::AudioClip motorbikeSound) {
  // Id and name are copied out first, because the template is moved into the builder below. The
  // builder owns template and sound and only reads them, so one prefab can build its site more
  // than once.
  const int id = mapTemplate.id;
  const std::string name = mapTemplate.name.empty() ? "Map " + std::to_string(id) : mapTemplate.name;
  return {id, {name, [t = std::move(mapTemplate), sound = std::move(motorbikeSound)](engine::GameObject& root) {
                 Build(t, root, sound);
               }}};
}

void MapFactory::Build(const MapTemplate& t, engine::GameObject& root, const engine::AudioClip& motorbikeSound) {
  engine::Scene& scene = root.GetScene();
  AddLook(root, {{"shape", "box"}, {"size", {0.1, 0.1}}, {"color", "#00000000"}});
  // Objects come before the stages because BuildStages searches the finished tree for the object a
  // spawn point rides on.
  for (const MapObjectTemplate& object : t.objects) BuildObject(scene, object, root.GetTransform(), motorbikeSound);
  BuildWater(scene, t, root);
  BuildSky(scene, t, root);
  // Last, so that its fields are in place when it wakes up.
  auto& map = root.AddComponent<Map>();
  map.mapID = t.id;
  BuildStages(scene, t, root, map);
}

}  // namespace app
