/*
 * Turns a preset element into a description and back. The constructor checks the file name, loads
 * the preset's object node and then takes type, id, place and flags from the element or that node.
 * A refused name or failed load does not stop it: the node stays null and the element's own values
 * are still read. MakeElement writes the description out in the form the constructor reads.
 */
#include "game/world/B2ObjectDesc.h"

#include "engine/core/NumberText.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/CareerKeys.h"

#include <boost/make_shared.hpp>

namespace {

bool ClimbsOut(const std::string& filename)
{
    // Compares whole path parts, split at either slash: "a/../b" is caught, while "a..b" passes.
    // With a trailing slash, start equals the size and the last part is empty, which compare still
    // accepts.
    size_t start = 0;
    while (start <= filename.size()) {
        const size_t end = filename.find_first_of("/\\", start);
        const size_t length = (end == std::string::npos ? filename.size() : end) - start;
        if (filename.compare(start, length, "..") == 0 && length == 2)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

bool IsAbsolute(const std::string& filename)
{
    // Covers a leading slash of either kind and a drive prefix such as "c:".
    return !filename.empty()
        && (filename[0] == '/' || filename[0] == '\\' || (filename.size() > 1 && filename[1] == ':'));
}

// The preset's "b2object" node; null, with the reason in the log, when the
// file is missing, cannot be read or holds no such node.
boost::shared_ptr<Qor2::PropertyNode> ReadPreset(const std::string& path)
{
    // Tested apart from loading so that the log tells a missing file from an unreadable one.
    if (!Qor2::FileExists(path)) {
        Qor2::LogOutput("Presets", "the preset file " + path + " is missing\n");
        return nullptr;
    }
    Qor2::PropertyStore store(path);
    if (!store.Load()) {
        Qor2::LogOutput("Presets", "the preset file " + path + " cannot be read\n");
        return nullptr;
    }
    boost::shared_ptr<Qor2::PropertyNode> node = store.GetPropertyNode("b2object");
    if (!node)
        Qor2::LogOutput("Presets", "the preset file " + path + " has no \"b2object\" node\n");
    return node;
}

} // namespace

std::string PresetFilePath(const std::string& filename)
{
    if (filename.empty() || IsAbsolute(filename) || ClimbsOut(filename)) {
        Qor2::LogOutput("Presets", "refused the preset file name \"" + filename + "\"\n");
        return std::string();
    }
    return CareerFileInDataFolder("data/presets/" + filename);
}

B2ObjectDesc::B2ObjectDesc(const Qor2::PropertyNode& element)
    : m_Filename(element.GetPropertyString("filename"))
{
    const std::string path = PresetFilePath(m_Filename);
    if (!path.empty())
        m_Node = ReadPreset(path);
    // The element's "temptype" overrides the preset node's type name; with neither, the type stays
    // empty.
    if (element.HasProperty("temptype"))
        m_Type = element.GetPropertyString("temptype");
    else if (m_Node)
        m_Type = m_Node->GetTypeName();
    if (m_Node && m_Node->HasProperty("objectid"))
        m_ObjectId = m_Node->GetPropertyString("objectid");
    // Only one pair is read; the other keeps its default of -1, which MakeElement relies on to
    // tell whether there is a cell.
    if (element.HasProperty("gridx")) {
        m_GridX = Qor2::StringToInt(element.GetPropertyString("gridx"));
        m_GridY = Qor2::StringToInt(element.GetPropertyString("gridy"));
    } else {
        m_X = Qor2::StringToInt(element.GetPropertyString("x"));
        m_Y = Qor2::StringToInt(element.GetPropertyString("y"));
    }
    if (element.HasProperty("unlockable"))
        m_Unlockable = element.GetPropertyBool("unlockable");
    if (element.HasProperty("new_object"))
        m_NewObject = element.GetPropertyBool("new_object");
}

boost::shared_ptr<Qor2::PropertyNode> B2ObjectDesc::MakeElement() const
{
    auto element = boost::make_shared<Qor2::PropertyNode>("", "Node");
    // The object id is left out, as the constructor takes it from the preset node.
    element->AddValue(new Qor2::PropertyValue("filename", m_Filename));
    element->AddValue(new Qor2::PropertyValue("temptype", m_Type));
    // A description placed by x and y carries no cell: with "gridx" the
    // element would stand on no cell and its x and y would go unread.
    if (m_GridX >= 0) {
        element->AddValue(new Qor2::PropertyValue("gridx", m_GridX));
        element->AddValue(new Qor2::PropertyValue("gridy", m_GridY));
    }
    // Written even beside a cell, where the constructor ignores them because "gridx" wins.
    element->AddValue(new Qor2::PropertyValue("x", m_X));
    element->AddValue(new Qor2::PropertyValue("y", m_Y));
    element->AddBool("unlockable", m_Unlockable);
    element->AddBool("new_object", m_NewObject);
    return element;
}
