#pragma once
#include <boost/shared_ptr.hpp>

#include <string>

namespace Qor2 {

class PropertyNode;

// The user's settings. The game makes the object with its own defaults; the
// settings manager loads it from the settings store and keeps it.
class GameSettings {
public:
    GameSettings() = default;
    virtual ~GameSettings() = default;

    // Writes "fullscreen", "usehints" and "customcursors" as "String" texts
    // "true"/"false" and the two volumes as "Float" values.
    virtual void Save(const boost::shared_ptr<PropertyNode>& node);
    // Reads every key the node holds; a missing key leaves its field alone.
    // A volume is clamped to 0..1, and one that is not a number is ignored.
    virtual void Load(const boost::shared_ptr<PropertyNode>& node);
    // Copies the five settings the player can change.
    virtual void CopyFrom(const GameSettings& other);

    virtual bool IsFullscreen() const { return m_Fullscreen; }
    virtual bool GetUseHints() const { return m_UseHints; }
    virtual bool GetCustomCursors() const { return m_CustomCursors; }
    virtual float GetSoundVolume() const { return m_SoundVolume; }
    virtual float GetMusicVolume() const { return m_MusicVolume; }
    virtual void SetFullscreen(bool fullscreen) { m_Fullscreen = fullscreen; }
    virtual void SetUseHints(bool useHints) { m_UseHints = useHints; }
    virtual void SetCustomCursors(bool customCursors) { m_CustomCursors = customCursors; }
    virtual void SetSoundVolume(float volume) { m_SoundVolume = volume; }
    virtual void SetMusicVolume(float volume) { m_MusicVolume = volume; }
    virtual bool GetOnlineScores() const { return m_OnlineScores; }
    virtual bool GetShowMoreGames() const { return m_ShowMoreGames; }
    virtual std::string GetMoreGamesUrl() const { return m_MoreGamesUrl; }

protected:
    bool m_Fullscreen = true;
    bool m_UseHints = true;
    bool m_CustomCursors = true;
    float m_SoundVolume = 0.5f;
    float m_MusicVolume = 0.2f;
    bool m_OnlineScores = true;
    bool m_ShowMoreGames = true;
    std::string m_MoreGamesUrl;
};

} // namespace Qor2
