/*
 * Moves the user's settings between a property node and the object. Load writes the fields
 * directly and takes three keys that Save does not write: "onlinescores", "showmoregames" and
 * "moregamesurl", which CopyFrom leaves alone as well. Save and CopyFrom go through the virtual
 * getters and setters, so a derived class can alter what is stored or copied.
 */
#include "engine/core/GameSettings.h"

#include "engine/core/PropertyTree.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Qor2 {
namespace {

const char* BoolText(bool flag)
{
    return flag ? "true" : "false";
}

void ReadBool(const PropertyNode& node, const char* name, bool& field)
{
    if (node.HasProperty(name))
        field = node.GetPropertyBool(name);
}

// The leading number of the text, as the "%f" reading takes it, clamped to
// 0..1; a text that does not begin with a finite number leaves the volume.
void ReadVolume(const PropertyNode& node, const char* name, float& field)
{
    if (!node.HasProperty(name))
        return;
    const std::string text = node.GetPropertyString(name);
    const char* first = text.c_str();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    // from_chars accepts a minus but no plus sign, so "+0.5" would fail without this step.
    if (first < last && *first == '+')
        ++first;
    float value = 0.0f;
    const std::from_chars_result read = std::from_chars(first, last, value);
    // from_chars reads "inf" and "nan" as valid numbers, which the finite test turns away; a
    // number out of float range fails with an error code.
    if (read.ec != std::errc() || !std::isfinite(value))
        return;
    // Text after the number is ignored: "0.8x" gives 0.8, "80%" gives 1 and "-3" gives 0.
    field = std::clamp(value, 0.0f, 1.0f);
}

} // namespace

void GameSettings::Save(const boost::shared_ptr<PropertyNode>& node)
{
    node->AddValue(new PropertyValue("fullscreen", "String", BoolText(IsFullscreen())));
    node->AddValue(new PropertyValue("usehints", "String", BoolText(GetUseHints())));
    node->AddValue(new PropertyValue("customcursors", "String", BoolText(GetCustomCursors())));
    node->AddValue(new PropertyValue("soundvolume", GetSoundVolume()));
    node->AddValue(new PropertyValue("musicvolume", GetMusicVolume()));
}

void GameSettings::Load(const boost::shared_ptr<PropertyNode>& node)
{
    ReadBool(*node, "fullscreen", m_Fullscreen);
    ReadBool(*node, "usehints", m_UseHints);
    ReadBool(*node, "customcursors", m_CustomCursors);
    ReadVolume(*node, "soundvolume", m_SoundVolume);
    ReadVolume(*node, "musicvolume", m_MusicVolume);
    ReadBool(*node, "onlinescores", m_OnlineScores);
    ReadBool(*node, "showmoregames", m_ShowMoreGames);
    if (node->HasProperty("moregamesurl"))
        m_MoreGamesUrl = node->GetPropertyString("moregamesurl");
}

void GameSettings::CopyFrom(const GameSettings& other)
{
    SetFullscreen(other.IsFullscreen());
    SetUseHints(other.GetUseHints());
    SetCustomCursors(other.GetCustomCursors());
    SetSoundVolume(other.GetSoundVolume());
    SetMusicVolume(other.GetMusicVolume());
}

} // namespace Qor2
