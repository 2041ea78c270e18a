#pragma once
#include "engine/core/BaseObject.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {
class PropertyNode;
}

// One trophy as one player's trophy manager holds it: what the trophy
// description says about it, and whether this player has been awarded it and
// has seen it in the trophy room. The player's two flags are stored in the
// profile under the trophy's name.
class Trophy : public Qor2::BaseObject {
public:
    // From an entry of the trophy description; keys it lacks take the
    // defaults built from its "name".
    explicit Trophy(const boost::shared_ptr<Qor2::PropertyNode>& entry);
    ~Trophy() override = default;

    // Neither awarded nor shown.
    virtual void Reset();
    // The player's flags from a "Trophy" node; a missing flag reads false.
    virtual void Load(const boost::shared_ptr<Qor2::PropertyNode>& node);
    // Appends the untyped "awarded" and "shown".
    virtual void Save(const boost::shared_ptr<Qor2::PropertyNode>& node) const;

    const std::string& GetName() const { return m_Name; }
    const std::string& GetTextKey() const { return m_TextKey; }
    const std::string& GetHeaderKey() const { return m_HeaderKey; }
    const std::string& GetStatsKey() const { return m_StatsKey; }
    const std::string& GetImageKey() const { return m_ImageKey; }
    // -1 when the description gives none.
    int32_t GetTrophyId() const { return m_TrophyId; }
    bool HasStats() const { return m_HasStats; }

    bool IsAwarded() const { return m_Awarded; }
    void SetAwarded(bool awarded) { m_Awarded = awarded; }
    bool IsShown() const { return m_Shown; }
    void SetShown(bool shown) { m_Shown = shown; }

private:
    std::string m_Name;
    std::string m_TextKey;
    int32_t m_TrophyId = -1;
    std::string m_HeaderKey;
    std::string m_ImageKey;
    std::string m_StatsKey;
    bool m_HasStats = false;
    bool m_Awarded = false;
    bool m_Shown = false;
};
