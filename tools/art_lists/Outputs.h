#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What the placeholder-art tools write: their files, remembered with the
// fingerprint of the entry that made each (so an unchanged entry is not
// drawn again), and the resource description that names them.
namespace ArtLists {

// The record of the files a tool made in its output folder, kept in the
// folder's ".made" file as "<fingerprint> <relative path>" lines.
class MadeFiles {
public:
    explicit MadeFiles(const std::string& folder);

    // True when the file is there and was made from the same fingerprint.
    bool IsCurrent(const std::string& relativePath, uint64_t fingerprint) const;
    // The file is (or stays) made from that fingerprint.
    void Keep(const std::string& relativePath, uint64_t fingerprint);
    // Writes the record and deletes the files made before that no entry
    // makes any more. False when the record cannot be written.
    bool Save();

    const std::string& Folder() const { return m_Folder; }

private:
    std::string m_Folder;
    std::map<std::string, uint64_t> m_Before;
    std::map<std::string, uint64_t> m_Now;
};

// A resource description in the engine's format: sections in the order
// they first appear, each with its resources in the order added.
class Description {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    void Add(const std::string& section, const std::string& kind, const std::string& id, const Attributes& attributes);
    // The XML text, with a comment naming the tool that wrote it.
    std::string Text(const std::string& maker) const;

private:
    struct Resource {
        std::string kind;
        std::string id;
        Attributes attributes;
    };
    std::vector<std::pair<std::string, std::vector<Resource>>> m_Sections;
};

// Writes through a temporary file renamed over the target, creating the
// folders; a file that already holds the text is left untouched, so nothing
// that depends on it is rebuilt.
bool WriteTextIfChanged(const std::string& path, const std::string& text);
// Creates the folder and its parents; false on failure.
bool MakeFolders(const std::string& folder);
// Text with &, <, > and " written as entities.
std::string EscapeXml(const std::string& text);

} // namespace ArtLists
