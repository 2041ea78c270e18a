#include "platform/Audio.h"

#include "platform/Log.h"

#include <SDL.h>

#include <memory>

namespace Qor2::Platform {
namespace {

constexpr int32_t kDeviceBufferFrames = 1024;

struct AudioOutput {
    // A program that ends without StopAudio must not leave the device pulling
    // from a mixer that is gone.
    ~AudioOutput()
    {
        if (device != 0)
            SDL_CloseAudioDevice(device);
    }

    std::unique_ptr<AudioMixer> mixer;
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
};

AudioOutput g_Output;
bool g_ManualOutput = false;

void PullFromMixer(void* userData, Uint8* stream, int length)
{
    auto* mixer = static_cast<AudioMixer*>(userData);
    mixer->Render(reinterpret_cast<int16_t*>(stream), length / static_cast<int>(2 * sizeof(int16_t)));
}

bool OpenDevice(AudioMixer& mixer)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WriteLog(std::string("No sound: ") + SDL_GetError() + "\n");
        return false;
    }
    g_Output.subsystemStarted = true;
    SDL_AudioSpec wanted {};
    wanted.freq = mixer.GetOutputRate();
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = PullFromMixer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained {};
    // SDL converts when the device wants another rate or format.
    g_Output.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (g_Output.device == 0) {
        WriteLog(std::string("No sound device: ") + SDL_GetError() + "\n");
        return false;
    }
    // The device pulls what it obtained; the mixer is sized for it before
    // the first pull.
    mixer.ReserveRenderFrames(obtained.samples > 0 ? obtained.samples : kDeviceBufferFrames);
    SDL_PauseAudioDevice(g_Output.device, 0);
    return true;
}

} // namespace

bool StartAudio(int32_t outputRate, int32_t channelCount)
{
    StopAudio();
    auto mixer = std::make_unique<AudioMixer>(outputRate, channelCount);
    if (!g_ManualOutput && !OpenDevice(*mixer)) {
        StopAudio();
        return false;
    }
    g_Output.mixer = std::move(mixer);
    return true;
}

void StopAudio()
{
    if (g_Output.device != 0)
        SDL_CloseAudioDevice(g_Output.device);
    g_Output.device = 0;
    if (g_Output.subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_Output.subsystemStarted = false;
    g_Output.mixer.reset();
}

AudioMixer* GetAudioMixer()
{
    return g_Output.mixer.get();
}

bool SetManualAudioOutput(bool manual)
{
    const bool previous = g_ManualOutput;
    g_ManualOutput = manual;
    return previous;
}

} // namespace Qor2::Platform
