/*
 * Starts and stops the audio output on a device and in manual mode, and checks the rate and
 * channel count that its mixer reports.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

namespace {

using namespace Qor2::Platform;

// The tests run with SDL's dummy sound driver, which accepts a device.
TEST(AudioOutputTest, StartsOnTheDeviceAndStopsCleanly)
{
    ASSERT_TRUE(StartAudio(44100, 32));
    ASSERT_NE(GetAudioMixer(), nullptr);
    EXPECT_EQ(GetAudioMixer()->GetOutputRate(), 44100);
    EXPECT_EQ(GetAudioMixer()->GetChannelCount(), 32);
    StopAudio();
    EXPECT_EQ(GetAudioMixer(), nullptr);
    // Stopping again with nothing running has to be harmless.
    StopAudio();
}

TEST(AudioOutputTest, ManualOutputNeedsNoDevice)
{
    const bool previous = SetManualAudioOutput(true);
    ASSERT_TRUE(StartAudio(22050, 8));
    EXPECT_EQ(GetAudioMixer()->GetOutputRate(), 22050);
    StopAudio();
    SetManualAudioOutput(previous);
}

} // namespace
