#pragma once
#include "engine/core/Factory.h"
#include "engine/resources/ResourceObject.h"

namespace Qor2 {

class SoundStream;

// The resource kind "Stream": a music file, always read as a plain file,
// with "volume", "panning" and an optional "syncpointsfile".
class ResourceStream : public ResourceObject {
public:
    explicit ResourceStream(const boost::shared_ptr<PropertyNode>& node);

    bool Load() override;
    // The held stream.
    boost::shared_ptr<BaseObject> GetObject() override;
    void Unload() override;
    std::string ToStringList() const override;

    const std::string& GetSyncPointsFile() const { return m_SyncPointsFile; }

    class _Factory : public SharedFactory {
    public:
        boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    boost::shared_ptr<SoundStream> m_Stream;
    std::string m_SyncPointsFile;
    float m_Volume = 1.0f;
    float m_Panning = 0.0f;
};

} // namespace Qor2
