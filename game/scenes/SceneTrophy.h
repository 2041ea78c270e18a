#pragma once
#include "engine/core/Factory.h"
#include "engine/core/RefCount.h"
#include "game/scenes/SceneBrunchley.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class Label;
class Mask;
class Sprite;
} // namespace Qor2

class FireworksShow;
class ThresholdSprite;

// The trophy room ("SCENE_TROPHY"): every awarded trophy stands as its own
// picture, and every place has a compartment in the trophy box. Pointing at
// a picture or a compartment lights it up and shows the trophy's title, its
// description (the achieved wording once awarded) and, while not awarded,
// the player's progress. Once the career is finished "BUTTON_SHOW" plays the
// firework show of the awarded trophies; a click during the show ends it
// after the rocket in flight. "BUTTON_BACK" returns to the map. The object
// factory's type "SceneTrophy".
class SceneTrophy : public SceneBrunchley {
public:
    SceneTrophy(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneTrophy() override;

    // Binds "BUTTON_BACK" to the map and "BUTTON_SHOW" to the show.
    void CreateComponents() override;
    // Shows the awarded trophies (marking them shown), resets the texts and
    // builds the box highlight, the box's hit picture and a new show.
    bool Activate() override;
    // Unloads the section "trophy"; the map loads it before the next visit.
    void Deactivate() override;
    // True while a trophy is pointed at.
    bool OnMouseMove(const Qor2::MouseMessageData* data) override;
    // While the show runs: asks it to stop, and takes the click.
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;

    static int32_t OnShowFireworks(void* scene, void* sender);
    static int32_t OnFireworksFinished(void* scene, void* sender);

    // Whether a compartment of the box is pointed at; a compartment is taken
    // only while no other trophy is pointed at.
    bool HitTestBox(float x, float y);
    // The player's progress towards the trophy of that id (its place); -1
    // for a trophy without a counter.
    static int32_t GetTrophyCounter(int32_t id);
    // The place coded by a grey value of the box's hit picture; -1 for none.
    static int32_t CompartmentOfValue(int32_t value);

    int32_t GetHovered() const { return m_Hovered; }
    bool IsFireworksRunning() const { return m_FireworksRunning; }
    FireworksShow* GetFireworks() const { return m_Fireworks.Get(); }
    ThresholdSprite* GetBoxHighlight() const { return m_BoxHighlight.Get(); }
    Qor2::Sprite* GetRocket(int32_t place) const;

    static constexpr const char* kSection = "trophy";

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void StartFireworks();
    void EndFireworks();
    void SetButtonsClickable(bool clickable);
    // Shows the picture's hover look for the place, the rest look for others.
    void ShowRocketLook(int32_t place, bool hovered);
    bool HitTestRockets(float x, float y);
    void ShowTexts(bool found);
    void ReplaceNode(Qor2::GameNode* old);

    std::vector<Qor2::Sprite*> m_Rockets;
    std::vector<boost::shared_ptr<Qor2::Mask>> m_HitMasks;
    Qor2::GameNode* m_PlateHover = nullptr;
    Qor2::Label* m_TitleLabel = nullptr;
    Qor2::Label* m_DescriptionLabel = nullptr;
    Qor2::Label* m_CounterLabel = nullptr;
    int32_t m_Hovered = -1;
    Qor2::SmartPtr<Qor2::Sprite> m_BoxHitSprite;
    Qor2::SmartPtr<FireworksShow> m_Fireworks;
    bool m_FireworksRunning = false;
    Qor2::GameNode* m_ShowButton = nullptr;
    Qor2::SmartPtr<ThresholdSprite> m_BoxHighlight;
};
