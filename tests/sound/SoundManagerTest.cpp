/*
 * Plays cues and music through a SoundManager on a headless engine and checks what reached the
 * mixer. The fixture puts a mixer and a GameConfig into the engine, and AddSoundPlayer builds the
 * player with constant tones for clips. Tests then call cue methods and read the outcome from the
 * null device's play records, from the mixer's pitch and music level, or from the log. Mixer,
 * device and config are shared by a test's steps, so records and pitch from an earlier cue remain
 * until cleared or replaced.
 */
#include "sound/SoundManager.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "progress/GameConfig.h"
#include "support/GameFixture.h"

namespace {

// Each sample is 0.25, so a mixed sample is simply 0.25 times the gain applied, wherever in the
// clip it is read. The length matches what MusicLevel mixes in one call.
engine::AudioClip Tone(const std::string& name) {
  return engine::AudioClip(name, std::vector<float>(2 * 4410, 0.25f));
}

class SoundManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    device = std::make_unique<engine::NullAudioDevice>(mixer);
    engine->SetService<engine::AudioMixer>(&mixer);
    // The scene owns this component, so the pointer is good only while the engine lives. It is
    // made before any sound player, whose cues and music follow its switches.
    config = &engine->GetScene().CreateObject("GameConfig").AddComponent<GameConfig>();
  }
  // The fixture's own mixer is destroyed before the base destructor runs, so leaving the reset to
  // GameFixture would be too late. The base's second call finds no engine and returns.
  void TearDown() override {
    ResetEngine();  // components leave the mixer before it goes
  }

  // The app's sound player: a cue source, a music source with a clip, a few cues.
  SoundManager& AddSoundPlayer(bool musicClip = true) {
    auto& scene = engine->GetScene();
    // Clips and the music source are assigned before EndBuild because the music is expected to be
    // playing already when this function returns, with no call to OnBGMusic.
    scene.BeginBuild();
    auto& go = scene.CreateObject("SoundManager");
    go.AddComponent<engine::AudioSource>();
    // The music has a source of its own, on a child object, so the pitch a cue sets on the cue
    // source doesn't bend it.
    auto& music = scene.CreateObject("BGMusic", &go.GetTransform()).AddComponent<engine::AudioSource>();
    if (musicClip) music.clip = Tone("bgmusic");
    music.loop = true;
    auto& sm = go.AddComponent<SoundManager>();
    sm.bgmusic = &music;
    sm.c_perfect = Tone("c_perfect");
    sm.c_best = Tone("c_best");
    sm.c_hit = Tone("c_hit");
    sm.c_watersplash = Tone("c_watersplash");
    sm.c_waterslap = Tone("c_waterslap");
    sm.c_takeoff = Tone("c_takeoff");
    sm.c_tuckwhoosh = Tone("c_tuckwhoosh");
    scene.EndBuild();
    return sm;
  }

  // Leaves out the looping music, which is not a one-shot, so tests can count cues exactly while
  // it plays.
  std::vector<engine::PlayRecord> OneShots() const {
    std::vector<engine::PlayRecord> shots;
    for (const auto& r : device->GetRecords())
      if (r.oneShot) shots.push_back(r);
    return shots;
  }

  // Declared before the device, which is built on it and so has to be destroyed first.
  engine::AudioMixer mixer;
  std::unique_ptr<engine::NullAudioDevice> device;
  GameConfig* config = nullptr;
};

TEST_F(SoundManagerTest, CuesPlayOnTheCueSourceAtTheirPitch) {
  auto& sm = AddSoundPlayer();
  sm.Perfect(1.1f);
  sm.Best();
  const auto shots = OneShots();
  ASSERT_EQ(shots.size(), 2u);
  // The record keeps the pitch from the moment of the start: the first stays 1.1 although Best
  // then sets 0.86 on the same source.
  EXPECT_EQ(shots[0].clipName, "c_perfect");
  EXPECT_FLOAT_EQ(shots[0].pitchAtStart, 1.1f);
  EXPECT_EQ(shots[1].clipName, "c_best");
  EXPECT_FLOAT_EQ(shots[1].pitchAtStart, 0.86f);
  EXPECT_EQ(shots[0].source, shots[1].source);
}

