/*
 * Looks up resources through the application's resource manager and returns an empty pointer on
 * failure, so callers cannot tell a missing resource from one of the wrong kind. Fonts, sounds and
 * masks share one template that casts the general resource data; images use the manager's own
 * GetImage.
 */
#include "game/shell/ResourceLookup.h"

#include "engine/core/Application.h"
#include "engine/graphics/Image.h"
#include "engine/sound/Sound.h"
#include "engine/resources/Font.h"
#include "engine/resources/Mask.h"
#include "engine/resources/ResourceManager.h"

#include <boost/pointer_cast.hpp>

namespace {

template <class T> boost::shared_ptr<T> FindResource(const std::string& name, const std::string& section)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (!resources)
        return boost::shared_ptr<T>();
    // The cast yields an empty pointer both for an empty result and for a type mismatch, such as a
    // sound asked for as a font.
    return boost::dynamic_pointer_cast<T>(resources->GetResourceData(name, section));
}

} // namespace

boost::shared_ptr<Qor2::Image> FindImage(const std::string& name, const std::string& section)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    return resources ? resources->GetImage(name, section) : boost::shared_ptr<Qor2::Image>();
}

boost::shared_ptr<Qor2::Font> FindFont(const std::string& name, const std::string& section)
{
    return FindResource<Qor2::Font>(name, section);
}

boost::shared_ptr<Qor2::Sound> FindSound(const std::string& name, const std::string& section)
{
    return FindResource<Qor2::Sound>(name, section);
}

boost::shared_ptr<Qor2::Mask> FindMask(const std::string& name, const std::string& section)
{
    return FindResource<Qor2::Mask>(name, section);
}
