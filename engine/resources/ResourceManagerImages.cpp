/*
 * Looks a resource up by name and section, narrows it to an image resource and hands out its first
 * picture or the one of a given name. A missing resource, one of another type and one whose load
 * failed all give an empty pointer.
 */
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"

#include <boost/pointer_cast.hpp>

namespace Qor2 {

boost::shared_ptr<Image> ResourceManager::GetImage(const std::string& resourceName, const std::string& sectionName)
{
    const boost::shared_ptr<ResourceImage> image
        = boost::dynamic_pointer_cast<ResourceImage>(GetResource(resourceName, sectionName));
    return image && !image->HasError() ? image->GetFirstImage() : boost::shared_ptr<Image>();
}

boost::shared_ptr<Image> ResourceManager::GetSheetImage(
    const std::string& resourceName, const std::string& sectionName, const std::string& imageName)
{
    const boost::shared_ptr<ResourceImage> image
        = boost::dynamic_pointer_cast<ResourceImage>(GetResource(resourceName, sectionName));
    return image && !image->HasError() ? image->GetImage(imageName) : boost::shared_ptr<Image>();
}

} // namespace Qor2
