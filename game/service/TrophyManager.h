#pragma once
#include "engine/core/BaseObject.h"
#include "game/service/TrophyDescription.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class PropertyNode;
}

// A player's list of trophies, made from the trophy description; the game's
// manager derives from it and decides when each trophy is won.
template <class T> class TrophyManager : public Qor2::BaseObject {
public:
    using TrophyPtr = boost::shared_ptr<T>;

    TrophyManager()
    {
        TrophyDescription description = ReadTrophyDescription();
        m_PopupTime = description.popupTime;
        for (const boost::shared_ptr<Qor2::PropertyNode>& entry : description.entries)
            m_Trophies.push_back(boost::make_shared<T>(entry));
    }
    ~TrophyManager() override = default;

    // The manager's counters, then every trophy's flags.
    virtual void Reset()
    {
        ResetCounters();
        for (const TrophyPtr& trophy : m_Trophies)
            trophy->Reset();
    }
    // The counters that lead to trophies; the list itself keeps none.
    virtual void ResetCounters() { }
    // The counters in the profile's "trophy_manager" node.
    virtual void Load(const boost::shared_ptr<Qor2::PropertyNode>&) { }
    virtual void Save(const boost::shared_ptr<Qor2::PropertyNode>&) { }

    // The first trophy of exactly that name (case matters); empty when none.
    TrophyPtr FindTrophy(const std::string& name) const
    {
        for (const TrophyPtr& trophy : m_Trophies) {
            if (trophy->GetName() == name)
                return trophy;
        }
        return TrophyPtr();
    }
    // False for a name the list does not hold.
    bool IsAwardedByName(const std::string& name) const
    {
        const TrophyPtr trophy = FindTrophy(name);
        return trophy && trophy->IsAwarded();
    }
    // Empty outside 0 .. count - 1.
    TrophyPtr GetTrophy(int32_t index) const
    {
        if (index < 0 || index >= GetNumTrophies())
            return TrophyPtr();
        return m_Trophies[static_cast<size_t>(index)];
    }
    int32_t GetNumTrophies() const { return static_cast<int32_t>(m_Trophies.size()); }
    // The least time in ms between the starts of two award pop-ups.
    int32_t GetPopupTime() const { return m_PopupTime; }

protected:
    int32_t m_PopupTime = TrophyDescription::kDefaultPopupTime;
    // In the description's order, which is the trophy room's.
    std::vector<TrophyPtr> m_Trophies;
};
