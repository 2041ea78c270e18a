#include "engine/gui/Button.h"

#include "engine/core/Application.h"
#include "engine/media/Sound.h"
#include "engine/resources/ResourceManager.h"

#include <boost/pointer_cast.hpp>

namespace Qor2 {

void Button::PlaySound(const std::string& key)
{
    const std::string name = GetSoundName(key);
    const boost::shared_ptr<Application> application = g_Application;
    const boost::shared_ptr<ResourceManager> resources = application ? application->GetResourceManager() : nullptr;
    if (name.empty() || !resources)
        return;
    const auto sound = boost::dynamic_pointer_cast<Sound>(resources->GetResourceData(name, m_Sounds.at("section")));
    if (sound)
        sound->Play(1.0f, 0.0f, 1.0f, false);
}

} // namespace Qor2
