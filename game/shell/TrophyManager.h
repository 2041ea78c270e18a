#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/RefCount.h"
#include "engine/core/Task.h"
#include "engine/scene/GameNode.h"
#include "game/shell/TrophyDescription.h"
#include "game/shell/TrophyPopupSupport.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Qor2 {
class PropertyNode;
}

template <class T> class TrophyManager;

// Ticks its manager's award pop-ups on the application's per-frame task
// manager, so they show over any scene. It holds the manager weakly: once
// the manager is gone (a profile released, also while the task's add was
// still pending) it does nothing and leaves the task manager.
template <class T> class TrophyTask : public Qor2::iTask {
public:
    TrophyTask(TrophyManager<T>* manager, const boost::weak_ptr<const void>& managerLife)
        : m_Manager(manager)
        , m_ManagerLife(managerLife)
    {
    }

    void Update(int32_t elapsedMs) override
    {
        if (m_ManagerLife.expired()) {
            SetFinished(true);
            return;
        }
        m_Manager->UpdatePopup(elapsedMs);
    }

private:
    TrophyManager<T>* m_Manager;
    boost::weak_ptr<const void> m_ManagerLife;
};

// A player's list of trophies, made from the trophy description. A trophy
// is awarded by name; each award queues a pop-up, and the pop-ups follow one
// another at least the popup time apart, in award order. The game's manager
// derives from it, decides when each trophy is won and builds the pop-up.
template <class T> class TrophyManager : public Qor2::BaseObject {
public:
    using TrophyPtr = boost::shared_ptr<T>;

    TrophyManager()
        : m_Life(boost::make_shared<char>())
    {
        TrophyDescription description = ReadTrophyDescription();
        m_PopupTime = description.popupTime;
        for (const boost::shared_ptr<Qor2::PropertyNode>& entry : description.entries)
            m_Trophies.push_back(boost::make_shared<T>(entry));
        m_PopupTask = boost::make_shared<TrophyTask<T>>(this, m_Life);
    }
    ~TrophyManager() override
    {
        if (m_PopupTask->IsActive())
            RemoveApplicationTask(m_PopupTask);
        // Pop-ups still on screen go with the profile.
        if (m_PopupNode)
            m_PopupNode->SetObsolete(true);
    }
    TrophyManager(const TrophyManager&) = delete;
    TrophyManager& operator=(const TrophyManager&) = delete;

    // The manager's counters, then every trophy's flags.
    virtual void Reset()
    {
        ResetCounters();
        for (const TrophyPtr& trophy : m_Trophies)
            trophy->Reset();
    }
    // The counters that lead to trophies; the list itself keeps none.
    virtual void ResetCounters() { }
    // Builds the pop-up of the trophy under the pop-up node.
    virtual void ShowPopup(const TrophyPtr& trophy, Qor2::GameNode* popupNode) = 0;
    // The counters in the profile's "trophy_manager" node.
    virtual void Load(const boost::shared_ptr<Qor2::PropertyNode>&) { }
    virtual void Save(const boost::shared_ptr<Qor2::PropertyNode>&) { }
    // Counts the pop-up time down and shows the next pop-up when it is due.
    virtual void UpdatePopup(int32_t elapsedMs)
    {
        if (m_PopupCountdown > 0)
            m_PopupCountdown -= elapsedMs;
        ShowNextPopup();
    }

    // Marks the trophy awarded at once and queues its pop-up. A name the
    // list does not hold is ignored with a log line; false then.
    bool AwardTrophy(const std::string& name)
    {
        const TrophyPtr trophy = FindTrophy(name);
        if (!trophy) {
            Qor2::DebugPrintf("No trophy is named %s; the award is ignored\n", name.c_str());
            return false;
        }
        if (!m_PopupNode)
            m_PopupNode = CreateTrophyPopupNode();
        trophy->SetAwarded(true);
        m_PopupQueue.push_back(trophy);
        ShowNextPopup();
        StartPopupTask();
        return true;
    }
    // The first queued pop-up, once the previous one is the popup time old.
    void ShowNextPopup()
    {
        if (m_PopupQueue.empty() || m_PopupCountdown >= 1)
            return;
        const TrophyPtr trophy = m_PopupQueue.front();
        m_PopupQueue.pop_front();
        ShowPopup(trophy, m_PopupNode.Get());
        m_PopupCountdown = m_PopupTime;
    }
    // Puts the pop-up task on the application's task manager unless it is
    // there already.
    void StartPopupTask()
    {
        if (!m_PopupTask->IsActive())
            AddApplicationTask(m_PopupTask);
    }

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
    // False outside 0 .. count - 1.
    bool IsAwarded(int32_t index) const
    {
        const TrophyPtr trophy = GetTrophy(index);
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
    // Null until the first award.
    Qor2::GameNode* GetPopupNode() const { return m_PopupNode.Get(); }
    const boost::shared_ptr<TrophyTask<T>>& GetPopupTask() const { return m_PopupTask; }

protected:
    int32_t m_PopupTime = TrophyDescription::kDefaultPopupTime;
    // Time left until the next pop-up may start.
    int32_t m_PopupCountdown = 0;
    // In the description's order, which is the trophy room's.
    std::vector<TrophyPtr> m_Trophies;
    Qor2::SmartPtr<Qor2::GameNode> m_PopupNode;
    std::deque<TrophyPtr> m_PopupQueue;

private:
    // Dies with the manager; the pop-up task watches it.
    boost::shared_ptr<const void> m_Life;
    boost::shared_ptr<TrophyTask<T>> m_PopupTask;
};
