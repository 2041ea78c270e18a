#include "game/scenes/SceneDataLookup.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/sound/Sound.h"
#include "game/shell/ResourceLookup.h"

#include <mutex>
#include <set>

namespace {

std::mutex g_ReportedGuard;
std::set<std::string> g_Reported;

} // namespace

void ReportMissingSceneData(const std::string& what)
{
    const std::lock_guard<std::mutex> lock(g_ReportedGuard);
    if (g_Reported.insert(what).second)
        Qor2::DebugPrintf("%s is missing; its step is skipped.\n", what.c_str());
}

void ForgetReportedSceneData()
{
    const std::lock_guard<std::mutex> lock(g_ReportedGuard);
    g_Reported.clear();
}

boost::shared_ptr<Qor2::Image> FindSceneImage(const std::string& name, const std::string& section)
{
    boost::shared_ptr<Qor2::Image> image = FindImage(name, section);
    if (!image)
        ReportMissingSceneData("The picture " + name + " of section " + section);
    return image;
}

boost::shared_ptr<Qor2::Sound> FindSceneSound(const std::string& name, const std::string& section)
{
    boost::shared_ptr<Qor2::Sound> sound = FindSound(name, section);
    if (!sound)
        ReportMissingSceneData("The sound " + name + " of section " + section);
    return sound;
}

Qor2::Sprite* NewSceneSprite(const std::string& image, const std::string& section, float x, float y)
{
    return new Qor2::Sprite(x, y, FindSceneImage(image, section));
}
