#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/ToStringable.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class PropertyNode;

// Outcome codes of a resource load; -1 means the last load worked.
enum eResourceError : int32_t {
    RESOURCE_ERROR_NONE = -1,
    RESOURCE_ERROR_UNSPECIFIED = 0,
    RESOURCE_ERROR_OUT_OF_MEMORY = 1,
    RESOURCE_ERROR_PREREQUISITES = 2,
    RESOURCE_ERROR_FILE_NOT_FOUND = 3,
    RESOURCE_ERROR_FILENAME_EMPTY = 4,
    RESOURCE_ERROR_INVALID_FORMAT = 5,
    RESOURCE_ERROR_SUB_RESOURCE = 6,
    RESOURCE_ERROR_TOO_BIG = 7,
};

// The base of every loadable asset: where its file is, how that file is
// stored, and how its last load ended. "Loaded" means a load was attempted;
// the error code tells whether it worked. Loads never throw.
class ResourceObject : public BaseObject, public ToStringable {
public:
    // Reads "file" and "archive" when a node is given.
    explicit ResourceObject(const boost::shared_ptr<PropertyNode>& node);
    // A resource of one file, without a description node.
    explicit ResourceObject(const std::string& fileName);
    ~ResourceObject() override = default;

    // Loads the payload, records a failure as an error code and always ends
    // with SetLoaded.
    virtual bool Load() = 0;
    // The loaded payload; empty when there is none.
    virtual boost::shared_ptr<BaseObject> GetObject() = 0;
    // Back to not loaded with no error; lets the loader thread resume at once.
    virtual void Unload();
    virtual bool IsSameSource(const ResourceObject& other) const;
    // The quoted file name, " Loaded." after a load, and the error when there
    // is one.
    virtual std::string Describe() const;
    virtual void SetLoaded() { m_Loaded = true; }
    virtual void SetError(int32_t error) { m_Error = error; }

    std::string ToStringList() const override;

    void ReadProperties(const PropertyNode& node);
    std::string GetErrorText() const { return GetErrorText(m_Error); }
    static std::string GetErrorText(int32_t error);

    const std::string& GetFile() const { return m_File; }
    // Normalised as every resource file name is.
    void SetFile(const std::string& file);
    bool IsLoaded() const { return m_Loaded; }
    int32_t GetError() const { return m_Error; }
    bool HasError() const { return m_Error != RESOURCE_ERROR_NONE; }
    int32_t GetWeight() const { return m_Weight; }
    int32_t GetArchiveMode() const { return m_ArchiveMode; }
    void SetArchiveMode(int32_t mode) { m_ArchiveMode = mode; }

    // The mode an "archive" text names: "file", "zip", "encryptfile",
    // "encryptzip" (exact case); anything else means the default mode.
    static int32_t ArchiveModeFromText(const std::string& text);

protected:
    std::string m_File;
    bool m_Loaded = false;
    int32_t m_Error = RESOURCE_ERROR_NONE;
    int32_t m_Weight = 1;
    int32_t m_ArchiveMode = 1;
};

} // namespace Qor2
