/*
 * Checks the device that plays nothing aloud but still moves the mixer's time and notes each play
 * request. Plays go to the mixer, the device records them with the frame they fell on, and Advance
 * or Update turns seconds into mixed frames. No thread or clock is involved, so a test decides
 * exactly how much time passes between two calls.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

namespace {
using engine::AudioClip;
using engine::AudioMixer;
using engine::NullAudioDevice;
using engine::SourceId;

AudioClip Flat(const std::string& name, double seconds, float value) {
  // The length is given in seconds here; the cast drops any fraction of a frame.
  const auto frames = static_cast<std::size_t>(seconds * AudioClip::SampleRate);
  return AudioClip(name, std::vector<float>(frames * 2, value));
}

TEST(NullAudioDeviceTest, RecordsEveryPlayWithPitchAndFrame) {
  AudioMixer mixer;
  NullAudioDevice device(mixer);
  const SourceId cues = mixer.CreateSource();
  const SourceId music = mixer.CreateSource();
  mixer.SetPitch(cues, 0.86f);
  mixer.PlayOneShot(cues, Flat("c_best", 0.2, 0.1f));
  device.Advance(0.5);
  mixer.SetPitch(cues, 1.0f);
  mixer.PlayOneShot(cues, Flat("c_ok", 0.2, 0.1f));
  mixer.Play(music, Flat("bgmusic", 1.0, 0.1f));
  mixer.PlayOneShot(cues, AudioClip());  // a cue whose file failed to load is still asked for

  const auto& records = device.GetRecords();
  ASSERT_EQ(records.size(), 4u);
  struct Expected { SourceId source; const char* name; float pitch; bool oneShot; std::int64_t frame; };
  // The half second advanced after the first cue is 22050 frames, which stamps the three later
  // requests. The first record must keep 0.86 although the source's pitch has since changed.
  const Expected expected[] = {
      {cues, "c_best", 0.86f, true, 0}, {cues, "c_ok", 1.0f, true, 22050},
      {music, "bgmusic", 1.0f, false, 22050}, {cues, "", 1.0f, true, 22050}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].source, expected[i].source) << i;
    EXPECT_EQ(records[i].clipName, expected[i].name) << i;
    EXPECT_FLOAT_EQ(records[i].pitchAtStart, expected[i].pitch) << i;
    EXPECT_EQ(records[i].oneShot, expected[i].oneShot) << i;
    EXPECT_EQ(records[i].frameIndex, expected[i].frame) << i;
  }
  device.ClearRecords();
  EXPECT_TRUE(device.GetRecords().empty());
}

TEST(NullAudioDeviceTest, AdvanceRunsTheMixerExactlyAcrossFrameSteps) {
  AudioMixer mixer;
  NullAudioDevice device(mixer);
  // One step is 44100 / 90 = 490 frames, but 1.0 / 90.0 is not exact in binary, so rounding must
  // not lose or add a frame over the 90 steps.
  for (int i = 0; i < 90; ++i) device.Advance(1.0 / 90.0);
  EXPECT_EQ(mixer.GetMixedFrames(), 44100);
  device.Advance(0.0);
  device.Advance(-1.0);
  EXPECT_EQ(mixer.GetMixedFrames(), 44100);
}

TEST(NullAudioDeviceTest, ClipsEndOnTimeAndSilenceIsSeen) {
  AudioMixer mixer;
  NullAudioDevice device(mixer);
  const SourceId id = mixer.CreateSource();
  mixer.PlayOneShot(id, Flat("c_watersplash", 0.3, 0.5f));
  device.Advance(0.1);
  EXPECT_FLOAT_EQ(device.GetLastPeak(), 0.5f);
  mixer.SetMute(id, true);
  device.Advance(0.1);
  EXPECT_EQ(device.GetLastPeak(), 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(id));
  // The steps add up to 0.31 s, just past the clip's 0.3 s; the muted 0.1 s counts towards its end
  // as well.
  device.Advance(0.11);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(NullAudioDeviceTest, UpdateHoldsStillWhilePaused) {
  AudioMixer mixer;
  NullAudioDevice device(mixer);
  EXPECT_FALSE(device.IsOutputting());
  device.SetPaused(true);
  device.Update(1.0);
  EXPECT_EQ(mixer.GetMixedFrames(), 0);
  device.SetPaused(false);
  device.Update(0.5);
  EXPECT_EQ(mixer.GetMixedFrames(), 22050);
}

TEST(NullAudioDeviceTest, StopsListeningWhenDestroyed) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  { NullAudioDevice device(mixer); }
  mixer.PlayOneShot(id, Flat("late", 0.1, 0.1f));  // must not reach the destroyed device
  EXPECT_TRUE(mixer.IsPlaying(id));
}

}  // namespace
