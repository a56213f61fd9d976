/*
 * Plays the game's cues as one-shots on one shared source and runs the background music on
 * another. A cue's level and role are found by comparing the clip's address with this object's own
 * clip fields, so callers must pass the field itself: a copy would play at the default level as a
 * plain effect. The sound and music settings are read from GameConfig at the moment of use and
 * count as on without one.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <iterator>

#include "common/ResultTable.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "progress/GameConfig.h"

void SoundManager::Awake() {
  // A second instance stops here, before it could start or stop any sound.
  if (!ClaimInstance()) return;
  if (!source) source = GetGameObject().GetComponent<engine::AudioSource>();
  if (GetIsSoundOn()) OnSounds();
  else OffSounds();
  if (GetIsMusicOn()) OnBGMusic();
  else OffBGMusic();
}

void SoundManager::OnDestroy() {
  ReleaseInstance();
}

bool SoundManager::GetIsSoundOn() const { return GameConfig::instance ? GameConfig::instance->GetisSound() : true; }
bool SoundManager::GetIsMusicOn() const { return GameConfig::instance ? GameConfig::instance->GetisMusic() : true; }

void SoundManager::PlayClipOneShot(const engine::AudioClip& clip, float pitch) {
  if (!GetIsSoundOn()) return;
  if (auto* s = source.Get()) {
    // The pitch belongs to the source, so it is set for each shot; otherwise the last cue's pitch
    // would carry over.
    s->SetPitch(pitch);
    s->PlayOneShot(clip, LevelOf(clip), 0.f,
                   IsVoiceCue(clip) ? engine::OneShotRole::Lead : engine::OneShotRole::Effect);
  }
}

void SoundManager::PlayClipOneShotAt(const engine::AudioClip& clip, float pitch, glm::vec3 world) {
  if (!GetIsSoundOn()) return;
  if (auto* s = source.Get()) {
    s->SetPitch(pitch);
    s->PlayOneShot(clip, LevelOf(clip), PanAt(world),
                   IsVoiceCue(clip) ? engine::OneShotRole::Lead : engine::OneShotRole::Effect);
  }
}

float SoundManager::PanAt(glm::vec3 world) const {
  const engine::Camera* camera = engine::Camera::GetMain(GetGameObject().GetScene());
  // No camera or an empty picture means the middle, and the division below never meets a width of
  // 0.
  if (!camera || camera->GetPixelSize().x <= 0) return 0.f;
  const float across = camera->WorldToScreenPoint(world).x / static_cast<float>(camera->GetPixelSize().x);
  // Maps the left edge to -1, the middle to 0 and the right edge to 1, then scales by kPanWidth.
  // At x 750 of 1000 the result is half of kPanWidth; points off the screen count as at its edge.
  return std::clamp(across * 2.f - 1.f, -1.f, 1.f) * kPanWidth;
}

float SoundManager::LevelOf(const engine::AudioClip& clip) const {
  if (IsVoiceCue(clip)) return 0.8f;
  const struct {
    const engine::AudioClip* clip;
    float level;
  } kEffects[] = {{&c_coinpickup, 0.3f}, {&c_fireworks, 0.45f}, {&c_watersplash, 0.6f},
                  {&c_takeoff, 0.5f},    {&c_hit, 0.5f},        {&c_best, 0.6f},
                  {&c_waterslap, 0.6f},  {&c_tuckwhoosh, 0.35f}};
  for (const auto& effect : kEffects)
    if (&clip == effect.clip) return effect.level;
  return 0.7f;
}

bool SoundManager::IsVoiceCue(const engine::AudioClip& clip) const {
  for (const engine::AudioClip* voice : {&c_titleread, &c_choosemap, &c_choosestick, &c_choosetuck})
    if (&clip == voice) return true;
  // The result cues are looked up through the same table that plays them, so a cue added there
  // becomes a voice cue here too.
  for (int code : ResultCode::ALL)
    if (auto cue = ResultCue(code); cue && &clip == &(this->*cue)) return true;
  return false;
}

// Gives a pointer to the member, not a clip, so the table can be static and is applied to the
// instance with this->*. An unknown code gives nullptr, and PlayResultCue then stays silent.
engine::AudioClip SoundManager::*SoundManager::ResultCue(int code) {
  static constexpr ResultTable<engine::AudioClip SoundManager::*> kCues(
      &SoundManager::c_stilltuck, &SoundManager::c_bellyflop, &SoundManager::c_backflop,
      &SoundManager::c_nottuck,   &SoundManager::c_gothit,    &SoundManager::c_missedlanding,
      &SoundManager::c_ok,        &SoundManager::c_good,      &SoundManager::c_cool,
      &SoundManager::c_awsome,    &SoundManager::c_amazing,   &SoundManager::c_perfect,
      &SoundManager::c_unbelievable, &SoundManager::c_righton);
  const auto* cue = kCues.Find(code);
  return cue ? *cue : nullptr;
}

void SoundManager::PlayResultCue(int code, float pitch) {
  if (auto cue = ResultCue(code)) PlayClipOneShot(this->*cue, pitch);
}

void SoundManager::OnSounds() {
  // Tests the setting itself, so calling this while sound is off starts nothing.
  if (auto* s = source.Get(); s && GetIsSoundOn()) s->Play();
}

void SoundManager::OffSounds() {
  if (auto* s = source.Get()) s->Stop();
}

void SoundManager::OnBGMusic() {
  auto* music = bgmusic.Get();
  if (!music || !GetIsMusicOn()) return;
  engine::Log::Info("hahah");
  music->Play();
}

void SoundManager::OffBGMusic() {
  if (auto* music = bgmusic.Get()) music->Stop();
}
