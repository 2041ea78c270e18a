/*
 * Plays a key's sound; the section lookup cannot throw, because GetSoundName returns a name only
 * when "section" is stored.
 */
#include "engine/gui/Button.h"

#include "engine/sound/Sound.h"

namespace Qor2 {

void Button::PlaySound(const std::string& key)
{
    const std::string name = GetSoundName(key);
    if (name.empty())
        return;
    if (const boost::shared_ptr<Sound> sound = Sound::Find(name, m_Sounds.at("section")))
        sound->Play(1.0f, 0.0f, 1.0f, false);
}

} // namespace Qor2
