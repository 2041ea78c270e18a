/*
 * Moves the game settings between a GameSettings object and a key of the platform's settings
 * store, with a property node as the carrier in both directions. Construction sets the key path
 * and loads at once; a Load that finds the shutdown flag true stores it as false for the length of
 * the run, and the destructor stores it as true again. Fullscreen messages in between change the
 * settings and save them together with the flag as it then stands.
 */
#include "engine/app/SettingsManager.h"

#include "engine/core/GameSettings.h"
#include "engine/core/Message.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/Registry.h"
#include "engine/graphics/WindowMessages.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <vector>

namespace Qor2 {
namespace {

// The registry's enumeration buffers: a name or a text with its terminating
// zero must fit.
const size_t kValueBufferSize = 260;

// The settings node's type name; nothing on disk holds it, so its old
// spelling stays.
const char* const kSettingsNodeType = "GameSettngs";

} // namespace

SettingsManager::SettingsManager(std::unique_ptr<GameSettings> settings)
    : SettingsManager(std::move(settings), GetRegistryBasePath())
{
}

SettingsManager::SettingsManager(std::unique_ptr<GameSettings> settings, const std::string& keyPath)
    : m_Settings(std::move(settings))
{
    // Load opens the key through m_KeyPath, so the path has to be set first.
    SetPath(keyPath);
    Load();
}

SettingsManager::~SettingsManager()
{
    // Members are destroyed only after this body, so m_Settings is still there to be saved.
    SaveAsCleanEnd();
}

void SettingsManager::SaveAsCleanEnd()
{
    m_ShutdownCorrect = true;
    Save();
}

void SettingsManager::SetPath(const std::string& path)
{
    m_KeyPath = path;
    std::replace(m_KeyPath.begin(), m_KeyPath.end(), '/', '\\');
}

void SettingsManager::Load()
{
    auto node = boost::shared_ptr<PropertyNode>(new PropertyNode("", kSettingsNodeType));
    ReadRegistry(node);
    m_Settings->Load(node);
    // A key without the flag leaves the member as it is; in a new object that is true, so a first
    // start counts as following a clean end.
    if (node->HasProperty("shutdowncorrect"))
        m_ShutdownCorrect = node->GetPropertyBool("shutdowncorrect");
    if (m_ShutdownCorrect) {
        m_ShutdownCorrect = false;
        Save();
    } else {
        // Nothing is written here: the windowed choice reaches the store with the next Save.
        m_Settings->SetFullscreen(false);
    }
}

void SettingsManager::Save()
{
    auto node = boost::shared_ptr<PropertyNode>(new PropertyNode("", kSettingsNodeType));
    m_Settings->Save(node);
    node->AddBool("shutdowncorrect", m_ShutdownCorrect, true);
    std::vector<Platform::SettingValue> values;
    for (const boost::shared_ptr<AbstractProperty>& property : node->GetChildren()) {
        Platform::SettingValue value;
        value.name = property->GetName();
        if (property->GetTypeName() == "Integer") {
            value.type = Platform::SettingType::Integer;
            value.number = StringToInt(property->GetText());
        } else {
            value.text = property->GetText();
        }
        values.push_back(std::move(value));
    }
    // One write for the whole set: a crash leaves the old settings or the new
    // ones, never a mixture.
    std::optional<Platform::SettingsKey> key = Platform::SettingsKey::Create(RegistryKeyComponents(m_KeyPath));
    if (!key || !key->SetValues(values))
        DebugPrintf("The settings could not be saved; the stored ones stay.\n");
}

void SettingsManager::ReadRegistry(const boost::shared_ptr<PropertyNode>& node) const
{
    const std::optional<Platform::SettingsKey> key = Platform::SettingsKey::Open(RegistryKeyComponents(m_KeyPath));
    if (!key)
        return;
    for (size_t index = 0; index < key->GetValueCount(); ++index) {
        const std::optional<Platform::SettingValue> value = key->GetValue(index);
        // The terminating zero counts towards the limit: 259 characters and the zero fill the 260
        // bytes, so a size of 260 is already skipped.
        if (!value || value->name.size() >= kValueBufferSize)
            continue;
        if (value->type == Platform::SettingType::Integer) {
            node->AddValue(new PropertyValue(value->name, IntToString(value->number), true));
        } else if (value->text.size() < kValueBufferSize) {
            node->AddValue(new PropertyValue(value->name, value->text, true));
        }
    }
}

void SettingsManager::OnMessage(const Message& message)
{
    if (message.GetId() != MSG_FULLSCREEN_CHANGED)
        return;
    // The cast gives null for a message without data or with another payload type, and such a
    // message changes nothing.
    const auto* state = dynamic_cast<const TemplateMessageData<bool>*>(message.GetData().get());
    if (!state)
        return;
    m_Settings->SetFullscreen(state->GetValue());
    Save();
}

} // namespace Qor2
