/*
 * Listens for key releases and runs a callback when a registered word has been typed. Shift with
 * the toggle key switches from off to word mode; a match there either fires at once or moves to
 * extras mode, which gathers parameter characters until enough are typed or Enter is pressed.
 * m_State, m_Typed and m_Pending carry the progress from one key to the next, and an activation or
 * cancellation returns to off. Activate asks FindTarget which node may receive the callback.
 */
#include "engine/app/CheatManager.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/scene/InputHandler.h"
#include "engine/graphics/KeyCodes.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"
#include "engine/graphics/WindowHelpers.h"

#include <boost/make_shared.hpp>

#include <cctype>

namespace Qor2 {
namespace {

constexpr int32_t kToggleKey = KEY_F1 + 4;

// Byte by byte with the global locale's classification, as the words were
// always compared.
void LowerCaseBytes(std::string& text)
{
    // The cast to unsigned char is needed: a negative char other than EOF is undefined input for
    // std::tolower.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

// Both references are weak, so the manager keeps neither object alive and must lock them before
// each use.
CheatManager::CheatManager(
    const boost::shared_ptr<InputHandler>& inputHandler, const boost::shared_ptr<SceneManager>& sceneManager)
    : m_InputHandler(inputHandler)
    , m_SceneManager(sceneManager)
{
    if (inputHandler)
        inputHandler->AddGlobalListener(this);
}

CheatManager::~CheatManager()
{
    // The handler we joined may not be the application's.
    if (const boost::shared_ptr<InputHandler> handler = m_InputHandler.lock())
        handler->RemoveGlobalListener(this);
}

void CheatManager::RegisterCheat(const std::string& name, const std::string& word, CheatInfo::Callback callback,
    int32_t id, GameNode* owner, int32_t extraCount)
{
    auto cheat = boost::make_shared<CheatInfo>();
    cheat->callback = callback;
    cheat->name = name;
    cheat->word = word;
    LowerCaseBytes(cheat->word);
    cheat->id = id;
    cheat->extraCount = extraCount;
    cheat->owner = owner;
    cheat->manager = this;
    // The lower-cased word is the key, so registering "God" after "god" replaces the first cheat,
    // whoever owns it.
    m_Cheats[cheat->word] = cheat;
}

// Owners are held as bare pointers, so a node's cheats must be removed before the node goes. Null
// removes the cheats that have no owner. If the pending cheat goes, m_State is left alone and
// CollectExtras returns to word mode at the next character.
void CheatManager::RemoveCheats(GameNode* owner)
{
    for (auto it = m_Cheats.begin(); it != m_Cheats.end();) {
        if (it->second->owner == owner)
            it = m_Cheats.erase(it);
        else
            ++it;
    }
    if (m_Pending && m_Pending->owner == owner)
        m_Pending.reset();
}

bool CheatManager::IsShiftDown() const
{
    return IsKeyDown(KEY_SHIFT);
}

bool CheatManager::OnKeyUp(const KeyboardMessageData* data)
{
    if (!data)
        return false;
    const int32_t key = data->GetKeyCode();
    // Shift must still be held when the toggle key comes up.
    if (key == kToggleKey && IsShiftDown()) {
        ToggleCheatMode();
        return false;
    }
    if (m_State == kStateOff)
        return false;
    if (key == KEY_ENTER) {
        const boost::shared_ptr<CheatInfo> pending = m_Pending;
        m_Pending.reset();
        // Enter completes only an open-ended cheat, one with a negative extraCount. With a fixed
        // count still short, or nothing pending, it cancels.
        if (m_State == kStateExtras && pending && pending->extraCount <= 0)
            Activate(pending, m_Typed);
        else
            Cancel();
        m_State = kStateOff;
        return true;
    }
    if (key == KEY_ESCAPE) {
        Cancel();
        m_Pending.reset();
        m_State = kStateOff;
        return true;
    }
    // Extras keep their letter case, since only MatchTyped lowers m_Typed.
    m_Typed += data->GetText().GetString();
    if (m_State == kStateWord)
        MatchTyped();
    else if (m_State == kStateExtras)
        CollectExtras();
    return true;
}

void CheatManager::ToggleCheatMode()
{
    m_Pending.reset();
    m_Typed.clear();
    m_State = m_State == kStateOff ? kStateWord : kStateOff;
    SetStatus(m_State == kStateOff ? "Cheat mode OFF." : "Cheat mode ON.");
}

void CheatManager::MatchTyped()
{
    LowerCaseBytes(m_Typed);
    // Drops leading characters until the rest matches or begins a word. With only "god"
    // registered, "gog" and "og" fail, and "g" stays as a possible new start.
    while (!m_Typed.empty()) {
        if (TryMatch())
            return;
        m_Typed.erase(0, 1);
    }
}

bool CheatManager::TryMatch()
{
    const auto found = m_Cheats.find(m_Typed);
    if (found != m_Cheats.end()) {
        // This copy keeps the cheat alive if its callback removes it from the map.
        const boost::shared_ptr<CheatInfo> cheat = found->second;
        // Both branches leave m_Typed empty, which ends the loop in MatchTyped whatever is
        // returned here.
        if (cheat->extraCount != 0) {
            m_Pending = cheat;
            m_Typed.clear();
            m_State = kStateExtras;
            ShowExtrasPrompt();
        } else {
            Activate(cheat, m_Typed);
        }
    }
    // Still the start of some word: wait for more characters.
    for (const auto& entry : m_Cheats) {
        const std::string& word = entry.first;
        if (m_Typed.size() < word.size() && word.compare(0, m_Typed.size(), m_Typed) == 0)
            return true;
    }
    return false;
}

void CheatManager::CollectExtras()
{
    if (!m_Pending) {
        m_State = kStateWord;
        return;
    }
    const int32_t count = m_Pending->extraCount;
    // Counts bytes, not keys. With a count of 2, "0" prompts again and "07" activates; a negative
    // count waits for Enter.
    if (count >= 1 && static_cast<int32_t>(m_Typed.size()) >= count) {
        const boost::shared_ptr<CheatInfo> cheat = m_Pending;
        m_Pending.reset();
        m_State = kStateOff;
        Activate(cheat, m_Typed);
        return;
    }
    ShowExtrasPrompt();
}

void CheatManager::ShowExtrasPrompt()
{
    if (!m_Pending)
        return;
    if (m_Pending->extraCount < 0)
        SetStatus("Type some extra characters: " + m_Typed);
    else
        SetStatus("Type the " + std::to_string(m_Pending->extraCount) + " extra characters: " + m_Typed);
}

GameNode* CheatManager::FindTarget(const CheatInfo& cheat) const
{
    const boost::shared_ptr<SceneManager> scenes = m_SceneManager.lock();
    Scene* scene = scenes ? scenes->GetCurrentScene() : nullptr;
    if (!scene || !cheat.owner || cheat.owner == scene)
        return scene;
    // A dialog's cheats work while the dialog is open on the current scene
    // and takes input.
    for (GameNode* child = scene->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child != cheat.owner)
            continue;
        const Dialog* dialog = dynamic_cast<const Dialog*>(child);
        // A child that is itself a scene does not qualify, even if it is also a dialog.
        if (dialog && !dynamic_cast<const Scene*>(child) && dialog->IsClickable())
            return child;
    }
    // This differs from the cheat's owner, which makes Activate refuse the cheat.
    return scene;
}

// The extras come by value because callers pass m_Typed, which is cleared before the callback gets
// the text.
void CheatManager::Activate(const boost::shared_ptr<CheatInfo>& cheat, std::string extras)
{
    GameNode* target = FindTarget(*cheat);
    m_Typed.clear();
    m_State = kStateOff;
    if (cheat->owner && target != cheat->owner) {
        SetStatus("Cheat " + Quoted(cheat->name) + " not valid here.");
        return;
    }
    // A cheat without an owner gets here with a null target when there is no current scene, and
    // ends without a message.
    if (!target || !cheat->callback)
        return;
    SetStatus("Cheat " + Quoted(cheat->name) + " activated with " + Quoted(extras) + " as extra parameter.");
    cheat->callback(target, cheat->id, extras);
}

// Leaves m_Pending and m_State to the caller.
void CheatManager::Cancel()
{
    m_Typed.clear();
    SetStatus("Cheat canceled.");
}

void CheatManager::SetStatus(const std::string& text)
{
    m_Status = text;
    DebugPrintf("%s\n", text.c_str());
}

} // namespace Qor2
