/*
 * Turns a description node into a playable sound effect. The constructor reads the three factors
 * first because Load copies them into a new Sound, which it then fills from the file. GetObject
 * hands out that shared Sound until Unload drops it.
 */
#include "engine/sound/ResourceSound.h"

#include "engine/core/Paths.h"
#include "engine/core/PropertyTree.h"
#include "engine/sound/Sound.h"

#include <boost/make_shared.hpp>

#include <cstdio>

namespace Qor2 {

float ReadFloatKey(const PropertyNode& node, const char* key, float fallback)
{
    if (!node.HasProperty(key))
        return fallback;
    // Leading digits are enough: "0.5x" gives 0.5, while "x" or an empty string gives the
    // fallback.
    float value = fallback;
    return std::sscanf(node.GetPropertyString(key).c_str(), "%f", &value) == 1 ? value : fallback;
}

ResourceSound::ResourceSound(const boost::shared_ptr<PropertyNode>& node)
    : ResourceObject(node)
{
    if (node)
        ReadProperties(*node);
}

void ResourceSound::ReadProperties(const PropertyNode& node)
{
    // The current value is the fallback, so a missing key leaves the factor as it was.
    m_Volume = ReadFloatKey(node, "volume", m_Volume);
    m_Panning = ReadFloatKey(node, "panning", m_Panning);
    m_Pitch = ReadFloatKey(node, "pitch", m_Pitch);
}

bool ResourceSound::Load()
{
    // Made before the file is checked, so a failed load still leaves a Sound, one without a
    // sample.
    m_Sound = boost::make_shared<Sound>(m_Volume, m_Panning, m_Pitch);
    if (!FileExists(m_File))
        SetError(RESOURCE_ERROR_FILE_NOT_FOUND);
    else if (Qor2::Load(m_File, *m_Sound, m_ArchiveMode) != 0)
        SetError(RESOURCE_ERROR_UNSPECIFIED);
    SetLoaded();
    return !HasError();
}

boost::shared_ptr<BaseObject> ResourceSound::GetObject()
{
    return m_Sound;
}

void ResourceSound::Unload()
{
    ResourceObject::Unload();
    m_Sound.reset();
}

std::string ResourceSound::ToStringList() const
{
    const std::string length = m_Sound ? std::to_string(m_Sound->GetLengthMs()) + " ms" : "NULL";
    char volume[32];
    std::snprintf(volume, sizeof(volume), "%.1f", m_Volume);
    return "Object: " + length + "; Volume: " + volume + "; " + ResourceObject::ToStringList();
}

boost::shared_ptr<BaseObject> ResourceSound::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return boost::make_shared<ResourceSound>(node);
}

} // namespace Qor2
