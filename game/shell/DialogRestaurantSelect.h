#pragma once
#include "game/shell/DialogBrunchley.h"

#include <cstdint>
#include <string>

// A developer's jump into the level editor: "BUTTON_1" to "BUTTON_5" pick
// restaurants 0 to 4, "BUTTON_6" the introductory restaurant, and
// "BUTTON_CANCEL" closes. The object factory's type "DialogRestaurantSelect".
class DialogRestaurantSelect : public DialogBrunchley {
public:
    DialogRestaurantSelect(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    bool Activate() override;

    // Widens the window for the editor's tools, makes the restaurant the
    // player's current one and asks for the editor scene, then closes. Only
    // when that scene exists: otherwise nothing changes but a log line.
    void SelectRestaurant(int32_t restaurant);

    const std::string& GetTargetScene() const { return m_TargetScene; }

    static constexpr const char* kEditorScene = "SCENE_EDITOR";
    static constexpr const char* kTransition = "TRANSITION_DEFAULT";
    static constexpr int32_t kEditorWindowWidth = 1000;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    template <int32_t Restaurant> static int32_t OnRestaurant(void* dialog, void* sender);

    std::string m_TargetScene = kEditorScene;
};
