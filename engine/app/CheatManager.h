#pragma once
#include "engine/core/BaseObject.h"
#include "engine/scene/InputListener.h"

#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class CheatManager;
class GameNode;
class InputHandler;
class SceneManager;

// One registered cheat word and what it calls.
class CheatInfo : public BaseObject {
public:
    // Called with the node the cheat acts on; true when it took effect.
    using Callback = bool (*)(GameNode* target, int32_t id, const std::string& extras);

    ~CheatInfo() override = default;

    Callback callback = nullptr;
    std::string name;
    // Lower case: the key under which the cheat is stored.
    std::string word;
    int32_t id = 0;
    // 0: no extra characters; n > 0: exactly n; below 0: any number, ended
    // by Enter.
    int32_t extraCount = 0;
    // The dialog or scene that registered it; not owned. Only compared, never
    // followed, so an owner that forgot RemoveCheats cannot be reached.
    GameNode* owner = nullptr;
    CheatManager* manager = nullptr;
};

// Developer cheat words typed on the keyboard. Shift+F5 switches cheat mode
// on and off; in the mode every key release is taken, and the typed text is
// matched at its end against the registered words, so typing errors before a
// word do not matter. A matched cheat calls its owner's callback when the
// owner is on screen; each activation ends cheat mode.
class CheatManager : public BaseObject, public iInputListener {
public:
    // Offered key events before every other listener when there is an input
    // handler.
    CheatManager(
        const boost::shared_ptr<InputHandler>& inputHandler, const boost::shared_ptr<SceneManager>& sceneManager);
    ~CheatManager() override;
    CheatManager(const CheatManager&) = delete;
    CheatManager& operator=(const CheatManager&) = delete;

    // The word is stored in lower case; a cheat stored under the same word
    // is replaced.
    void RegisterCheat(const std::string& name, const std::string& word, CheatInfo::Callback callback, int32_t id,
        GameNode* owner, int32_t extraCount);
    // Owners call it when they are deactivated.
    void RemoveCheats(GameNode* owner);

    // The toggle is never consumed; in cheat mode everything else is.
    bool OnKeyUp(const KeyboardMessageData* data) override;
    void ToggleCheatMode();

    // Nothing gives the manager sounds, so the switch is only kept.
    void SetPlaySound(bool playSound) { m_PlaySound = playSound; }
    bool GetPlaySound() const { return m_PlaySound; }
    // 0 off, 1 typing a word, 2 typing extra characters.
    int32_t GetState() const { return m_State; }
    const std::string& GetTyped() const { return m_Typed; }
    // The last status text; each also goes to the debug log.
    const std::string& GetStatus() const { return m_Status; }
    int32_t GetCheatCount() const { return static_cast<int32_t>(m_Cheats.size()); }

    static constexpr int32_t kStateOff = 0;
    static constexpr int32_t kStateWord = 1;
    static constexpr int32_t kStateExtras = 2;

protected:
    // Replaceable where there is no desktop keyboard.
    virtual bool IsShiftDown() const;

private:
    void MatchTyped();
    bool TryMatch();
    void CollectExtras();
    // By value: the extras are often the typed text, which activation clears.
    void Activate(const boost::shared_ptr<CheatInfo>& cheat, std::string extras);
    void Cancel();
    GameNode* FindTarget(const CheatInfo& cheat) const;
    void SetStatus(const std::string& text);
    void ShowExtrasPrompt();

    boost::weak_ptr<InputHandler> m_InputHandler;
    boost::weak_ptr<SceneManager> m_SceneManager;
    boost::unordered_map<std::string, boost::shared_ptr<CheatInfo>> m_Cheats;
    std::string m_Typed;
    int32_t m_State = kStateOff;
    boost::shared_ptr<CheatInfo> m_Pending;
    bool m_PlaySound = false;
    std::string m_Status;
};

} // namespace Qor2
