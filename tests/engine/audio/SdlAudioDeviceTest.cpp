/*
 * Checks the SDL-backed device in both of its modes, and the factory that picks a device. When a
 * driver opens, SDL's callback thread pulls frames from the mixer; when none does, Update has to
 * advance the mixer instead. The mixer is declared before the device in each test, so it is
 * destroyed after it.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace {
using engine::AudioClip;
using engine::AudioMixer;
using engine::LogCapture;
using engine::LogLevel;
using engine::SdlAudioDevice;

TEST(SdlAudioDeviceTest, WithoutADeviceItWarnsAndRunsLikeTheNullDevice) {
  AudioMixer mixer;
  // The capture must exist before the device, since the warning comes from the device's
  // constructor.
  LogCapture log;
  SdlAudioDevice device(mixer, "no-such-driver");
  EXPECT_FALSE(device.IsOutputting());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio"));
  const auto id = mixer.CreateSource();
  mixer.PlayOneShot(id, AudioClip("cue", std::vector<float>(4410 * 2, 0.1f)));
  device.Update(0.05);
  EXPECT_EQ(mixer.GetMixedFrames(), 2205);
  device.Update(0.06);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

// SDL's "dummy" driver has a real callback thread but no hardware: the device must open and pull the mixer.
TEST(SdlAudioDeviceTest, OpensAndFeedsTheCallbackFromTheMixer) {
  AudioMixer mixer;
  SdlAudioDevice device(mixer, "dummy");
  ASSERT_TRUE(device.IsOutputting());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The callback runs on its own thread at an unknown moment, so the test polls, with a deadline
  // to keep it from hanging.
  while (mixer.GetMixedFrames() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(mixer.GetMixedFrames(), 0);
  device.Update(1.0);  // the callback drives time; Update adds nothing
  device.SetPaused(true);
  EXPECT_TRUE(device.IsPaused());
}

TEST(AudioDeviceTest, HeadlessRunsGetTheNullDevice) {
  AudioMixer mixer;
  const auto device = engine::CreateAudioDevice(mixer, true);
  EXPECT_FALSE(device->IsOutputting());
  device->Update(0.5);
  EXPECT_EQ(mixer.GetMixedFrames(), 22050);
}

}  // namespace
