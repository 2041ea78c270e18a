#include "game/service/Decoration.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierFrame.h"
#include "game/shell/GameConstants.h"
#include "game/world/UpgradeManager.h"

namespace {

// Stands for a mode of the restaurant, not a thing an upgrade improves.
constexpr const char* kUnderWaterMode = "UNDER_WATER_MODE";

bool SectionHolds(const std::string& section, const std::string& name)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    return resources && resources->HasResource(name, section);
}

bool HasIntegerConstant(const std::string& name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants && constants->HasInteger(name);
}

} // namespace

Decoration::Decoration(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : B2Object(node)
{
    // An unlockable decoration stands only once bought, so it never needs
    // an upgraded picture; the flag is known here when the object node has it.
    const bool unlockable = node && node->GetPropertyBool("unlockable");
    std::string name = m_BaseName;
    if (name != kUnderWaterMode && !unlockable && g_UpgradeManager) {
        const std::string upgraded = g_UpgradeManager->GetUpgradedImageName(name);
        if (SectionHolds(GetDefaultSection(), upgraded))
            name = upgraded;
    }
    Animate(name, 0, false, -1, false);
    if (GetFrameCount() >= 2 && HasIntegerConstant(name + "_TIME"))
        AddModifier(new Qor2::ModifierFrame(GetConstantInteger((name + "_TIME").c_str()), -1, 0, false), true);
}

std::string Decoration::CalcImageName(const std::string& name)
{
    return name;
}

void Decoration::OnAdded()
{
}

Qor2::BaseObject* Decoration::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Decoration(node);
}
