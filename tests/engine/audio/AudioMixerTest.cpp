/*
 * Drives the mixer by hand and checks the samples and counts it returns, with no audio device
 * involved. The clips are chosen so that the output reveals inner state: a constant clip shows
 * gain, a ramp shows the read position, and the frames until a one-shot disappears show its speed.
 * Playback advances only through Mix, so expectations can be exact frame counts. The last test
 * instead runs Mix on a second thread beside control calls.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {
using engine::AudioClip;
using engine::AudioMixer;
using engine::SourceId;

// A clip holding the same value on both channels for every frame.
AudioClip Flat(const std::string& name, int frames, float value) {
  // Samples are interleaved left, right, so each frame needs two values; casting first makes the
  // doubling happen in size_t rather than int.
  return AudioClip(name, std::vector<float>(static_cast<std::size_t>(frames) * 2, value));
}

// A clip whose left channel rises by 1/frames per frame: interpolated output shows the read position directly.
AudioClip Ramp(int frames) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
    samples.push_back(0.0f);
  }
  return AudioClip("ramp", std::move(samples));
}

// Mixes one frame at a time and returns the left sample of each frame.
std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
  std::vector<float> left;
  float frame[2];
  for (int i = 0; i < frames; ++i) {
    // With blocks of one frame, an index in the result is an output frame number, and callers can
    // change pitch, mute or loop between two exact frames.
    mixer.Mix(frame, 1);
    left.push_back(frame[0]);
  }
  return left;
}

// Frames mixed, one at a time, until the source's one-shot count drops below `count`.
int FramesUntilFewerShots(AudioMixer& mixer, SourceId id, int count, int limit = 100000) {
  float frame[2];
  for (int n = 0; n < limit; ++n) {
    // The count is tested before mixing, so the result is the number of frames mixed: 0 when it is
    // already below, and -1 when `limit` frames were not enough, which keeps an endless shot from
    // hanging the test.
    if (mixer.GetOneShotCount(id) < count) return n;
    mixer.Mix(frame, 1);
  }
  return -1;
}

TEST(AudioMixerTest, PitchSetsHowLongAOneShotTakes) {
  struct Case { float pitch; int frames; };
  // A 1000-frame clip at pitch p lasts 1000 / p output frames, rounded up: 1000 / 1.5 = 666.7
  // gives 667, and 1000 / 0.86 = 1162.8 gives 1163.
  for (const Case c : {Case{1.0f, 1000}, Case{1.5f, 667}, Case{2.0f, 500}, Case{0.5f, 2000}, Case{0.86f, 1163}}) {
    AudioMixer mixer;
    const SourceId id = mixer.CreateSource();
    mixer.SetPitch(id, c.pitch);
    mixer.PlayOneShot(id, Flat("a", 1000, 0.1f));
    EXPECT_EQ(FramesUntilFewerShots(mixer, id, 1), c.frames) << c.pitch;
    EXPECT_FALSE(mixer.IsPlaying(id));
  }
}

// The source has one pitch: changing it bends both one-shots still sounding, from that moment on.
TEST(AudioMixerTest, SetPitchChangesEveryOneShotStillSounding) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.PlayOneShot(id, Flat("first", 1000, 0.1f));
  MixFrames(mixer, 200);
  mixer.PlayOneShot(id, Flat("second", 1000, 0.1f));
  MixFrames(mixer, 100);  // first at 300, second at 100
  mixer.SetPitch(id, 1.5f);
  EXPECT_EQ(mixer.GetOneShotCount(id), 2);
  const int firstEnds = FramesUntilFewerShots(mixer, id, 2);
  EXPECT_EQ(firstEnds, 467);  // 700 frames left / 1.5
  EXPECT_EQ(FramesUntilFewerShots(mixer, id, 1), 600 - firstEnds);  // 900 left / 1.5
}

TEST(AudioMixerTest, PitchResamplesWithLinearInterpolation) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.SetPitch(id, 1.5f);
  mixer.PlayOneShot(id, Ramp(1000));
  const auto left = MixFrames(mixer, 10);
  // Output frame k reads position 1.5 * k, so odd frames fall between samples: k = 1 lies halfway
  // between 0.001 and 0.002 and must give 0.0015.
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(left[k], 1.5f * k / 1000.0f, 1e-6) << k;
}

TEST(AudioMixerTest, PitchIsClampedAndIgnoresNonsense) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.SetPitch(id, 10.0f);
  EXPECT_EQ(mixer.GetPitch(id), AudioMixer::MaxPitch);
  mixer.SetPitch(id, -1.0f);
  EXPECT_EQ(mixer.GetPitch(id), 0.0f);
  mixer.SetPitch(id, 0.86f);
  mixer.SetPitch(id, std::nanf(""));
  EXPECT_FLOAT_EQ(mixer.GetPitch(id), 0.86f);
}

TEST(AudioMixerTest, VolumeScalesSamples) {
  struct Case { float volume; float scale; float expected; };
  // The result is 0.4 * volume * scale with volume held to at most 1: two halves give 0.1, while a
  // volume of 2 still gives 0.4.
  for (const Case c : {Case{1, 1, 0.4f}, Case{0.5f, 1, 0.2f}, Case{0.5f, 0.5f, 0.1f}, Case{0, 1, 0}, Case{2, 1, 0.4f}}) {
    AudioMixer mixer;
    const SourceId id = mixer.CreateSource();
    mixer.SetVolume(id, c.volume);
    mixer.PlayOneShot(id, Flat("a", 100, 0.4f), c.scale);
    EXPECT_NEAR(MixFrames(mixer, 1)[0], c.expected, 1e-6) << c.volume << " " << c.scale;
  }
}

TEST(AudioMixerTest, MuteGivesSilenceButTimePasses) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.PlayOneShot(id, Ramp(1000));
  mixer.SetMute(id, true);
  // The ramp rises by 0.001 per frame, so after 400 silent frames the next audible sample is 0.4;
  // that makes 401 of 1000 frames used and 599 left.
  for (float v : MixFrames(mixer, 400)) ASSERT_EQ(v, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.SetMute(id, false);
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.4f, 1e-6);  // resumes where it would have been
  EXPECT_EQ(FramesUntilFewerShots(mixer, id, 1), 599);
}

TEST(AudioMixerTest, LoopKeepsPlayingUntilStoppedOrUnlooped) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.SetLoop(id, true);
  mixer.Play(id, Ramp(100));
  const auto left = MixFrames(mixer, 10050);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_NEAR(left[10049], 0.49f, 1e-6);  // 100 passes and half of the next
  // The read position is 50 here, so with looping off the current pass has 50 frames left and then
  // the clip ends by itself.
  mixer.SetLoop(id, false);
  MixFrames(mixer, 50);
  EXPECT_FALSE(mixer.IsPlaying(id));

  mixer.SetLoop(id, true);
  // Play without a clip restarts the one given earlier. Looping has to be on again, or the
  // 100-frame clip would end within the 1000 frames and leave Stop nothing to do.
  mixer.Play(id);
  MixFrames(mixer, 1000);
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixerTest, LoopFollowsThePitchToo) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.SetLoop(id, true);
  mixer.SetPitch(id, 2.0f);
  mixer.Play(id, Ramp(100));
  const auto left = MixFrames(mixer, 30);
  EXPECT_NEAR(left[25], 0.5f, 1e-6);  // frame 50
  EXPECT_NEAR(left[29], 0.58f, 1e-6);
}

TEST(AudioMixerTest, PlayReplacesTheMainClipAndStopLeavesOneShots) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.Play(id, Flat("music1", 1000, 0.1f));
  mixer.Play(id, Flat("music2", 1000, 0.2f));
  mixer.PlayOneShot(id, Flat("cue", 1000, 0.3f));
  EXPECT_EQ(mixer.GetClipName(id), "music2");
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.5f, 1e-6);
  mixer.Stop(id);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.3f, 1e-6);
  mixer.Play(id);
  mixer.StopAll(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(MixFrames(mixer, 1)[0], 0.0f);
}

// A sum beyond the knee is rounded off below full scale instead of clipped; quieter frames pass unchanged.
TEST(AudioMixerTest, SourcesAreIndependentAndTheSumIsSoftClipped) {
  AudioMixer mixer;
  const SourceId cues = mixer.CreateSource();
  const SourceId music = mixer.CreateSource();
  mixer.SetPitch(cues, 2.0f);
  mixer.PlayOneShot(cues, Flat("cue", 100, 0.7f));
  mixer.Play(music, Flat("music", 100, 0.6f));
  // The inputs add up to 0.7 + 0.6 = 1.3, so only a bent sum can land between 0.99 and 1.
  const float loud = MixFrames(mixer, 1)[0];
  EXPECT_LT(loud, 1.0f);
  EXPECT_GT(loud, 0.99f);
  // At pitch 2 the 100-frame cue lasts 50 output frames, one of which is already mixed. The music
  // keeps pitch 1, so it is halfway through and then sounds alone.
  EXPECT_EQ(FramesUntilFewerShots(mixer, cues, 1), 49);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.6f, 1e-6);
}

TEST(AudioMixerTest, SoftClipBendsOnlyAboveTheKnee) {
  struct Case { float in; float low; float high; };
  // Equal bounds demand the input back unchanged, as up to 0.9 on either side of zero. Beyond that
  // the output must lie in a range that stays below full scale.
  for (const Case c : {Case{0.5f, 0.5f, 0.5f}, Case{0.9f, 0.9f, 0.9f}, Case{-0.9f, -0.9f, -0.9f},
                       Case{0.95f, 0.93f, 0.95f}, Case{1.0f, 0.97f, 0.9999f}, Case{4.0f, 0.999f, 0.9999f},
                       Case{-40.0f, -0.9999f, -0.999f}}) {
    const float out = AudioMixer::SoftClip(c.in);
    EXPECT_GE(out, c.low) << c.in;
    EXPECT_LE(out, c.high) << c.in;
  }
  EXPECT_EQ(AudioMixer::SoftClip(std::nanf("")), 0.0f);
  EXPECT_LT(AudioMixer::SoftClip(0.92f), AudioMixer::SoftClip(0.93f));  // still rising: loud stays louder
}

TEST(AudioMixerTest, NoSampleEverReachesFullScale) {
  AudioMixer mixer;
  std::vector<SourceId> sources;
  for (int i = 0; i < 6; ++i) {
    sources.push_back(mixer.CreateSource());
    std::vector<float> square;
    for (int f = 0; f < 4000; ++f) {
      // Source i flips sign every 20 + 7 * i frames, so the waves drift in and out of step. In the
      // first 20 frames all agree: three sources at 0.9 and three panned down to 0.45 add up to
      // 4.05 on each side.
      const float v = (f / (20 + i * 7)) % 2 ? 0.9f : -0.9f;
      square.push_back(v);
      square.push_back(-v);
    }
    mixer.PlayOneShot(sources.back(), AudioClip("loud", std::move(square)), 1.0f, i % 2 ? 0.5f : -0.5f);
  }
  std::vector<float> out(4000 * 2);
  mixer.Mix(out.data(), 4000);
  for (float v : out) ASSERT_LT(std::abs(v), 1.0f);
}

TEST(AudioMixerTest, PanPlacesAOneShotBetweenTheSides) {
  struct Case { float pan; float left; float right; };
  // The near side keeps its full level and the far side is scaled by 1 - |pan|: at -0.25 the right
  // gets 0.4 * 0.75 = 0.3. A pan of 7 acts as 1.
  for (const Case c : {Case{0.f, 0.4f, 0.4f}, Case{-1.f, 0.4f, 0.f}, Case{1.f, 0.f, 0.4f}, Case{0.5f, 0.2f, 0.4f},
                       Case{-0.25f, 0.4f, 0.3f}, Case{7.f, 0.f, 0.4f}}) {
    AudioMixer mixer;
    const SourceId id = mixer.CreateSource();
    mixer.PlayOneShot(id, Flat("a", 100, 0.4f), 1.0f, c.pan);
    float frame[2];
    mixer.Mix(frame, 1);
    EXPECT_NEAR(frame[0], c.left, 1e-6) << c.pan;
    EXPECT_NEAR(frame[1], c.right, 1e-6) << c.pan;
  }
}

TEST(AudioMixerTest, AOneShotOfAMonoFileSoundsOnBothSides) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.PlayOneShot(id, AudioClip("mono", std::vector<std::int16_t>(100, 8192), 1));
  float frame[2];
  mixer.Mix(frame, 1);
  EXPECT_NEAR(frame[0], 0.25f, 1e-6);
  EXPECT_NEAR(frame[1], 0.25f, 1e-6);
}

// The music glides down under a voice cue (a lead) and back up once the cue has ended; effects leave it alone.
TEST(AudioMixerTest, DuckingLowersASourceWhileTheOtherSounds) {
  AudioMixer mixer;
  const SourceId voice = mixer.CreateSource();
  const SourceId music = mixer.CreateSource();
  mixer.SetLoop(music, true);
  mixer.Play(music, Flat("music", 1000, 0.4f));
  mixer.SetDucking(music, voice, 0.25f);
  // A block of 441 frames is 10 ms at 44100 Hz, and index 880 is the left sample of its last
  // frame, the latest point of any glide.
  std::vector<float> block(2 * 441);
  mixer.Mix(block.data(), 441);
  EXPECT_NEAR(block[880], 0.4f, 1e-6);  // nothing to duck under yet
  mixer.PlayOneShot(voice, Flat("splash", 4410, 0.0f));
  mixer.Mix(block.data(), 441);
  EXPECT_NEAR(block[880], 0.4f, 1e-6);  // an effect is no reason to duck
  mixer.PlayOneShot(voice, Flat("cue", 44100, 0.0f), 1.0f, 0.0f, engine::OneShotRole::Lead);  // a silent second
  for (int i = 0; i < 40; ++i) mixer.Mix(block.data(), 441);  // 0.4 s: well past the attack
  // The cue holds only zeros, so the block carries the music alone: 0.4 * 0.25 = 0.1. The wider
  // tolerance allows for a glide still settling.
  EXPECT_NEAR(block[880], 0.1f, 2e-3);
  for (int i = 0; i < 60; ++i) mixer.Mix(block.data(), 441);  // the cue ends at 1 s
  // The 40 and 60 blocks used up all 44100 frames of the cue, so this is the first block without a
  // lead.
  mixer.Mix(block.data(), 441);
  EXPECT_LT(block[880], 0.2f);  // gliding back, not jumping
  for (int i = 0; i < 400; ++i) mixer.Mix(block.data(), 441);  // 4 s of release
  EXPECT_NEAR(block[880], 0.4f, 1e-6);
  mixer.SetDucking(music, voice, 1.0f);
  mixer.PlayOneShot(voice, Flat("cue", 4410, 0.0f), 1.0f, 0.0f, engine::OneShotRole::Lead);
  mixer.Mix(block.data(), 441);
  EXPECT_NEAR(block[880], 0.4f, 1e-6);  // no longer ducked
}

TEST(AudioMixerTest, EmptyClipsAndUnknownSourcesDoNothing) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  mixer.PlayOneShot(id, AudioClip());
  mixer.Play(id, AudioClip());
  EXPECT_FALSE(mixer.IsPlaying(id));
  mixer.DestroySource(id);
  EXPECT_FALSE(mixer.HasSource(id));
  mixer.PlayOneShot(id, Flat("a", 10, 0.5f));
  mixer.SetPitch(id, 2.0f);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(MixFrames(mixer, 1)[0], 0.0f);
  EXPECT_NE(mixer.CreateSource(), id);  // ids are never reused
}

TEST(AudioMixerTest, MixCountsFrames) {
  AudioMixer mixer;
  std::vector<float> buffer(512 * 2);
  mixer.Mix(buffer.data(), 512);
  mixer.Mix(buffer.data(), 100);
  EXPECT_EQ(mixer.GetMixedFrames(), 612);
}

// The audio thread mixes while the main thread plays and changes sources; nothing may tear or crash.
TEST(AudioMixerTest, MixRunsSafelyBesideControlCalls) {
  AudioMixer mixer;
  const SourceId id = mixer.CreateSource();
  const AudioClip clip = Flat("a", 64, 0.01f);
  std::atomic<bool> done{false};
  // The thread refers to the mixer and the flag by reference, so it must be joined before either
  // goes out of scope.
  std::thread audio([&] {
    std::vector<float> buffer(256 * 2);
    while (!done) mixer.Mix(buffer.data(), 256);
  });
  for (int i = 0; i < 20000; ++i) {
    // At these pitches the 64-frame clip lasts 32 to 128 output frames, less than one 256-frame
    // block, so shots can end inside Mix while others are added here.
    mixer.PlayOneShot(id, clip);
    mixer.SetPitch(id, 0.5f + static_cast<float>(i % 4) * 0.5f);
    if (i % 100 == 0) mixer.StopAll(id);
  }
  done = true;
  audio.join();
  mixer.StopAll(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

}  // namespace