TEST_F(SoundManagerTest, ALaterCuePitchAppliesToCuesStillSounding) {
  auto& sm = AddSoundPlayer();
  sm.Perfect(1.f);
  sm.PlayerHit();  // 0.86 on the same source
  EXPECT_FLOAT_EQ(mixer.GetPitch(sm.source->GetSourceId()), 0.86f);
}

TEST_F(SoundManagerTest, WithSoundOffNoCuePlaysAndThePitchStays) {
  auto& sm = AddSoundPlayer();
  sm.Perfect(1.3f);
  config->SetisSound(false);
  // Drops the record of Perfect, so the empty list below speaks only for the calls made with sound
  // off.
  device->ClearRecords();
  sm.Best();
  sm.GotHit(0.5f);
  sm.PlayClipOneShot(sm.c_hit, 2.f);
  EXPECT_TRUE(OneShots().empty());
  // 1.3 is left from Perfect; neither 0.5 nor 2 arrived, so a muted cue leaves the pitch alone as
  // well as the clip.
  EXPECT_FLOAT_EQ(sm.source->GetPitch(), 1.3f);
}

TEST_F(SoundManagerTest, MusicFollowsItsSwitchAndLogs) {
  // Has to be open before the player is built, since the line it looks for is logged during the
  // build.
  engine::LogCapture log;
  auto& sm = AddSoundPlayer();
  EXPECT_TRUE(sm.bgmusic->IsPlaying());
  EXPECT_TRUE(log.Contains("hahah"));
  sm.OffBGMusic();
  EXPECT_FALSE(sm.bgmusic->IsPlaying());
  config->SetisMusic(false);
  sm.OnBGMusic();
  EXPECT_FALSE(sm.bgmusic->IsPlaying());
}

TEST_F(SoundManagerTest, MusicWithoutAClipIsSilentButStillLogs) {
  auto& sm = AddSoundPlayer(/*musicClip=*/false);
  // Opened after the build here, so only the explicit OnBGMusic call can supply the line.
  engine::LogCapture log;
  sm.OnBGMusic();
  EXPECT_TRUE(log.Contains("hahah"));
  device->Advance(0.05);
  EXPECT_FLOAT_EQ(device->GetLastPeak(), 0.f);
}

TEST_F(SoundManagerTest, ASecondSoundPlayerRemovesItselfAndTheFirstSurvivesSceneLoads) {
  auto& first = AddSoundPlayer();
  // Loading the scene builds a second player while the first is still there; the frames run
  // afterwards give the duplicate time to go.
  engine->GetScenes().Register("Next", [this](engine::Engine&) { AddSoundPlayer(); });
  engine->GetScenes().LoadSceneNow("Next");
  engine->RunFrames(2);
  EXPECT_EQ(SoundManager::instance, &first);
  EXPECT_EQ(engine->GetScene().FindObjectsOfType<SoundManager>().size(), 1u);
}

// The music's level alone over the next tenth of a second (the mixer's bed tap).
float MusicLevel(engine::AudioMixer& mixer) {
  // The full mix is required but ignored. The last sample of the tap is returned, so a fade under
  // way is read after a tenth of a second of progress. Each call moves the mixer on, and the
  // music's loop flag keeps it sounding over several calls.
  std::vector<float> out(2 * 4410), beds(2 * 4410);
  mixer.Mix(out.data(), 4410, engine::AudioMixer::Taps{nullptr, beds.data()});
  return beds.back();
}

