#pragma once
// Plays the game's short cues (as one-shots on one source, so they overlap) and the menu music, obeying the
// player's sound and music switches. Lives for the whole run of the app; every cue is named by its field here.
// The announcer's cues play as the mix's lead, so the music (and the scene's ambience) duck under them;
// effects that happen somewhere in the scene are placed left to right where they are on screen.
#include <glm/glm.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

class SoundManager : public engine::Component, public engine::AppSingleton<SoundManager> {
 public:

  engine::Ref<engine::AudioSource> source;   // cues; found on this object on creation
  engine::Ref<engine::AudioSource> bgmusic;  // music; clip and looping set by the scene

  engine::AudioClip c_titleread, c_buttonplayer, c_buttontung, c_choosemap, c_choosestick, c_choosetuck,
      c_watersplash, c_best, c_coinpickup, c_ok, c_good, c_cool, c_awsome, c_amazing, c_perfect, c_unbelievable,
      c_gothit, c_backflop, c_bellyflop, c_stilltuck, c_nottuck, c_missedlanding, c_righton, c_jumpok, c_jumpfailed,
      c_hit, c_anxu, c_songnuoc, c_tienggio, c_fireworks, c_takeoff;
  // The splash of a failed entry (a flat body slapping the water; c_watersplash is a clean entry's) and the
  // whoosh of a tuck.
  engine::AudioClip c_waterslap, c_tuckwhoosh;

  // How far toward one side an effect at the screen's edge is heard (1 would be that side only).
  static constexpr float kPanWidth = 0.7f;
  // Levels chosen by measuring the mix (tools/measure_mix.sh): the music's volume, its share under a voice cue,
  // and each cue's volume scale (the announcer loudest, effects below it).
  static constexpr float kMusicLevel = 1.0f;
  static constexpr float kMusicUnderVoice = 0.3f;
  float LevelOf(const engine::AudioClip& clip) const;

  void Awake() override;
  void OnDestroy() override;

  bool GetIsSoundOn() const;
  bool GetIsMusicOn() const;

  void PlayClipOneShot(const engine::AudioClip& clip, float pitch);
  // The same, placed where the world point is on the main camera's screen.
  void PlayClipOneShotAt(const engine::AudioClip& clip, float pitch, glm::vec3 world);
  // -kPanWidth (left edge of the screen) to kPanWidth (right edge); 0 without a camera.
  float PanAt(glm::vec3 world) const;
  // The announcer's cues (results, title, the choosing screens): they lead the mix.
  bool IsVoiceCue(const engine::AudioClip& clip) const;
  // The voice cue of a one-player result code (ResultCode); null for a number that is no code.
  static engine::AudioClip SoundManager::*ResultCue(int code);
  // Plays the voice cue of a result code; nothing for a code without one.
  void PlayResultCue(int code, float pitch);
  void OnSounds();
  void OffSounds();
  void OnBGMusic();
  void OffBGMusic();

  void ReadTitle() { PlayClipOneShot(c_titleread, 1.f); }
  void ButtonPlayer() {}
  void ButtonTung() { PlayClipOneShot(c_buttontung, 1.f); }
  // A purchase refused: the button's tap, low and dull, so it reads as "no" rather than as a press.
  static constexpr float kRefusedPitch = 0.6f;
  void Refused() { PlayClipOneShot(c_buttontung, kRefusedPitch); }
  void ChooseMap() { PlayClipOneShot(c_choosemap, 1.f); }
  void ChooseStick() { PlayClipOneShot(c_choosestick, 1.f); }
  void ChooseTuck() { PlayClipOneShot(c_choosetuck, 1.f); }
  void WaterSplashSound() { PlayClipOneShot(c_watersplash, 1.f); }
  void WaterSplashSound(glm::vec3 at) { PlayClipOneShotAt(c_watersplash, 1.f, at); }
  void WaterSlapSound(glm::vec3 at) { PlayClipOneShotAt(c_waterslap, 1.f, at); }
  void Best() { PlayClipOneShot(c_best, 0.86f); }
  void CoinPickUp() { PlayClipOneShot(c_coinpickup, 1.f); }
  void CoinPickUp(glm::vec3 at) { PlayClipOneShotAt(c_coinpickup, 1.f, at); }
  void OK(float pitch) { PlayClipOneShot(c_ok, pitch); }
  void Good(float pitch) { PlayClipOneShot(c_good, pitch); }
  void Cool(float pitch) { PlayClipOneShot(c_cool, pitch); }
  void Awsome(float pitch) { PlayClipOneShot(c_awsome, pitch); }
  void Amazing(float pitch) { PlayClipOneShot(c_amazing, pitch); }
  void Perfect(float pitch) { PlayClipOneShot(c_perfect, pitch); }
  void Unbelievable(float pitch) { PlayClipOneShot(c_unbelievable, pitch); }
  void GotHit(float pitch) { PlayClipOneShot(c_gothit, pitch); }
  void BackFlop(float pitch) { PlayClipOneShot(c_backflop, pitch); }
  void BellyFlop(float pitch) { PlayClipOneShot(c_bellyflop, pitch); }
  void StillTuck(float pitch) { PlayClipOneShot(c_stilltuck, pitch); }
  void NotTuck(float pitch) { PlayClipOneShot(c_nottuck, pitch); }
  void MissedLanding(float pitch) { PlayClipOneShot(c_missedlanding, pitch); }
  void RightOn(float pitch) { PlayClipOneShot(c_righton, pitch); }
  void JumpOK() { PlayClipOneShot(c_jumpok, 0.86f); }
  void JumpFailed() { PlayClipOneShot(c_jumpfailed, 1.f); }
  void PlayerHit() { PlayClipOneShot(c_hit, 0.86f); }
  void AnXu() { PlayClipOneShot(c_anxu, 1.f); }
  void Fireworks() { PlayClipOneShot(c_fireworks, 1.f); }
  void Fireworks(glm::vec3 at) { PlayClipOneShotAt(c_fireworks, 1.f, at); }
  // The rush of air as a diver leaves the platform.
  void TakeOff(glm::vec3 at) { PlayClipOneShotAt(c_takeoff, 1.f, at); }
  void TuckWhoosh(glm::vec3 at) { PlayClipOneShotAt(c_tuckwhoosh, 1.f, at); }
};
