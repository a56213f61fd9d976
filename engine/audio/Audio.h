#pragma once
// The audio module: clips, the mixer of sources, and the output devices.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/PlayRecord.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/WavWriter.h"
