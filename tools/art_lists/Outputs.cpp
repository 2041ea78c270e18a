#include "tools/art_lists/Outputs.h"

#include "tools/art_lists/ArtList.h"
#include "tools/sample_images/PictureWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>

namespace ArtLists {
namespace {

const char* const kRecordName = ".made";

bool Exists(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

MadeFiles::MadeFiles(const std::string& folder)
    : m_Folder(folder)
{
    std::string text;
    if (!ReadFile(folder + "/" + kRecordName, text))
        return;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t blank = line.find(' ');
        if (blank == std::string::npos || blank + 1 >= line.size())
            continue;
        m_Before[line.substr(blank + 1)] = std::strtoull(line.substr(0, blank).c_str(), nullptr, 16);
    }
}

bool MadeFiles::IsCurrent(const std::string& relativePath, uint64_t fingerprint) const
{
    const auto found = m_Before.find(relativePath);
    return found != m_Before.end() && found->second == fingerprint && Exists(m_Folder + "/" + relativePath);
}

void MadeFiles::Keep(const std::string& relativePath, uint64_t fingerprint)
{
    m_Now[relativePath] = fingerprint;
}

bool MadeFiles::Save()
{
    for (const auto& before : m_Before) {
        // Only paths inside the folder: the record is ours, but a stray line
        // must never delete anything else.
        if (m_Now.count(before.first) == 0 && before.first.find("..") == std::string::npos)
            std::remove((m_Folder + "/" + before.first).c_str());
    }
    std::string text;
    char number[32];
    for (const auto& now : m_Now) {
        std::snprintf(number, sizeof(number), "%016llx", static_cast<unsigned long long>(now.second));
        text += std::string(number) + " " + now.first + "\n";
    }
    m_Before = m_Now;
    return WriteTextIfChanged(m_Folder + "/" + kRecordName, text);
}

void Description::Add(
    const std::string& section, const std::string& kind, const std::string& id, const Attributes& attributes)
{
    for (auto& known : m_Sections) {
        if (known.first == section) {
            known.second.push_back({ kind, id, attributes });
            return;
        }
    }
    m_Sections.push_back({ section, { { kind, id, attributes } } });
}

std::string Description::Text(const std::string& maker) const
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Written by " + maker
        + " from the lists in data/samples; do not edit. -->\n<root>\n    <Vector id=\"Sections\">\n";
    for (const auto& section : m_Sections) {
        text += "        <Section name=\"" + EscapeXml(section.first) + "\">\n";
        for (const Resource& resource : section.second) {
            text += "            <" + resource.kind + " id=\"" + EscapeXml(resource.id) + "\"";
            for (const auto& attribute : resource.attributes)
                text += " " + attribute.first + "=\"" + EscapeXml(attribute.second) + "\"";
            text += "/>\n";
        }
        text += "        </Section>\n";
    }
    return text + "    </Vector>\n</root>\n";
}

bool MakeFolders(const std::string& folder)
{
    if (folder.empty() || Exists(folder))
        return true;
    if (!MakeFolders(FolderOf(folder)))
        return false;
    return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

bool WriteTextIfChanged(const std::string& path, const std::string& text)
{
    std::string before;
    if (ReadFile(path, before) && before == text)
        return true;
    return MakeFolders(FolderOf(path))
        && SampleImages::WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string EscapeXml(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace ArtLists
