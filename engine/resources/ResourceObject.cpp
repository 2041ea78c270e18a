/*
 * Keeps the state loadable assets share: a normalised file name, an archive mode, a loaded flag
 * and an error code. Both constructors and the property reader store names through SetFile, so
 * IsSameSource can compare plain strings. Unload resets the flag and the error together but keeps
 * the file and the mode, so the same object can be loaded again.
 */
#include "engine/resources/ResourceObject.h"

#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/Paths.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceManager.h"

namespace Qor2 {

ResourceObject::ResourceObject(const boost::shared_ptr<PropertyNode>& node)
{
    // A null node leaves the defaults: no file, archive mode 1, not loaded and no error.
    if (node)
        ReadProperties(*node);
}

ResourceObject::ResourceObject(const std::string& fileName)
{
    if (!fileName.empty())
        SetFile(fileName);
}

void ResourceObject::SetFile(const std::string& file)
{
    m_File = NormalizeRelativePath(file);
}

void ResourceObject::ReadProperties(const PropertyNode& node)
{
    // A property the node lacks keeps its current value.
    if (node.HasProperty("file"))
        SetFile(node.GetPropertyString("file"));
    if (node.HasProperty("archive"))
        m_ArchiveMode = ArchiveModeFromText(node.GetPropertyString("archive"));
}

int32_t ResourceObject::ArchiveModeFromText(const std::string& text)
{
    if (text == "file")
        return ARCHIVE_FILE;
    if (text == "zip")
        return ARCHIVE_ZIP;
    if (text == "encryptfile")
        return ARCHIVE_ENCRYPT_FILE;
    if (text == "encryptzip")
        return ARCHIVE_ENCRYPT_ZIP;
    return ARCHIVE_DEFAULT;
}

std::string ResourceObject::GetErrorText(int32_t error)
{
    switch (error) {
    case RESOURCE_ERROR_NONE:
        return "None.";
    case RESOURCE_ERROR_UNSPECIFIED:
        return "Unspecified.";
    case RESOURCE_ERROR_OUT_OF_MEMORY:
        return "Out of memory.";
    case RESOURCE_ERROR_PREREQUISITES:
        return "Prerequisites not fulfilled.";
    case RESOURCE_ERROR_FILE_NOT_FOUND:
        return "File not found.";
    case RESOURCE_ERROR_FILENAME_EMPTY:
        return "Filename is empty.";
    case RESOURCE_ERROR_INVALID_FORMAT:
        return "Invalid format.";
    case RESOURCE_ERROR_SUB_RESOURCE:
        return "A sub-resource didn't load.";
    case RESOURCE_ERROR_TOO_BIG:
        return "The file or the dimensions is too big.";
    default:
        return "Unknown.";
    }
}

std::string ResourceObject::Describe() const
{
    std::string text = "\"" + m_File + "\"";
    if (m_Loaded)
        text += " Loaded.";
    // Compare with RESOURCE_ERROR_NONE, not with zero: 0 is the unspecified error. With m_File
    // a.png, a load that ended in error 3 reads "a.png" Loaded. Error: File not found. [3].
    if (m_Error != RESOURCE_ERROR_NONE)
        text += " Error: " + GetErrorText() + " [" + std::to_string(m_Error) + "]";
    return text;
}

std::string ResourceObject::ToStringList() const
{
    return ToStringable::ToStringList() + Describe();
}

void ResourceObject::Unload()
{
    // Without a manager there is no one to wake; the state is reset all the same.
    if (const boost::shared_ptr<ResourceManager> manager = AppResourceManager())
        manager->WakeUp();
    m_Loaded = false;
    m_Error = RESOURCE_ERROR_NONE;
}

bool ResourceObject::IsSameSource(const ResourceObject& other) const
{
    // Resources without a file match nothing, not even each other.
    return !m_File.empty() && m_File == other.m_File;
}

} // namespace Qor2
