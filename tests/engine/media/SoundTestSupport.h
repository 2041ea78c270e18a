#pragma once
#include "engine/sound/Sound.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/sound/SoundManager.h"
#include "platform/Audio.h"
#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"
#include "tools/sample_sounds/SoundWriter.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace SoundTestSupport {

// A running sound manager whose mixer is driven by the test (no device), so
// every frame the test mixes is one it asked for.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousManual = Qor2::Platform::SetManualAudioOutput(true);
        m_Manager = std::make_unique<Qor2::SoundManager>();
        ASSERT_TRUE(Qor2::g_SoundEnabled);
        m_Mixer = Qor2::Platform::GetAudioMixer();
        m_Folder = TestSupport::MakeTempFolder("sound");
        // Resource files are named relative to the current folder.
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(m_Folder));
    }

    void TearDown() override
    {
        m_Manager.reset();
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetManualAudioOutput(m_PreviousManual);
    }

    // A WAV of a steady tone of this many frames at this rate.
    std::string WriteWav(const std::string& name, size_t frames, int rate)
    {
        const std::string path = m_Folder + "/" + name;
        EXPECT_TRUE(SoundWriter::WriteWav(path, std::vector<int16_t>(frames, 9000), 1, rate));
        return path;
    }

    // Stereo Ogg Vorbis music of this many frames at 44100 Hz.
    std::string WriteMusic(const std::string& name, size_t frames)
    {
        const std::string path = m_Folder + "/" + name;
        std::vector<int16_t> data(frames * 2);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<int16_t>(6000 * std::sin(static_cast<double>(i) * 0.02));
        EXPECT_TRUE(SoundWriter::WriteOggVorbis(path, data, 2, 44100));
        return path;
    }

    boost::shared_ptr<Qor2::Sound> LoadSound(
        const std::string& path, float volume = 1.0f, float panning = 1.0f, float pitch = 1.0f)
    {
        auto sound = boost::make_shared<Qor2::Sound>(volume, panning, pitch);
        EXPECT_EQ(0, Qor2::Load(path, *sound, 0));
        return sound;
    }

    void Mix(int32_t frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        m_Mixer->Render(out.data(), frames);
    }

    std::unique_ptr<Qor2::SoundManager> m_Manager;
    Qor2::Platform::AudioMixer* m_Mixer = nullptr;
    std::string m_Folder;
    std::string m_StartFolder;
    bool m_PreviousManual = false;
};

} // namespace SoundTestSupport
