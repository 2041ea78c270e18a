#pragma once
#include "engine/core/Factory.h"
#include "engine/resources/ResourceObject.h"

namespace Qor2 {

class Sound;

// The resource kind "Sound": a sound effect file with its volume, pan and
// pitch factors ("volume", "panning", "pitch").
class ResourceSound : public ResourceObject {
public:
    explicit ResourceSound(const boost::shared_ptr<PropertyNode>& node);

    void ReadProperties(const PropertyNode& node);
    bool Load() override;
    // The held sound.
    boost::shared_ptr<BaseObject> GetObject() override;
    void Unload() override;
    std::string ToStringList() const override;

    float GetVolume() const { return m_Volume; }
    float GetPanning() const { return m_Panning; }
    float GetPitch() const { return m_Pitch; }

    class _Factory : public SharedFactory {
    public:
        boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode> node) override;
    };

protected:
    boost::shared_ptr<Sound> m_Sound;
    float m_Volume = 1.0f;
    float m_Panning = 1.0f;
    float m_Pitch = 1.0f;
};

// A float key of a description node, read with "%f"; the fallback when the
// key is missing or not a number.
float ReadFloatKey(const PropertyNode& node, const char* key, float fallback);

} // namespace Qor2
