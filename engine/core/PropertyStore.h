#pragma once
#include "engine/core/ArchiveMode.h"
#include "engine/core/PropertyTree.h"

#include <string>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace Qor2 {

// The root of a tree that is read from one or more XML property files and
// saved to one file. The archive mode says where the files lie (plain, zip
// entry, scrambled); ARCHIVE_DEFAULT follows g_DefaultArchiveMode.
class PropertyStore : public PropertyNode {
public:
    // A non-empty name becomes the only file read and the file saved.
    explicit PropertyStore(const std::string& fileName = std::string());
    ~PropertyStore() override = default;

    // A new store with the same files and settings and clones of the children
    // in index order.
    boost::shared_ptr<AbstractProperty> Clone(int32_t depth = 0) const override;
    void CopyFrom(const AbstractProperty& other) override;

    // Writes one property below an XML parent: an untyped value inside a node
    // becomes an attribute, anything else an element.
    virtual void WriteProperty(
        const AbstractProperty& property, TiXmlNode& parent, bool parentIsNode, int32_t depth = 0) const;
    // Sets the attribute "id" when the property has a name.
    virtual void WriteId(const AbstractProperty& property, TiXmlElement& element) const;

    // Loads every file name in order, each in the effective mode; true only
    // when all of them loaded.
    bool Load();
    // One file into the store. Plain mode falls back to the scrambled twin
    // ("path.!") when the plain file is missing or broken; a plain file that
    // is simply not there adds nothing and still answers true.
    bool LoadFile(const std::string& path, int32_t archiveMode);
    // Whether the file is there in the effective mode and parses as XML.
    bool IsValidFile(const std::string& path) const;
    // Reads the file once and adds it when IsValidFile would accept it;
    // otherwise false and the store is left as it was.
    bool LoadValidFile(const std::string& path);
    // Writes the store to its file name (plus ".!" when scrambled) through a
    // temporary file renamed over the target, so a failed save leaves the old
    // file as it was. False (and a log line) on failure.
    bool Save() const;
    // The XML text Save writes, before scrambling.
    std::string ToXmlText() const;
    // Parses XML held in memory (no terminating zero needed) and adds it;
    // the source names the text in log lines.
    bool ParseText(const std::string& text, const std::string& source = "XML text");

    // Adds the children of every top-level element; false on a parse error.
    bool ReadDocument(const TiXmlDocument& document);
    // An element's property; empty for comments, text and the like.
    boost::shared_ptr<AbstractProperty> ReadNode(const TiXmlNode& node, int32_t depth = 0) const;
    boost::shared_ptr<AbstractProperty> ReadElement(const TiXmlElement& element, int32_t depth = 0) const;

    void AddFileName(const std::string& fileName) { m_FileNames.PushBack(fileName); }
    const QorVector<std::string>& GetFileNames() const { return m_FileNames; }
    const std::string& GetFileName() const { return m_FileName; }
    void SetFileName(const std::string& fileName) { m_FileName = fileName; }
    int32_t GetArchiveMode() const { return m_ArchiveMode; }
    void SetArchiveMode(int32_t archiveMode) { m_ArchiveMode = archiveMode; }
    // The store's mode with ARCHIVE_DEFAULT resolved.
    int32_t GetEffectiveArchiveMode() const;
    bool GetCondenseWhiteSpace() const { return m_CondenseWhiteSpace; }
    void SetCondenseWhiteSpace(bool condense) { m_CondenseWhiteSpace = condense; }

private:
    // The file's text in the effective mode; false when it is not there.
    bool ReadStoredText(const std::string& path, std::string& text) const;

    QorVector<std::string> m_FileNames;
    std::string m_FileName;
    int32_t m_ArchiveMode = ARCHIVE_DEFAULT;
    bool m_CondenseWhiteSpace = true;
};

// True when the text parses as XML without error.
bool IsParsableXml(const std::string& text);

} // namespace Qor2
