/*
 * Builds a trophy from its description entry, filling in missing resource keys from the trophy's
 * name, and keeps the two player flags, which are reset, loaded and saved apart from those fixed
 * fields.
 */
#include "game/shell/Trophy.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"

namespace {

std::string TextOr(const Qor2::PropertyNode& node, const char* key, const std::string& fallback)
{
    return node.HasProperty(key) ? node.GetPropertyString(key) : fallback;
}

} // namespace

// Members initialise in declaration order, so m_Name must stay declared before the keys whose
// defaults are built from it. An entry named "A" without a "header" gets "TEXT_A_HEADER".
Trophy::Trophy(const boost::shared_ptr<Qor2::PropertyNode>& entry)
    : m_Name(entry->GetPropertyString("name"))
    , m_TextKey(TextOr(*entry, "text", "TEXT_" + m_Name))
    , m_TrophyId(entry->HasProperty("tId") ? Qor2::StringToInt(entry->GetPropertyString("tId")) : -1)
    , m_HeaderKey(TextOr(*entry, "header", "TEXT_" + m_Name + "_HEADER"))
    , m_ImageKey(TextOr(*entry, "image", m_Name + "_IMAGE"))
    , m_StatsKey(TextOr(*entry, "stats", "TEXT_" + m_Name + "_STATS"))
    , m_HasStats(entry->GetPropertyBool("has_stats"))
{
}

void Trophy::Reset()
{
    m_Awarded = false;
    m_Shown = false;
}

void Trophy::Load(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    m_Awarded = node->GetPropertyBool("awarded");
    m_Shown = node->GetPropertyBool("shown");
}

void Trophy::Save(const boost::shared_ptr<Qor2::PropertyNode>& node) const
{
    node->AddBool("awarded", m_Awarded, true);
    node->AddBool("shown", m_Shown, true);
}
