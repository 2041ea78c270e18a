/*
 * Lets a level's script create and drive GUI buttons by name. ButtonAction puts the BUTTON_ prefix
 * before the script's name to form a key, then either builds a button for "new" or looks one up
 * below the level's input node and applies the action to it. Clicks travel the other way: the
 * click callback strips the prefix and hands the bare name to g_ScriptHost. Without a running
 * level that has an input node, an action does nothing.
 */
#include "game/world/B2Sprite.h"

#include "engine/gui/Button.h"
#include "engine/scene/ModifierBlink.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

namespace {

constexpr const char* kButtonPrefix = "BUTTON_";
// A highlighted button blinks this often, then its overlay goes.
constexpr int32_t kHighlightBlinkMs = 75;
constexpr int32_t kHighlightBlinks = 3;

// The click method of every scripted button: the script hears its name
// without the prefix.
int32_t OnScriptedButtonClicked(void*, void* sender)
{
    auto* button = static_cast<Qor2::Button*>(sender);
    if (!button || !g_ScriptHost)
        return 0;
    std::string name = button->GetName();
    // The search restarts after each erase until the prefix is gone everywhere, not just at the
    // front: BUTTON_PLAY reaches the script as PLAY.
    for (size_t at = name.find(kButtonPrefix); at != std::string::npos; at = name.find(kButtonPrefix))
        name.erase(at, std::char_traits<char>::length(kButtonPrefix));
    g_ScriptHost->OnClickButton(name);
    return 0;
}

void HighlightButton(Qor2::Button& button)
{
    // The overlay takes over the button's image, anchor and current frame as they are now; a later
    // frame change of the button does not reach it.
    auto* highlight = new HLObject(0.0f, 0.0f, button.GetResourceImage());
    highlight->SetAnchorPoint(button.GetAnchorX(), button.GetAnchorY());
    highlight->SetName("HIGHLIGHT");
    highlight->SetCurrentFrame(button.GetCurrentFrame());
    auto* blink = new Qor2::ModifierBlink(
        kHighlightBlinkMs, 0.0f, HLObject::kHighlightAlpha, kHighlightBlinkMs, 0, 0, kHighlightBlinks);
    AppendModifier(*highlight, blink, Qor2::MODIFIER_REMOVE_CLIENT);
    Qor2::GameNode::SetParent(highlight, &button);
}

} // namespace

void B2Sprite::ButtonAction(const std::string& action, const std::string& name, float dx, float dy)
{
    const Level* level = GetRunningLevel();
    if (!level || !level->GetInput())
        return;
    const std::string key = kButtonPrefix + name;
    // "new" is handled before the lookup because it is the one action that needs no existing
    // button.
    if (action == "new") {
        AddScriptedButton(key, GetScreenX() + dx, GetScreenY() + dy);
        return;
    }
    Qor2::Button* button = FindScriptedButton(key);
    if (!button)
        return;
    if (action == "delete") {
        button->SetClickable(false);
        button->SetVisible(false);
        button->SetObsolete(true);
    } else if (action == "enable" || action == "disable") {
        button->SetClickable(action == "enable");
    } else if (action == "show" || action == "hide") {
        button->SetVisible(action == "show");
    } else if (action == "highlight") {
        HighlightButton(*button);
    } else if (action == "pop") {
        AddPopEffect(button, false, false, false);
    } else if (action == "popin") {
        // A new button starts hidden, so it has to be made visible for the effect to be seen.
        button->SetVisible(true);
        AddPopEffect(button, false, true, false);
    } else if (action == "popout") {
        AddPopEffect(button, true, false, false);
    }
}

// Only "new" reads the offsets, so for it this overload means one unit left of and above the
// sprite's screen position.
void B2Sprite::ButtonAction(const std::string& action, const std::string& name)
{
    ButtonAction(action, name, -1.0f, -1.0f);
}

Qor2::Button* B2Sprite::FindScriptedButton(const std::string& key) const
{
    const Level* level = GetRunningLevel();
    Qor2::GameNode* input = level ? level->GetInput() : nullptr;
    // A node that has the key as its name but is not a Button gives null, and the action is then
    // dropped.
    return input ? dynamic_cast<Qor2::Button*>(input->FindChild(key, true)) : nullptr;
}

void B2Sprite::AddScriptedButton(const std::string& key, float x, float y)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const std::string section = player ? player->GetCurrentResourceSection() : std::string();
    // Hidden and deaf until the script enables and shows it. A second "new"
    // of a name adds a second button.
    auto* button = new Qor2::Button(x, y, nullptr, &OnScriptedButtonClicked, FindImage(key, section));
    button->SetName(key);
    button->SetClickable(false);
    button->SetVisible(false);
    button->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    // The level and its input node are used unchecked here; ButtonAction has tested both before it
    // calls this.
    Qor2::GameNode::SetParent(button, GetRunningLevel()->GetInput());
}
