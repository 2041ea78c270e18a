#include "game/scenes/SceneInterstitial.h"

#include "engine/core/Application.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Button.h"
#include "engine/resources/ResourceManager.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/EndLevelOverlay.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneShop.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/InGameEffects.h"

namespace {

constexpr const char* kSection = "interstitial";
// Where the buttons and the bar wait while the day's result is shown.
constexpr float kButtonsAwayY = 700.0f;
constexpr float kBarAwayDrop = 120.0f;
constexpr float kScreenHeight = 600.0f;

SceneInterstitial* FromTarget(void* target)
{
    return dynamic_cast<SceneInterstitial*>(static_cast<Qor2::GameNode*>(target));
}

} // namespace

SceneInterstitial::SceneInterstitial(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
{
}

SceneInterstitial::~SceneInterstitial() = default;

void SceneInterstitial::CreateComponents()
{
    SceneBrunchley::CreateComponents();
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager()) {
        resources->LoadSection("ingame");
        resources->LoadSection("scenegame");
    }
    void* self = static_cast<Qor2::GameNode*>(this);
    if (auto* start = FindSceneChild<Qor2::Button>(this, "BUTTON_START"))
        start->SetMethod(self, &SceneInterstitial::OnStart);
    if (auto* shop = FindSceneChild<Qor2::Button>(this, "BUTTON_SHOP"))
        shop->SetMethod(self, &SceneInterstitial::OnShop);
    m_Overlay = FindSceneChild<EndLevelOverlay>(this, "LEVEL_END_OVERLAY");
}

bool SceneInterstitial::Activate()
{
    const bool activated = SceneBrunchley::Activate();
    Refresh();
    if (Qor2::GameNode* shop = FindChild("BUTTON_SHOP", true))
        shop->RemoveAllChildren();
    m_HighlightFlags = 0;
    m_HighlightTimer = 0;
    m_SparkleTimer = 0;
    return activated;
}

void SceneInterstitial::Deactivate()
{
    m_EndLevelInfo.reset();
    if (Qor2::Dialog* hint = FindDialog("DIALOG_HINT"))
        CloseDialog(hint);
    SceneBrunchley::Deactivate();
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager())
        resources->UnloadSection(kSection);
}

void SceneInterstitial::Refresh()
{
    if (m_Overlay)
        m_Overlay->Show(m_EndLevelInfo);
    LayoutButtons();
}

void SceneInterstitial::LayoutButtons()
{
    const bool record = m_EndLevelInfo != nullptr;
    auto* start = FindSceneChild<Qor2::Button>(this, "BUTTON_START");
    auto* shop = FindSceneChild<Qor2::Button>(this, "BUTTON_SHOP");
    auto* trophy = dynamic_cast<Qor2::Button*>(FindChild("BUTTON_TROPHY", true));
    auto* bar = FindSceneChild<Qor2::Sprite>(this, "GUIBAR");
    for (Qor2::Sprite* node : std::initializer_list<Qor2::Sprite*> { start, shop, trophy, bar }) {
        if (node)
            node->RemoveModifiers();
    }
    if (start) {
        start->SetClickableState(true);
        const char* picture = !record ? "BUTTON_BEGIN"
            : m_EndLevelInfo->m_Won   ? "BUTTON_CONTINUE"
                                      : "BUTTON_PLAY_AGAIN";
        if (const auto image = FindSceneImage(picture, kSection))
            start->SetResourceImage(image);
    }
    if (shop)
        shop->SetEnabled(IsShopOpen());
    const boost::shared_ptr<Qor2::PropertyNode>& definition = GetPropertyNode();
    const float restingY = definition && definition->HasProperty("buttons_y")
        ? definition->GetPropertyValue("buttons_y")->GetFloat()
        : kScreenHeight - 60.0f;
    for (Qor2::Sprite* button : std::initializer_list<Qor2::Sprite*> { start, shop, trophy }) {
        if (button)
            button->SetY(record ? kButtonsAwayY : restingY);
    }
    if (bar)
        bar->SetY(kScreenHeight - bar->GetHeight() + (record ? kBarAwayDrop : 0.0f));
}

bool SceneInterstitial::IsShopOpen()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player && (player->m_LastRestaurantIdx != 0 || player->m_LastDayIdx >= 2);
}

void SceneInterstitial::UpdateButtonHighlights()
{
    m_HighlightFlags = 0;
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (player && IsShopOpen()) {
        const int32_t restaurant = player->GetCurrentRestaurantIndex();
        const std::vector<int32_t> prices = SceneShop::ReadCurrentPrices(*player);
        for (size_t i = 0; i < prices.size(); ++i) {
            if (!player->HasUpgradeByIdx(restaurant, static_cast<int32_t>(i))
                && prices[i] <= player->m_DecorationCredits) {
                m_HighlightFlags |= kShopHighlight;
                break;
            }
        }
    }
    if (m_HighlightFlags != 0) {
        m_HighlightTimer = kHighlightTime;
        m_SparkleTimer = 1;
    }
}

void SceneInterstitial::Update(int32_t elapsedMs)
{
    SceneBrunchley::Update(elapsedMs);
    if (m_SparkleTimer > 0) {
        m_SparkleTimer -= elapsedMs;
        if (m_SparkleTimer <= 0) {
            if (m_HighlightFlags & kShopHighlight)
                CreateSparkleCloud(dynamic_cast<Qor2::Sprite*>(FindChild("BUTTON_SHOP", true)));
            m_SparkleTimer = kSparkleInterval;
        }
    }
    if (m_HighlightTimer > 0) {
        m_HighlightTimer -= elapsedMs;
        if (m_HighlightTimer <= 0) {
            m_HighlightFlags = 0;
            m_HighlightTimer = 0;
            m_SparkleTimer = 0;
        }
    }
}

int32_t SceneInterstitial::OnStart(void* scene, void*)
{
    SceneInterstitial* self = FromTarget(scene);
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    if (!self || !scenes)
        return 0;
    self->SetClickableState(false);
    self->m_EndLevelInfo.reset();
    if (self->m_Overlay)
        self->m_Overlay->Hide(false);
    if (BrunchleyPlayer* player = GetCurrentPlayer())
        player->UpdateResourceSection();
    scenes->SetTransition("TRANSITION_ALPHA");
    ActivateSceneByName("SCENE_GAME_CAREER", scenes.get());
    return 0;
}

int32_t SceneInterstitial::OnShop(void* scene, void*)
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (!FromTarget(scene) || !scenes || !resources)
        return 0;
    SceneShop::LoadCurrentUpgrades();
    resources->LoadSection(SceneShop::kSection);
    resources->WaitForLoading();
    scenes->SetTransition("TRANSITION_DEFAULT");
    ActivateSceneByName("SCENE_SHOP", scenes.get());
    return 0;
}

Qor2::BaseObject* SceneInterstitial::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneInterstitial(node, Qor2::GetApplicationSceneManager());
}
