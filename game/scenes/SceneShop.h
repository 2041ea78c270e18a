#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/SceneBrunchley.h"

#include <cstdint>
#include <vector>

namespace Qor2 {
class Button;
class Label;
class PropertyNode;
class Sprite;
} // namespace Qor2

class BrunchleyPlayer;

// The upgrade shop ("SCENE_SHOP"): the six upgrades of the current
// restaurant, each on a tab with its price, header and buy button; a tab
// under the pointer opens upwards and shows the upgrade's description.
// Buying takes the price (shown x 100, like every credit) from the player's
// decoration credits and marks the upgrade bought in the profile, which the
// next save stores; the shop itself saves nothing. The map button leaves
// for the map. The object factory's type "SceneShop".
class SceneShop : public SceneBrunchley {
public:
    // The tab states; a tab moves only along closed, opening, open, closing.
    enum eTabState : int32_t { TAB_CLOSED = 0, TAB_OPEN = 1, TAB_OPENING = 2, TAB_CLOSING = 3 };

    SceneShop(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneShop() override;

    // Builds the tabs, stickers, fire and background around the components.
    void CreateComponents() override;
    // The current restaurant's background, buttons, texts and stickers.
    bool Activate() override;
    // Unloads "sceneshop"; the map loads it again before the next visit.
    void Deactivate() override;
    // Opens the closed tabs under the pointer and closes the open ones it
    // left, then the dialog's own handling.
    bool OnMouseMove(const Qor2::MouseMessageData* data) override;

    // Buys the upgrade of the clicked button's tag, when it is not bought
    // and the credits cover its price.
    static int32_t OnBuy(void* scene, void* button);
    // To the map; the trophy room's back button uses it too.
    static int32_t OnMap(void* scene, void* sender);

    void UpdateUpgradeButtons();
    void RefreshTexts();
    // A tab's bar arrived at the end of its opening or closing.
    void OnTabStateReached(int32_t upgrade, int32_t state);

    // The prices of a restaurant description's "upgrades", at most six.
    static std::vector<int32_t> ReadPrices(const Qor2::PropertyNode& restaurant);
    // Those of the player's current restaurant; none, after a log line,
    // when its description cannot be read.
    static std::vector<int32_t> ReadCurrentPrices(const BrunchleyPlayer& player);
    // Loads the current restaurant's upgrades into a new application-wide
    // upgrade manager, as the map does before it opens the shop.
    static void LoadCurrentUpgrades();

    int32_t GetTabState(int32_t tab) const;
    Qor2::Button* GetBuyButton(int32_t upgrade) const;
    Qor2::Label* GetHeader(int32_t upgrade) const;
    Qor2::Label* GetDescription(int32_t upgrade) const;
    Qor2::Sprite* GetTabTop(int32_t upgrade) const;
    Qor2::Sprite* GetQualitySticker(int32_t which) const;
    Qor2::Sprite* GetBackground() const { return m_Background; }
    int32_t GetRestaurant() const { return m_Restaurant; }

    static constexpr int32_t kUpgrades = 6;
    static constexpr const char* kSection = "sceneshop";

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void BuildTab(int32_t upgrade);
    void BuildDecoration();
    // The price tag's picture "PRICE_" + price x 100.
    void ShowPrice(int32_t upgrade);
    bool IsTabUnderPointer(int32_t upgrade, float x, float y) const;
    void ExpandDescription(int32_t upgrade);
    void CollapseDescription(int32_t upgrade);
    void Buy(int32_t upgrade);
    Qor2::Sprite* PriceTag(int32_t upgrade) const;

    int32_t m_Restaurant = -1;
    std::vector<Qor2::Label*> m_Headers;
    std::vector<Qor2::Label*> m_Descriptions;
    std::vector<int32_t> m_TabStates;
    std::vector<Qor2::Sprite*> m_TabTops;
    std::vector<Qor2::Sprite*> m_TabBars;
    std::vector<Qor2::Button*> m_BuyButtons;
    Qor2::Sprite* m_QualitySticker1 = nullptr;
    Qor2::Sprite* m_QualitySticker2 = nullptr;
    Qor2::Sprite* m_Background = nullptr;
};