TEST_F(SoundManagerTest, AVoiceCueDucksTheMusicAndAnEffectDoesNot) {
  auto& sm = AddSoundPlayer();
  // AddSoundPlayer sets neither level nor ducking, so the test does it. The undisturbed level is
  // then the tone's 0.25 times kMusicLevel.
  sm.bgmusic->SetVolume(SoundManager::kMusicLevel);
  sm.bgmusic->DuckUnder(*sm.source, SoundManager::kMusicUnderVoice);
  sm.OnBGMusic();
  const float full = MusicLevel(mixer);
  EXPECT_NEAR(full, 0.25f * SoundManager::kMusicLevel, 1e-4);
  sm.PlayerHit();
  EXPECT_NEAR(MusicLevel(mixer), full, 1e-4);
  EXPECT_FALSE(sm.IsVoiceCue(sm.c_hit));
  sm.Perfect(1.f);
  EXPECT_TRUE(sm.IsVoiceCue(sm.c_perfect));
  EXPECT_LT(MusicLevel(mixer), full * 0.5f);  // most of the way down to kMusicUnderVoice within the cue
}

TEST_F(SoundManagerTest, EffectsArePlacedByWhereTheyAreOnScreen) {
  auto& sm = AddSoundPlayer();
  EXPECT_EQ(sm.PanAt({100.f, 0.f, 0.f}), 0.f);  // no camera: in the middle
  auto& scene = engine->GetScene();
  scene.BeginBuild();
  auto& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag(engine::Camera::MainCameraTag);
  cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(5.f);
  scene.EndBuild();
  // The orthographic size is half the view's height, so this is half its width: the distance from
  // the centre to the side edge, about 8.9 at 16:9.
  const float half = 5.f * camera.GetAspect();
  EXPECT_NEAR(sm.PanAt({0.f, 0.f, 0.f}), 0.f, 1e-4);
  // Pan grows in proportion to the distance from the centre: kPanWidth at the edge, half of it
  // halfway. The point at -50 lies far outside the view and is held at -kPanWidth.
  EXPECT_NEAR(sm.PanAt({half, 0.f, 0.f}), SoundManager::kPanWidth, 1e-4);
  EXPECT_NEAR(sm.PanAt({-half / 2.f, 0.f, 0.f}), -SoundManager::kPanWidth / 2.f, 1e-4);
  EXPECT_NEAR(sm.PanAt({-50.f, 0.f, 0.f}), -SoundManager::kPanWidth, 1e-4);
}

// A clean entry cuts the water, a failed one slaps it: two cues, each an effect placed where it happens, below
// the announcer's level; the take-off and the tuck have a whoosh each.
TEST_F(SoundManagerTest, TheEntriesSplashAndSlapAndTheWhooshesAreEffectsOfTheirOwn) {
  auto& sm = AddSoundPlayer();
  sm.WaterSplashSound(glm::vec3(0.f));
  sm.WaterSlapSound(glm::vec3(0.f));
  sm.TakeOff(glm::vec3(0.f));
  sm.TuckWhoosh(glm::vec3(0.f));
  const auto shots = OneShots();
  ASSERT_EQ(shots.size(), 4u);
  // In the order of the calls above, as records are compared by index.
  const char* expected[] = {"c_watersplash", "c_waterslap", "c_takeoff", "c_tuckwhoosh"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shots[i].clipName, expected[i]);
    EXPECT_FLOAT_EQ(shots[i].pitchAtStart, 1.f) << expected[i];
  }
  // c_perfect stands for the announcer here; an effect has to be strictly quieter than it, and
  // must not count as voice or it would duck the music.
  for (const engine::AudioClip* effect : {&sm.c_watersplash, &sm.c_waterslap, &sm.c_takeoff, &sm.c_tuckwhoosh}) {
    EXPECT_FALSE(sm.IsVoiceCue(*effect)) << effect->GetName();
    EXPECT_LT(sm.LevelOf(*effect), sm.LevelOf(sm.c_perfect)) << effect->GetName();
  }
}

}  // namespace
