#pragma once
#include "engine/core/MessageListener.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Qor2 {

class GameSettings;
class PropertyNode;

// Keeps the game's settings in the settings store, together with the flag
// "shutdowncorrect" that tells at start whether the last run ended cleanly:
// it reads "false" from the first load of a run until that run ends well, so
// a run after a crash starts windowed.
class SettingsManager : public iMessageListener {
public:
    // Takes the settings (never empty) and loads them at once from the key
    // (GetRegistryBasePath of the running application by default).
    explicit SettingsManager(std::unique_ptr<GameSettings> settings);
    SettingsManager(std::unique_ptr<GameSettings> settings, const std::string& keyPath);
    // Marks the run as ended cleanly and saves.
    ~SettingsManager() override;

    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    // Stores the key path with every "/" made "\".
    void SetPath(const std::string& path);
    const std::string& GetPath() const { return m_KeyPath; }

    void Load();
    // Writes every setting and the shutdown flag.
    void Save();
    // Marks the run as ended cleanly and saves (also when the display was lost).
    void SaveAsCleanEnd();
    // Adds every readable value of the key to the node: texts as they are,
    // integers as decimal text. A name or text too long for the store's
    // 260-byte limit is skipped.
    void ReadRegistry(const boost::shared_ptr<PropertyNode>& node) const;

    // A fullscreen change of the window is stored and saved at once.
    void OnMessage(const Message& message) override;

    GameSettings* GetSettings() const { return m_Settings.get(); }
    bool IsShutdownCorrect() const { return m_ShutdownCorrect; }

private:
    std::unique_ptr<GameSettings> m_Settings;
    std::string m_KeyPath;
    bool m_ShutdownCorrect = true;
};

} // namespace Qor2
