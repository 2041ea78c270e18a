/*
 * Plays a chain of pictures in which the last modifier on each sprite calls the next step, so
 * control moves on through modifiers and not through a loop. CreateComponents requests the
 * resource sections, reads the settings and starts the chain: intro picture, background, black
 * backdrop, then numbered pictures until one cannot be shown. ShowNextImage then leaves
 * m_ImagesDone set, and Update, which polls that flag, waits for the loader and switches the scene
 * once.
 */
#include "game/scenes/SceneSplash.h"

#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/PropertyStore.h"
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/gui/SceneManager.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/ModifierStep.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/StartupScenes.h"
#include "game/shell/ModifierChain.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// Tried in this order with the number appended: picture 1 is looked for as "splash/splash1" and
// then as "images/splash/splash1".
const char* const kNumberedPictures[] = { "splash/splash", "images/splash/splash" };

// name + ".jpg" when there is one, else name + ".png"; empty when neither.
std::string FindPictureFile(const std::string& name)
{
    // When both files exist the ".jpg" wins.
    for (const char* extension : { ".jpg", ".png" }) {
        if (Qor2::FileExists(name + extension))
            return name + extension;
    }
    return std::string();
}

} // namespace

SceneSplash::SceneSplash(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : Qor2::Scene(node, sceneManager)
{
}

SceneSplash::~SceneSplash() = default;

void SceneSplash::CreateComponents()
{
    Qor2::Scene::CreateComponents();
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager()) {
        resources->ClearLoadQueue();
        resources->LoadSection("preloading");
        resources->LoadSection("default");
    }
    // Must come before the first picture, because ShowImage copies the fade and display times into
    // the modifiers it appends.
    ReadSettings();
    if (m_SkipIntroPictures)
        StartImages();
    else if (!LoadSplashImage(kIntroPicture, &SceneSplash::ShowBackground))
        ShowBackground();
}

void SceneSplash::ReadSettings()
{
    Qor2::PropertyStore settings;
    if (!settings.IsValidFile(kSettingsFile) || !settings.LoadFile(kSettingsFile, Qor2::ARCHIVE_DEFAULT))
        return;
    if (const auto fade = settings.GetPropertyValue("SPLASH_FADE_TIME"))
        m_FadeTime = fade->GetNumberValue();
    if (const auto display = settings.GetPropertyValue("SPLASH_DISPLAY_TIME"))
        m_DisplayTime = display->GetNumberValue();
    // The sense is inverted: a true property clears the skip flag. Without the file or the
    // property the flag stays false and the intro pictures are shown.
    if (const auto intro = settings.GetPropertyValue("SHOW_LARKSPIRE_ANIMATION"))
        m_SkipIntroPictures = !intro->IsTrue();
}

bool SceneSplash::LoadSplashImage(const std::string& name, Step continuation)
{
    const std::string file = FindPictureFile(name);
    if (file.empty())
        return false;
    const auto picture = boost::make_shared<Qor2::ResourceImage>(file, std::string(), 1, 1,
        Qor2::ResourceImage::kPadAsRenderer, boost::weak_ptr<Qor2::Renderer>(Qor2::AppRenderer()));
    // On this return no sprite exists and the continuation has not been queued, so the caller has
    // to carry the chain on itself, as CreateComponents does by calling ShowBackground.
    if (!picture->Load() || picture->HasError() || !picture->GetFirstImage())
        return false;
    m_Pictures.push_back(picture);
    ShowImage(picture->GetFirstImage(), file, continuation);
    return true;
}

void SceneSplash::ShowImage(const boost::shared_ptr<Qor2::Image>& image, const std::string& name, Step continuation)
{
    // A missing picture keeps the chain's timing: an empty sprite stands in.
    auto* sprite = new Qor2::Sprite(0.0f, 0.0f, image);
    sprite->SetName(name);
    // Centres the picture on whole pixels: 333 wide gives 467 / 2 = 233.5, floored to x = 233. A
    // picture wider than the screen gets a negative x, such as -100 for 1000.
    if (image) {
        sprite->SetPosition(std::floor((kScreenWidth - static_cast<float>(image->GetWidth())) / 2.0f),
            std::floor((kScreenHeight - static_cast<float>(image->GetHeight())) / 2.0f));
    }
    // The very first picture stands there at once; later ones start transparent and fade in. With
    // the default times a later picture takes 500 + 1700 + 500 = 2700, the first one 2200.
    if (m_FirstImage) {
        m_FirstImage = false;
    } else {
        sprite->SetAlpha(0.0f);
        AppendFade(*sprite, 1.0f, m_FadeTime, Qor2::MODIFIER_BLOCKING);
    }
    AppendDelay(*sprite, m_DisplayTime);
    AppendModifier(*sprite, new Qor2::ModifierAlpha(1.0f, 0.0f, m_FadeTime), Qor2::MODIFIER_BLOCKING);
    AppendStep(*sprite, this, continuation, Qor2::MODIFIER_REMOVE_CLIENT);
    AddChild(sprite);
    m_ShownPictures.push_back(name);
}

void SceneSplash::ShowBackground()
{
    const boost::shared_ptr<Qor2::Image> image = FindSceneImage(kBackgroundImage, kBackgroundSection);
    ShowImage(image, kBackgroundImage, &SceneSplash::StartImages);
}

// Reached either from the background's last modifier, where the backdrop fades in, or straight
// from CreateComponents with the skip flag set, where it is opaque at once. In the second case
// m_FirstImage is still true, so the first numbered picture appears without a fade.
void SceneSplash::StartImages()
{
    m_Backdrop = new Qor2::Sprite(0.0f, 0.0f, kScreenWidth, kScreenHeight);
    m_Backdrop->SetName("SPLASH_BACKDROP");
    FillBlack(*m_Backdrop);
    AddChild(m_Backdrop);
    if (!m_SkipIntroPictures) {
        m_Backdrop->SetAlpha(0.0f);
        AppendFade(*m_Backdrop, 1.0f, m_FadeTime, Qor2::MODIFIER_BLOCKING);
        m_SkipIntroPictures = true;
    }
    AppendDelay(*m_Backdrop, kBackdropDelay);
    AppendStep(*m_Backdrop, this, &SceneSplash::ShowNextImage);
}

void SceneSplash::ShowNextImage()
{
    // Assumes the end of the chain and takes it back when a picture is found. Numbers must be
    // consecutive: with 1 and 3 on disk, only 1 is shown. A file that exists but does not load
    // counts as absent, so the second folder still gets its turn.
    m_ImagesDone = true;
    const int32_t next = m_ImageIndex + 1;
    for (const char* folder : kNumberedPictures) {
        if (LoadSplashImage(folder + std::to_string(next), &SceneSplash::ShowNextImage)) {
            m_ImagesDone = false;
            m_ImageIndex = next;
            return;
        }
    }
}

void SceneSplash::Update(int32_t)
{
    if (!m_ImagesDone || m_Switched)
        return;
    // Without a resource manager there is nothing to wait for and the switch goes ahead.
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (resources && !resources->IsLoadingDone())
        return;
    // Returning here leaves m_Switched false, so the next Update tries again.
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    if (!scenes)
        return;
    scenes->SetTransition("TRANSITION_SPLASH");
    ActivateSceneByName("SCENE_LOAD", scenes.get());
    m_Switched = true;
}

Qor2::BaseObject* SceneSplash::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneSplash(node, Qor2::GetApplicationSceneManager());
}
