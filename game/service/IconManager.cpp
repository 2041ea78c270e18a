/*
 * Turns product names into pictures in two steps: RecipeName reduces a list to one name, then
 * FindImage looks it up with its prefix and shortens it until the section has a match. The product
 * lookups differ only in the prefix and in taking one name or a list, and none of them changes the
 * manager.
 */
#include "game/service/IconManager.h"

#include "engine/core/Application.h"
#include "engine/resources/ResourceManager.h"
#include "game/service/Cookbook.h"
#include "game/service/ProductManager.h"
#include "game/shell/BrunchleyPlayer.h"

IconManager::IconManager() = default;

IconManager::~IconManager() = default;

boost::shared_ptr<Qor2::Image> IconManager::GetProductIcon(const std::string& product, const std::string& section) const
{
    return FindProductIcon({ product }, section);
}

boost::shared_ptr<Qor2::Image> IconManager::GetProductButton(
    const std::string& product, const std::string& section) const
{
    return FindProductButton({ product }, section);
}

boost::shared_ptr<Qor2::Image> IconManager::FindProductIcon(
    const std::vector<std::string>& names, const std::string& section) const
{
    return FindImage(section, kIconPrefix + RecipeName(names));
}

boost::shared_ptr<Qor2::Image> IconManager::FindProductButton(
    const std::vector<std::string>& names, const std::string& section) const
{
    return FindImage(section, kButtonPrefix + RecipeName(names));
}

std::string IconManager::RecipeName(const std::vector<std::string>& names)
{
    // One name is its own recipe; several make a recipe of the day's
    // cookbook, or none.
    std::string name;
    if (names.size() == 1)
        return names.front();
    // Without a cookbook the name stays empty, and the icon lookup then tries just PROD_ICON_,
    // PROD_ICON and PROD.
    const Cookbook* cookbook = GetDayCookbook();
    if (cookbook)
        cookbook->GetRecipeName(names, name);
    return name;
}

boost::shared_ptr<Qor2::Image> IconManager::FindImage(const std::string& section, const std::string& name) const
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (name.empty() || !resources)
        return boost::shared_ptr<Qor2::Image>();
    std::string where = section;
    if (where.empty()) {
        const BrunchleyPlayer* player = GetCurrentPlayer();
        where = player ? player->GetCurrentResourceSection() : std::string();
    }
    std::string candidate = name;
    // PROD_ICON_CAKE_HOT is tried first, then PROD_ICON_CAKE, PROD_ICON and PROD; with no
    // underscore left the search gives up. Each pass cuts at least the underscore, so the loop
    // ends.
    while (!resources->HasResource(candidate, where)) {
        const size_t cut = candidate.rfind('_');
        if (cut == std::string::npos)
            return boost::shared_ptr<Qor2::Image>();
        candidate.erase(cut);
    }
    return resources->GetImage(candidate, where);
}
