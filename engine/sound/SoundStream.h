#pragma once
#include "engine/core/BaseObject.h"
#include "platform/AudioMixer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {

// One piece of music: its file, its volume, where its fade stands, where a
// pause left it, and the sync points of its sync-point file. The sound
// manager opens and plays it.
class SoundStream : public BaseObject {
public:
    SoundStream() = default;
    ~SoundStream() override;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Reads the sync-point file: a vector "SyncPoints" of nodes whose "value"
    // is a frame offset, decimal or "0x"/"#" hexadecimal. Elements without a
    // value are skipped; a file that cannot be read leaves the list empty.
    void LoadSyncPoints();

    bool IsOpen() const;

    Platform::AudioStreamHandle m_Handle;
    int32_t m_Channel = 0;
    float m_Volume = 1.0f;
    // Kept from the description; music always plays centred.
    float m_Panning = 0.0f;
    float m_CurrentVolume = 1.0f;
    float m_TargetVolume = 1.0f;
    float m_FadeStep = 0.0f;
    uint32_t m_SavedPosition = 0;
    std::string m_FileName;
    std::string m_SyncPointsFile;
    std::vector<uint32_t> m_SyncPoints;
};

} // namespace Qor2
