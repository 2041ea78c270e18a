/*
 * Prepares a music stream from a description node. Load does not read the music itself: it checks
 * that the file exists, then hands the name, volume and panning to a new SoundStream, along with
 * any sync points.
 */
#include "engine/sound/ResourceStream.h"

#include "engine/core/Paths.h"
#include "engine/core/PropertyTree.h"
#include "engine/sound/ResourceSound.h"
#include "engine/sound/SoundStream.h"

#include <boost/make_shared.hpp>

namespace Qor2 {
namespace {

// Music files are looked for under the current folder.
std::string InCurrentFolder(const std::string& name)
{
    // An absolute name is kept; "a/b" becomes the current folder plus "/a/b".
    if (!name.empty() && name[0] == '/')
        return name;
    return GetCurrentFolder() + "/" + name;
}

} // namespace

ResourceStream::ResourceStream(const boost::shared_ptr<PropertyNode>& node)
    : ResourceObject(node)
{
    if (!node)
        return;
    m_SyncPointsFile = node->GetPropertyString("syncpointsfile");
    m_Volume = ReadFloatKey(*node, "volume", m_Volume);
    m_Panning = ReadFloatKey(*node, "panning", m_Panning);
}

bool ResourceStream::Load()
{
    m_Stream = boost::make_shared<SoundStream>();
    // An empty name is tested first, because it would otherwise turn into the path of the current
    // folder itself.
    if (m_File.empty() || !FileExists(InCurrentFolder(m_File))) {
        SetError(RESOURCE_ERROR_FILE_NOT_FOUND);
    } else {
        m_Stream->m_FileName = m_File;
        m_Stream->m_Volume = m_Volume;
        m_Stream->m_Panning = m_Panning;
        // A missing sync points file is no error: the stream is left without its name and the load
        // still succeeds.
        if (!m_SyncPointsFile.empty() && FileExists(InCurrentFolder(m_SyncPointsFile))) {
            m_Stream->m_SyncPointsFile = m_SyncPointsFile;
            m_Stream->LoadSyncPoints();
        }
    }
    SetLoaded();
    return !HasError();
}

boost::shared_ptr<BaseObject> ResourceStream::GetObject()
{
    return m_Stream;
}

void ResourceStream::Unload()
{
    // Whoever still holds the stream from GetObject keeps it alive.
    ResourceObject::Unload();
    m_Stream.reset();
}

std::string ResourceStream::ToStringList() const
{
    return std::string("Object: ") + (m_Stream ? "not 0" : "NULL") + "; SyncPoints: \"" + m_SyncPointsFile + "\""
        + ResourceObject::ToStringList();
}

boost::shared_ptr<BaseObject> ResourceStream::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return boost::make_shared<ResourceStream>(node);
}

} // namespace Qor2
