// A source's stream (a video's sound): played in the order it came at the source's volume, never more than
// the cap waiting, and, as a lead, ducking the music while it has samples.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::SourceId;

std::vector<std::int16_t> Constant(int frames, std::int16_t left, std::int16_t right) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.insert(samples.end(), {left, right});
  return samples;
}

TEST(AudioStreamTest, PushedSamplesPlayInOrderAtTheVolumeAndThenSilence) {
  AudioMixer mixer;
  const SourceId video = mixer.CreateSource();
  mixer.SetVolume(video, 0.5f);
  mixer.PushStream(video, Constant(100, 16384, -16384));
  mixer.PushStream(video, Constant(100, 8192, 8192));
  std::vector<int16_t> odd{1000, 1000, 1000};  // a trailing half frame is dropped
  mixer.PushStream(video, odd);
  EXPECT_EQ(mixer.GetStreamQueued(video), 201u);
  std::vector<float> block(2 * 300);
  mixer.Mix(block.data(), 300);
  EXPECT_NEAR(block[0], 0.25f, 1e-4);
  EXPECT_NEAR(block[1], -0.25f, 1e-4);
  EXPECT_NEAR(block[2 * 150], 0.125f, 1e-4);
  EXPECT_NEAR(block[2 * 250], 0.f, 1e-6);  // run dry: silence, not a repeat
  EXPECT_EQ(mixer.GetStreamPlayed(video), 201);
  EXPECT_EQ(mixer.GetStreamQueued(video), 0u);
}

TEST(AudioStreamTest, AStalledOutputNeverQueuesMoreThanTheCapAndEndDropsIt) {
  AudioMixer mixer;
  const SourceId video = mixer.CreateSource();
  for (int i = 0; i < 30; ++i) mixer.PushStream(video, Constant(AudioClip::SampleRate / 10, 100, 100));  // 3 s
  const auto cap = static_cast<std::size_t>(AudioMixer::kMaxStreamSeconds * AudioClip::SampleRate);
  EXPECT_EQ(mixer.GetStreamQueued(video), cap);
  mixer.EndStream(video);
  EXPECT_EQ(mixer.GetStreamQueued(video), 0u);
  mixer.PushStream(mixer.CreateSource() + 100, Constant(10, 1, 1));  // an unknown source: nothing
}

TEST(AudioStreamTest, ALeadStreamDucksTheMusicWhileItHasSamples) {
  AudioMixer mixer;
  const SourceId cues = mixer.CreateSource();
  const SourceId music = mixer.CreateSource();
  mixer.SetLoop(music, true);
  mixer.Play(music, AudioClip("music", std::vector<float>(2000, 0.4f)));
  mixer.SetDucking(music, cues, 0.25f);
  std::vector<float> block(2 * 441);
  mixer.PushStream(cues, Constant(AudioClip::SampleRate / 2, 0, 0));  // half a second of a silent video
  for (int i = 0; i < 40; ++i) mixer.Mix(block.data(), 441);
  EXPECT_NEAR(block[880], 0.1f, 2e-3);
  for (int i = 0; i < 400; ++i) mixer.Mix(block.data(), 441);  // the video's sound ended 3.5 s ago
  EXPECT_NEAR(block[880], 0.4f, 1e-6);
  // An effect stream does not duck.
  mixer.PushStream(cues, Constant(AudioClip::SampleRate, 0, 0), engine::OneShotRole::Effect);
  for (int i = 0; i < 40; ++i) mixer.Mix(block.data(), 441);
  EXPECT_NEAR(block[880], 0.4f, 1e-6);
}

}  // namespace
