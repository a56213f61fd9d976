#pragma once
// The game's sound cue player (one for the app). Minimal for now: the cue fields and PlayClipOneShot exist so
// that callers build; it plays nothing. The sound issue completes it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class SoundManager : public engine::Component {
 public:
  static inline SoundManager* instance = nullptr;

  engine::AudioClip c_titleread, c_buttonplayer, c_buttontung, c_choosemap, c_choosestick, c_choosetuck,
      c_watersplash, c_best, c_coinpickup, c_ok, c_good, c_cool, c_awsome, c_amazing, c_perfect, c_unbelievable,
      c_gothit, c_backflop, c_bellyflop, c_stilltuck, c_nottuck, c_missedlanding, c_righton, c_jumpok,
      c_jumpfailed, c_hit, c_anxu, c_songnuoc, c_tienggio, c_fireworks;

  void Awake() override;
  void OnDestroy() override;

  void PlayClipOneShot(const engine::AudioClip& clip, float pitch);
};
