#include "platform/AudioMixer.h"
#include "platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Arbitrary bytes as a sound effect file (WAV or Ogg Vorbis): what decodes is
// played to its end through a mixer. None may crash, hang or leak, or ask for
// memory the file does not justify, whatever the bytes are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Qor2::Platform::SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    const Qor2::Platform::AudioSampleHandle sample = Qor2::Platform::AudioMixer::LoadSample(data, size);
    if (!sample)
        return 0;
    Qor2::Platform::AudioMixer mixer(22050, 1);
    const int32_t channel = mixer.PlaySample(sample, false);
    std::vector<int16_t> out(2 * 4096);
    for (int i = 0; i < 4 && mixer.GetChannelState(channel).playing; ++i)
        mixer.Render(out.data(), 4096);
    return 0;
}
