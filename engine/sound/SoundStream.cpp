/*
 * Turns the text offsets of a sync-point file into 32-bit numbers and closes the mixer's stream
 * when its owner goes. StartStream hands the offsets to the mixer only when it opens the stream,
 * so LoadSyncPoints has to run before that.
 */
#include "engine/sound/SoundStream.h"

#include "engine/core/PropertyStore.h"
#include "engine/sound/SoundEnabled.h"
#include "platform/Audio.h"

#include <cstdlib>

namespace Qor2 {
namespace {

// An unsigned offset: decimal, or hexadecimal after "0x" or "#".
bool ParseOffset(const std::string& text, uint32_t& offset)
{
    int base = 10;
    size_t start = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    } else if (text.size() > 1 && text[0] == '#') {
        base = 16;
        start = 1;
    }
    const char* digits = text.c_str() + start;
    // strtoull would accept a sign and wrap a negative number round, so signs are refused here.
    if (*digits == '-' || *digits == '+' || *digits == '\0')
        return false;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(digits, &end, base);
    // Trailing text fails the whole value, and so does overflow, since strtoull then returns its
    // maximum. "0x1F" and "#1F" both give 31.
    if (*end != '\0' || value > 0xFFFFFFFFull)
        return false;
    offset = static_cast<uint32_t>(value);
    return true;
}

} // namespace

SoundStream::~SoundStream()
{
    // Once the manager has cleared g_SoundEnabled, the mixer is no longer called.
    Platform::AudioMixer* mixer = g_SoundEnabled ? Platform::GetAudioMixer() : nullptr;
    if (mixer && m_Handle)
        mixer->CloseStream(m_Handle);
}

bool SoundStream::IsOpen() const
{
    return m_Handle != nullptr;
}

void SoundStream::LoadSyncPoints()
{
    m_SyncPoints.clear();
    PropertyStore store(m_SyncPointsFile);
    if (!store.Load())
        return;
    const boost::shared_ptr<PropertyVector> points = store.GetPropertyVector("SyncPoints");
    if (!points)
        return;
    for (int32_t i = 0; i < points->GetCount(); ++i) {
        const boost::shared_ptr<PropertyNode> point = points->GetItemNode(i);
        uint32_t offset = 0;
        if (point && point->HasProperty("value") && ParseOffset(point->GetPropertyString("value"), offset))
            m_SyncPoints.push_back(offset);
    }
}

} // namespace Qor2
