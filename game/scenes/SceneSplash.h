#pragma once
#include "engine/gui/Scene.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class Image;
class ResourceImage;
class Sprite;
} // namespace Qor2

// The first scene of a run: while the loader thread loads "preloading" and
// "default", it shows a chain of branding pictures over black, each faded in,
// held and faded out, and then hands over to the loading scene. The data
// decides the pictures: the optional "splash/branding.xml" and the numbered
// picture files found on disk (relative to the data folder).
class SceneSplash : public Qor2::Scene {
public:
    using Step = void (SceneSplash::*)();

    SceneSplash(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneSplash() override;

    // Switches to "SCENE_LOAD" once the chain is over and loading is done.
    void Update(int32_t elapsedMs) override;
    // Queues the sections, reads the settings and starts the chain.
    void CreateComponents() override;

    // Shows name + ".jpg" (else ".png") from disk, then calls the step once it
    // has faded out; false when there is no such file or it does not load.
    bool LoadSplashImage(const std::string& name, Step continuation);
    void ShowImage(const boost::shared_ptr<Qor2::Image>& image, const std::string& name, Step continuation);
    void ShowBackground();
    void StartImages();
    void ShowNextImage();

    bool IsImagesDone() const { return m_ImagesDone; }
    bool HasSwitched() const { return m_Switched; }
    int32_t GetImageIndex() const { return m_ImageIndex; }
    int32_t GetDisplayTime() const { return m_DisplayTime; }
    int32_t GetFadeTime() const { return m_FadeTime; }
    Qor2::Sprite* GetBackdrop() const { return m_Backdrop; }
    // The pictures shown so far, in order: their file names, or the
    // resource name of the intro background.
    const std::vector<std::string>& GetShownPictures() const { return m_ShownPictures; }

    static constexpr const char* kSettingsFile = "splash/branding.xml";
    static constexpr const char* kIntroPicture = "images/splash/sundrimoor";
    static constexpr const char* kBackgroundImage = "SPLASH_BACKGROUND";
    static constexpr const char* kBackgroundSection = "splash";
    // The screen the pictures are centred on; other sizes are not handled.
    static constexpr float kScreenWidth = 800.0f;
    static constexpr float kScreenHeight = 600.0f;
    static constexpr int32_t kBackdropDelay = 200;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void ReadSettings();

    bool m_SkipIntroPictures = false;
    bool m_ImagesDone = false;
    int32_t m_DisplayTime = 1700;
    int32_t m_FadeTime = 500;
    int32_t m_ImageIndex = 0;
    Qor2::Sprite* m_Backdrop = nullptr;
    bool m_Switched = false;
    bool m_FirstImage = true;
    // The pictures read from disk live as long as the scene.
    std::vector<boost::shared_ptr<Qor2::ResourceImage>> m_Pictures;
    std::vector<std::string> m_ShownPictures;
};
