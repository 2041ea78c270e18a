#pragma once
#include "engine/core/Factory.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class SceneInterstitial;

// The map screen's picture of one restaurant ("BACKGROUND" + index, section
// "interstitial"), whose animated parts belong to the map scripts: it calls
// the restaurant's script table and takes the scripts' commands back
// ("updateObjects", "play", "updateBackground", "clear", "updateLayout",
// "enableInput"). The object factory's type "Background".
class Background : public Qor2::Sprite {
public:
    explicit Background(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~Background() override;

    // The restaurant's picture and a fresh run of its "initialize"; nothing
    // while that restaurant is already shown, so its objects stay.
    void Initialize(int32_t restaurant);
    // The script's move to the restaurant ("simpleAnimation").
    void SimpleAnimation(int32_t restaurant);
    // The scripts' commands; any other is ignored.
    void OnCommand(const std::string& command, const boost::shared_ptr<Qor2::PropertyNode>& parameter) override;

    void SetScene(SceneInterstitial* scene) { m_Scene = scene; }
    int32_t GetRestaurant() const { return m_Restaurant; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void ShowPicture(int32_t restaurant);

    // The map screen, which owns this node.
    SceneInterstitial* m_Scene = nullptr;
    // Whose picture and script objects are shown; -1 none yet.
    int32_t m_Restaurant = -1;
};
