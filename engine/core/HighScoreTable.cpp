/*
 * Turns one score table into a property element and back. The constructor reads the numbers, then
 * has the object factory make each entry from its element, and counts those it cannot make instead
 * of failing, so the owner can see that writing the table again would lose them. Write lets each
 * entry fill its own element and makes sure that the element ends up with a type name.
 */
#include "engine/core/HighScoreTable.h"

#include "engine/core/Application.h"
#include "engine/core/NumberText.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"

#include <exception>

namespace Qor2 {
namespace {

// An entry that names no type could never be made again, and an element
// without a tag would spoil the whole file.
const char* const kUnregisteredEntryType = "HighScoreEntry";

// An absent key leaves the field at its default: -1 for the last score and the maximum, 0 for the
// uid.
void ReadNumber(const PropertyNode& element, const char* name, int32_t& field)
{
    if (element.HasProperty(name))
        field = StringToInt(element.GetPropertyString(name));
}

} // namespace

HighScoreTable::HighScoreTable(const boost::shared_ptr<PropertyNode>& element)
{
    ReadNumber(*element, "lastscore", m_LastScore);
    ReadNumber(*element, "uid", m_Uid);
    ReadNumber(*element, "maxentries", m_MaxEntries);
    const boost::shared_ptr<PropertyVector> entries = element->GetPropertyVector("entries");
    if (!entries)
        return;
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (!factory) {
        DebugPrintf(
            "The entries of score table \"%s\" cannot be read without an object factory\n", element->GetName().c_str());
        // Every element counts as unread: a table with 5 stored entries reports 5 and does not
        // pass for an empty one.
        m_UnreadEntries = entries->GetCount();
        return;
    }
    for (int32_t i = 0; i < entries->GetCount(); ++i) {
        const boost::shared_ptr<PropertyNode> item = entries->GetItemNode(i);
        if (!item) {
            ++m_UnreadEntries;
            continue;
        }
        boost::shared_ptr<HighScoreEntry> entry;
        try {
            // An object of another class casts to null, so it lands in the unread count below
            // without a log line.
            entry = boost::dynamic_pointer_cast<HighScoreEntry>(factory->CreateShared(item));
        } catch (const std::exception& error) {
            DebugPrintf(
                "An entry of score table \"%s\" could not be made: %s\n", element->GetName().c_str(), error.what());
        }
        if (entry)
            m_Entries.PushBack(entry);
        else
            ++m_UnreadEntries;
    }
}

void HighScoreTable::Write(const boost::shared_ptr<PropertyNode>& element) const
{
    element->AddValue(new PropertyValue("maxentries", m_MaxEntries, true));
    element->AddValue(new PropertyValue("lastscore", m_LastScore, true));
    element->AddValue(new PropertyValue("uid", m_Uid, true));
    if (m_Entries.IsEmpty())
        return;
    const boost::shared_ptr<PropertyVector> entries = element->AddVector("entries");
    for (const boost::shared_ptr<HighScoreEntry>& entry : m_Entries) {
        const boost::shared_ptr<PropertyNode> item = entries->AddNode("", "");
        entry->Write(item);
        if (item->GetTypeName().empty())
            item->SetTypeName(kUnregisteredEntryType);
    }
}

} // namespace Qor2
