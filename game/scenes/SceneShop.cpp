/*
 * Builds a scene of six upgrade tabs around components that come from the scene data, fills them
 * for the player's current restaurant and sells the upgrades. CreateComponents makes the tabs in
 * index order into parallel vectors, so one index means the same upgrade in each vector, in the
 * button tags and in the profile. Activate then chooses pictures, texts and prices, and has to run
 * before a purchase, because it sets the restaurant that Buy works on. Mouse moves start a tab's
 * animation, and the last modifier on the tab's bar reports back through ReportTabState that the
 * tab is at rest. The price tags and the amount charged come from the upgrade manager, while the
 * buttons are enabled by the prices in the restaurant description, so both must describe the same
 * restaurant.
 */
#include "game/scenes/SceneShop.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierMethodParam.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>

namespace {

// The header label is a child of the tab's top piece, so its x counts from that piece and it
// travels along when the tab opens. The description is a child of the components instead, and its
// inset is added to the price tag's x.
constexpr float kHeaderX = 14.0f;
constexpr float kHeaderWidth = 125.0f;
constexpr float kHeaderHeight = 20.0f;
constexpr float kDescriptionInset = 12.0f;
constexpr float kDescriptionWidth = 111.0f;
// Each blink phase of the fire behind the background.
constexpr int32_t kFireFadeTime = 600;

// Builds the numbered names of the scene data, for example "BUTTON_UPGRADE_" and 3 give
// "BUTTON_UPGRADE_3".
std::string Numbered(const char* prefix, int32_t number)
{
    return prefix + Qor2::IntToString(number);
}

// Item i of a vector constant of texts; empty, after a log line, when the
// constant has none.
std::string ConstantItem(const std::string& name, int32_t index)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    // Missing constants, a missing vector and a missing item all end as a null item, so one check
    // below reports the three cases.
    const boost::shared_ptr<Qor2::PropertyVector> items = constants ? constants->GetVector(name) : nullptr;
    const Qor2::AbstractProperty* item = items ? items->ItemAt(index) : nullptr;
    if (!item) {
        ReportMissingSceneData("Item " + Qor2::IntToString(index) + " of the constant " + name);
        return std::string();
    }
    return item->GetText();
}

// Reads a number constant after asking whether it exists, so that a missing one is logged and not
// taken for a real 0. RefreshTexts places the stickers with it, so a missing coordinate puts a
// sticker at 0 on that axis.
float ConstantFloat(const std::string& name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    if (!constants || !constants->HasFloat(name)) {
        ReportMissingSceneData("The constant " + name);
        return 0.0f;
    }
    return constants->GetFloat(name);
}

// The price in the unit of the player's credits, not in the shown one: a price of 5 is charged as
// 5 and displayed as 500.
int32_t ManagerPrice(int32_t upgrade)
{
    return g_UpgradeManager ? g_UpgradeManager->GetUpgrade(upgrade).credits : 0;
}

// Puts the node behind the children root already has. Repeated calls therefore stack backwards:
// the node inserted last lies furthest back, which BuildTab and BuildDecoration rely on.
void InsertFirst(Qor2::GameNode* root, Qor2::GameNode* node)
{
    root->AddChild(node);
    // In an empty root the new node is already the first child and must not be moved behind
    // itself.
    if (root->GetFirstChild() != node)
        Qor2::GameNode::MoveBehind(node, root->GetFirstChild());
}

Qor2::Sprite* NewSprite(const char* image)
{
    return NewSceneSprite(image, SceneShop::kSection);
}

// A tab's bar tells the shop, by its tag, that the tab reached a state.
void ReportTabState(Qor2::Sprite& bar, int32_t state)
{
    // The modifier hands over just the bar, so the shop is found by walking up the parents. The
    // bar hangs below the components, which makes the scene one of its ancestors; a bar outside a
    // shop reports nothing.
    for (Qor2::GameNode* node = bar.GetParent(); node; node = node->GetParent()) {
        if (auto* shop = dynamic_cast<SceneShop*>(node)) {
            shop->OnTabStateReached(bar.GetTag(), state);
            return;
        }
    }
}

} // namespace

SceneShop::SceneShop(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
{
}

SceneShop::~SceneShop() = default;

// The base class has to create the components first, as the tabs attach to them and search them.
// Without components the vectors stay empty, and the range checks in the getters, the text loop
// and the mouse handler then find no tabs.
void SceneShop::CreateComponents()
{
    SceneBrunchley::CreateComponents();
    if (!GetComponents())
        return;
    // The handler gets the scene as a void pointer. It must be passed as a GameNode pointer,
    // because OnBuy casts it back to exactly that type before the dynamic_cast.
    if (!SetComponentHandler("BUTTON_MAP", static_cast<Qor2::GameNode*>(this), &SceneShop::OnMap))
        ReportMissingSceneData("The component BUTTON_MAP of the shop");
    // Tabs come before the decoration: what BuildDecoration inserts first then ends up behind
    // them.
    for (int32_t i = 0; i < kUpgrades; ++i)
        BuildTab(i);
    BuildDecoration();
}

// Appends one entry to each tab vector, so it must be called once per upgrade, in rising order
// from 0. A return halfway through would shift the indices of the following tabs.
void SceneShop::BuildTab(int32_t upgrade)
{
    Qor2::GameNode* root = GetComponents();
    auto* button = FindSceneChild<Qor2::Button>(this, Numbered("BUTTON_UPGRADE_", upgrade));
    if (button) {
        // The tag tells OnBuy which upgrade was clicked. After the renaming the button can't be
        // found under its scene data name any more, so later code reaches it through m_BuyButtons.
        button->SetMethod(static_cast<Qor2::GameNode*>(this), &SceneShop::OnBuy);
        button->SetTag(upgrade);
        button->SetName(Numbered("BUTTON_BUY_", upgrade));
    }
    // A missing button is stored as null to keep the indices aligned; users of this vector check
    // for it.
    m_BuyButtons.push_back(button);
    ShowPrice(upgrade);

    // The whole tab is laid out from the price tag's position in the scene data; without a tag it
    // starts at 0, 0.
    const Qor2::Sprite* tag = PriceTag(upgrade);
    const float x = tag ? tag->GetX() : 0.0f;
    const float y = tag ? tag->GetY() : 0.0f;
    const float distance = GetConstantFloat("SHOP_DESCRIPTION_EXPAND_DISTANCE");

    // The top piece stands one pixel above the foot of the bar. With a bar image one pixel high
    // and a distance of 100, the open bar is 101 high and the top has moved up 100, so the two
    // still meet.
    Qor2::Sprite* top = NewSprite("PRICE_TOP");
    top->SetPosition(x, y - 1.0f);
    top->SetAnchorPointType(Qor2::ANCHOR_BOTTOMLEFT);
    m_TabTops.push_back(top);
    InsertFirst(root, top);

    Qor2::Sprite* bar = NewSprite("PRICE_PIXEL_BAR");
    bar->SetPosition(x, y);
    bar->SetAnchorPointType(Qor2::ANCHOR_BOTTOMLEFT);
    // ReportTabState reads this tag to tell the shop which tab arrived.
    bar->SetTag(upgrade);
    m_TabBars.push_back(bar);
    InsertFirst(root, bar);

    const boost::shared_ptr<Qor2::Font> headerFont = FindFont("FONT_TAB", kSection);
    // Anchored at its left middle, the header is centred 2 pixels below the middle of the top
    // piece. The y is negative because the piece is anchored at its bottom: a height of 40 gives 2
    // - 20 = -18.
    auto* header = new Qor2::Label(
        kHeaderX, 2.0f - top->GetHeight() * 0.5f, kHeaderWidth, kHeaderHeight, Qor2::LABEL_WRAP_WORDWRAP, headerFont);
    header->SetAnchorPointType(Qor2::ANCHOR_LEFT);
    m_Headers.push_back(header);
    top->AddChild(header);

    // The description doesn't move; it waits, transparent, in the area the open tab will cover.
    // With the tag at y 400 and a distance of 150 it starts at 250, is 140 high and ends at 390,
    // 10 above the tag.
    auto* description = new Qor2::Label(x + kDescriptionInset, y - distance, kDescriptionWidth, distance - 10.0f,
        Qor2::LABEL_WRAP_WORDWRAP, FindFont("FONT_TAB_LT", kSection));
    description->SetAnchorPointType(Qor2::ANCHOR_TOPLEFT);
    description->SetAlpha(0.0f);
    m_Descriptions.push_back(description);
    // Added at the end, so it lies in front of the bar and the top, which were inserted at the
    // back.
    root->AddChild(description);

    m_TabStates.push_back(TAB_CLOSED);
}

// Each insertion goes behind the former one. From back to front this leaves the fire, the
// background, the second sticker, the first sticker and then the tabs.
void SceneShop::BuildDecoration()
{
    Qor2::GameNode* root = GetComponents();
    m_QualitySticker1 = NewSprite("TOP_QUALITY");
    InsertFirst(root, m_QualitySticker1);
    m_QualitySticker2 = NewSprite("TOP_QUALITY");
    InsertFirst(root, m_QualitySticker2);

    Qor2::Sprite* fire = NewSprite("BACKGROUND_REST_FIRE");
    fire->AddModifier(new Qor2::ModifierBlink(kFireFadeTime, 0.0f, 1.0f, kFireFadeTime, 0, 0, 0), true);
    InsertFirst(root, fire);
    m_Background = NewSprite("BACKGROUND_REST_CAT_0");
    root->AddChild(m_Background);
    // Adding the background put it in front of everything, tabs included, so it is moved back to
    // just before the fire. The fire then shows where the background picture lets it through.
    Qor2::GameNode::MoveInFrontOf(m_Background, fire);
}

bool SceneShop::Activate()
{
    // RefreshTexts asks the upgrade manager for the prices, so it must exist by then. An existing
    // manager is kept as it is.
    if (!g_UpgradeManager)
        LoadCurrentUpgrades();
    const bool activated = SceneBrunchley::Activate();
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const int32_t restaurant = player ? player->GetCurrentRestaurantIndex() : 0;
    // CreateComponents starts with picture 0; here the one with the restaurant's index replaces
    // it. If that picture is missing, the former one stays.
    if (m_Background) {
        if (const auto picture = FindSceneImage(Numbered("BACKGROUND_REST_CAT_", restaurant), kSection))
            m_Background->SetResourceImage(picture);
    }
    if (auto* map = dynamic_cast<Qor2::Button*>(FindChild("BUTTON_MAP", true))) {
        map->SetEnabled(true);
        map->SetVisible(true);
    }
    // Also stores the current restaurant in m_Restaurant, which Buy reads.
    UpdateUpgradeButtons();
    RefreshTexts();
    return activated;
}

void SceneShop::Deactivate()
{
    SceneBrunchley::Deactivate();
    if (const auto resources = Qor2::AppResourceManager())
        resources->UnloadSection(kSection);
}

// Brings the buttons and the credit display in line with the profile; it runs on entry and after
// each purchase. Without a player nothing changes, not even m_Restaurant.
void SceneShop::UpdateUpgradeButtons()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    m_Restaurant = player->GetCurrentRestaurantIndex();
    const std::vector<int32_t> prices = ReadCurrentPrices(*player);
    // The shorter list ends the loop. A description with four upgrades leaves buttons 4 and 5 as
    // they were, and an unreadable one gives no prices and so leaves all the buttons unchanged.
    for (size_t i = 0; i < prices.size() && i < m_BuyButtons.size(); ++i) {
        Qor2::Button* button = m_BuyButtons[i];
        if (!button)
            continue;
        const bool bought = player->HasUpgradeByIdx(m_Restaurant, static_cast<int32_t>(i));
        if (const auto picture = FindSceneImage(bought ? "BUTTON_BOUGHT" : "BUTTON_BUY", kSection))
            button->SetResourceImage(picture);
        // With 7 credits, shown as 700, a price of 5 or 7 enables the button and a price of 8
        // disables it.
        button->SetEnabled(!bought && player->m_DecorationCredits >= prices[i]);
    }
    if (auto* credits = FindSceneChild<Qor2::Label>(this, "LABEL_CREDITS_VALUE"))
        credits->SetText(Qor2::IntToString(player->m_DecorationCredits * 100));
}

// Fills in what depends on the restaurant or the language of the constants: captions, headers,
// descriptions, price pictures and sticker positions. It copes without a player by using
// restaurant 0 and a credit of 0.
void SceneShop::RefreshTexts()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const int32_t restaurant = player ? player->GetCurrentRestaurantIndex() : 0;
    if (auto* caption = FindSceneChild<Qor2::Label>(this, "LABEL_CREDITS_DESCRIPTION"))
        caption->SetText(Qor2::AppBasicProperties() ? Qor2::AppBasicProperties()->GetString("TEXT_CREDITS_AVAILABLE")
                                                    : std::string());
    if (auto* credits = FindSceneChild<Qor2::Label>(this, "LABEL_CREDITS_VALUE"))
        credits->SetText(Qor2::IntToString(player ? player->m_DecorationCredits * 100 : 0));
    const std::string headers = Numbered("UPGRADE_HEADERS_", restaurant);
    const std::string descriptions = Numbered("UPGRADE_DESCRIPTIONS_", restaurant);
    // One size check covers both vectors, because BuildTab lets headers and descriptions grow
    // together. It matters when the scene had no components and both are empty.
    for (int32_t i = 0; i < kUpgrades && i < static_cast<int32_t>(m_Headers.size()); ++i) {
        ShowPrice(i);
        m_Headers[static_cast<size_t>(i)]->SetText(ConstantItem(headers, i));
        m_Descriptions[static_cast<size_t>(i)]->SetText(ConstantItem(descriptions, i));
    }
    // The restaurant is the last part of the constant's name: for restaurant 2 the first x is
    // "SHOP_QUALITY_STICKER_1_X_REST_2".
    const std::string rest = "_REST_" + Qor2::IntToString(restaurant);
    if (m_QualitySticker1) {
        m_QualitySticker1->SetPosition(
            ConstantFloat("SHOP_QUALITY_STICKER_1_X" + rest), ConstantFloat("SHOP_QUALITY_STICKER_1_Y" + rest));
    }
    if (m_QualitySticker2) {
        m_QualitySticker2->SetPosition(
            ConstantFloat("SHOP_QUALITY_STICKER_2_X" + rest), ConstantFloat("SHOP_QUALITY_STICKER_2_Y" + rest));
    }
}

void SceneShop::ShowPrice(int32_t upgrade)
{
    Qor2::Sprite* tag = PriceTag(upgrade);
    if (!tag)
        return;
    // The picture is chosen by the shown amount, so a price of 5 needs a picture named
    // "PRICE_500". A new price in the data needs its own picture.
    const std::string name = Numbered("PRICE_", ManagerPrice(upgrade) * 100);
    const boost::shared_ptr<Qor2::Image> picture = FindSceneImage(name, kSection);
    // A price without its picture shows an empty tag rather than another price.
    tag->SetResourceImage(picture);
}

// Looks the tag up by name at each call instead of storing it. The result is null when the scene
// data has no such sprite, so callers check it.
Qor2::Sprite* SceneShop::PriceTag(int32_t upgrade) const
{
    return FindSceneChild<Qor2::Sprite>(this, Numbered("PRICE_UPGRADE_", upgrade));
}

// Returns the prices by upgrade index. An empty list means that the description has no "upgrades".
std::vector<int32_t> SceneShop::ReadPrices(const Qor2::PropertyNode& restaurant)
{
    std::vector<int32_t> prices;
    const boost::shared_ptr<Qor2::PropertyVector> upgrades = restaurant.GetPropertyVector("upgrades");
    const int32_t count = upgrades ? upgrades->GetCount() : 0;
    if (count > kUpgrades)
        Qor2::DebugPrintf("The shop shows the first %d of %d upgrades.\n", kUpgrades, count);
    for (int32_t i = 0; i < std::min(count, kUpgrades); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> entry = upgrades->GetItemNode(i);
        // A missing entry counts as 0 and is not skipped, since skipping it would give the
        // following prices to the wrong upgrades.
        prices.push_back(entry ? Qor2::StringToInt(entry->GetPropertyString("credits")) : 0);
    }
    return prices;
}

std::vector<int32_t> SceneShop::ReadCurrentPrices(const BrunchleyPlayer& player)
{
    Qor2::PropertyStore restaurant;
    const std::string path = CareerFileInDataFolder(player.GetRestaurantDescriptionPath());
    if (restaurant.LoadValidFile(path))
        return ReadPrices(restaurant);
    ReportMissingSceneData("The restaurant description " + path);
    return {};
}

int32_t SceneShop::OnBuy(void* scene, void* button)
{
    // First back to the pointer type that BuildTab passed, then a checked cast to the shop. A
    // direct cast from void to SceneShop would depend on both having the same address.
    auto* self = dynamic_cast<SceneShop*>(static_cast<Qor2::GameNode*>(scene));
    const auto* clicked = static_cast<Qor2::Button*>(button);
    if (self && clicked)
        self->Buy(clicked->GetTag());
    return 0;
}

void SceneShop::Buy(int32_t upgrade)
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    // m_Restaurant is -1 until UpdateUpgradeButtons has run with a player. Both indices are
    // checked here because they address the profile's upgrade table directly below.
    if (!player || upgrade < 0 || upgrade >= kUpgrades || m_Restaurant < 0 || m_Restaurant >= kNumRestaurants)
        return;
    const int32_t price = ManagerPrice(upgrade);
    // Checked again at the click: a refresh may have come between, and the
    // credits never go below 0.
    if (player->HasUpgradeByIdx(m_Restaurant, upgrade) || player->m_DecorationCredits < price)
        return;
    player->m_DecorationCredits -= price;
    player->m_Upgrades[static_cast<size_t>(m_Restaurant)][static_cast<size_t>(upgrade)].unlocked = true;
    // Comes after the payment, as the smaller balance can disable other buttons: with 7 credits,
    // buying for 5 leaves 2, and an upgrade for 3 is out of reach. The trophy check follows last,
    // when the new upgrade is already marked.
    UpdateUpgradeButtons();
    if (BrunchleyTrophyManager* trophies = player->GetTrophyManager())
        trophies->CheckBoughtAllUpgrades();
}

// Uses neither argument, which is why another scene's button can share it.
int32_t SceneShop::OnMap(void*, void*)
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    if (!scenes)
        return 0;
    // Set before the scene change, so that the change below uses it.
    scenes->SetTransition("TRANSITION_DEFAULT");
    ActivateSceneByName("SCENE_INTERSTITIAL", scenes.get());
    return 0;
}

void SceneShop::LoadCurrentUpgrades()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // The new manager is created before the description is read, so a failed load is logged but
    // does not bring the former manager back.
    UpgradeManager* upgrades = NewUpgradeManager();
    Qor2::PropertyStore restaurant;
    const std::string path = player ? CareerFileInDataFolder(player->GetRestaurantDescriptionPath()) : std::string();
    // Without a player the path is empty and the load is not tried.
    if (player && restaurant.LoadValidFile(path))
        upgrades->Load(restaurant);
    else
        ReportMissingSceneData("The restaurant description " + path);
}

bool SceneShop::OnMouseMove(const Qor2::MouseMessageData* data)
{
    // Just tabs at rest react. A tab in motion is left alone, so if the pointer leaves while it
    // opens, it closes at the first mouse move after it has reported open. Null data skips the
    // tabs but still goes to the base class.
    for (int32_t i = 0; data && i < static_cast<int32_t>(m_TabStates.size()); ++i) {
        const bool under = IsTabUnderPointer(i, data->x, data->y);
        const int32_t state = m_TabStates[static_cast<size_t>(i)];
        if (under && state == TAB_CLOSED)
            ExpandDescription(i);
        else if (!under && state == TAB_OPEN)
            CollapseDescription(i);
    }
    return SceneBrunchley::OnMouseMove(data);
}

bool SceneShop::IsTabUnderPointer(int32_t upgrade, float x, float y) const
{
    const size_t i = static_cast<size_t>(upgrade);
    // The top and the bar are tested where they are now, so an open tab covers the area of its
    // description too and stays open while the pointer is over the text. The price tag and the
    // button may be null.
    const Qor2::Sprite* parts[] = { PriceTag(upgrade), m_TabTops[i], m_TabBars[i], m_BuyButtons[i] };
    return std::any_of(
        std::begin(parts), std::end(parts), [x, y](const Qor2::Sprite* part) { return part && part->IsInside(x, y); });
}

// Runs three queues side by side: the top rises and the bar stretches during moveTime, then the
// text fades in during fadeTime. With 300 and 200 the text is complete at 500, the moment the bar
// reports the tab open.
void SceneShop::ExpandDescription(int32_t upgrade)
{
    const size_t i = static_cast<size_t>(upgrade);
    const int32_t moveTime = GetConstantInteger("SHOP_DESCRIPTION_ANIMATION_TIME");
    const int32_t fadeTime = GetConstantInteger("SHOP_DESCRIPTION_ALPHA_TIME");
    const float distance = GetConstantFloat("SHOP_DESCRIPTION_EXPAND_DISTANCE");
    // Set at once, so that the next mouse move doesn't queue the same animation again.
    m_TabStates[i] = TAB_OPENING;
    Qor2::Label* description = m_Descriptions[i];
    description->AddModifier(new Qor2::ModifierDelay(moveTime), true);
    description->AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, fadeTime), true);
    // The move is relative, so closing has to go the same distance back for the top to return to
    // its place.
    m_TabTops[i]->AddModifier(
        new Qor2::ModifierLocationLine(moveTime, 0.0f, -distance, true, Qor2::EASING_LINEAR), true);
    Qor2::Sprite* bar = m_TabBars[i];
    bar->AddModifier(new Qor2::ModifierScale(1.0f, 1.0f, 1.0f, distance + 1.0f, moveTime), true);
    // The bar has nothing to do during the text's fade; it waits so that its report comes at the
    // end of the whole opening.
    bar->AddModifier(new Qor2::ModifierDelay(fadeTime), true);
    bar->AddModifier(Qor2::ModifierMethodParam<Qor2::Sprite, int32_t>::Create(bar, TAB_OPEN, &ReportTabState), true);
}

// The opening in reverse: the text fades out first, then top and bar go down together. The start
// values are fixed, not read from the nodes, so it may begin only from a fully open tab, as
// OnMouseMove ensures.
void SceneShop::CollapseDescription(int32_t upgrade)
{
    const size_t i = static_cast<size_t>(upgrade);
    const int32_t moveTime = GetConstantInteger("SHOP_DESCRIPTION_ANIMATION_TIME");
    const int32_t fadeTime = GetConstantInteger("SHOP_DESCRIPTION_ALPHA_TIME");
    const float distance = GetConstantFloat("SHOP_DESCRIPTION_EXPAND_DISTANCE");
    m_TabStates[i] = TAB_CLOSING;
    m_Descriptions[i]->AddModifier(new Qor2::ModifierAlpha(1.0f, 0.0f, fadeTime), true);
    Qor2::Sprite* top = m_TabTops[i];
    top->AddModifier(new Qor2::ModifierDelay(fadeTime), true);
    top->AddModifier(new Qor2::ModifierLocationLine(moveTime, 0.0f, distance, true, Qor2::EASING_LINEAR), true);
    Qor2::Sprite* bar = m_TabBars[i];
    bar->AddModifier(new Qor2::ModifierDelay(fadeTime), true);
    AppendModifier(*bar, new Qor2::ModifierScale(1.0f, distance + 1.0f, 1.0f, 1.0f, moveTime), Qor2::MODIFIER_BLOCKING);
    bar->AddModifier(Qor2::ModifierMethodParam<Qor2::Sprite, int32_t>::Create(bar, TAB_CLOSED, &ReportTabState), true);
}

// The end of both animations; it turns opening into open and closing into closed, after which the
// tab reacts to the pointer again.
void SceneShop::OnTabStateReached(int32_t upgrade, int32_t state)
{
    if (upgrade >= 0 && upgrade < static_cast<int32_t>(m_TabStates.size()))
        m_TabStates[static_cast<size_t>(upgrade)] = state;
}

// Gives -1, which is none of the tab states, for an index without a tab.
int32_t SceneShop::GetTabState(int32_t tab) const
{
    return tab >= 0 && tab < static_cast<int32_t>(m_TabStates.size()) ? m_TabStates[static_cast<size_t>(tab)] : -1;
}

// Null can mean an index out of range or a button that the scene data lacks.
Qor2::Button* SceneShop::GetBuyButton(int32_t upgrade) const
{
    return upgrade >= 0 && upgrade < static_cast<int32_t>(m_BuyButtons.size())
        ? m_BuyButtons[static_cast<size_t>(upgrade)]
        : nullptr;
}

Qor2::Label* SceneShop::GetHeader(int32_t upgrade) const
{
    return upgrade >= 0 && upgrade < static_cast<int32_t>(m_Headers.size()) ? m_Headers[static_cast<size_t>(upgrade)]
                                                                            : nullptr;
}

Qor2::Label* SceneShop::GetDescription(int32_t upgrade) const
{
    return upgrade >= 0 && upgrade < static_cast<int32_t>(m_Descriptions.size())
        ? m_Descriptions[static_cast<size_t>(upgrade)]
        : nullptr;
}

Qor2::Sprite* SceneShop::GetTabTop(int32_t upgrade) const
{
    return upgrade >= 0 && upgrade < static_cast<int32_t>(m_TabTops.size()) ? m_TabTops[static_cast<size_t>(upgrade)]
                                                                            : nullptr;
}

// Counts from 1, like the names of the position constants; other numbers give null.
Qor2::Sprite* SceneShop::GetQualitySticker(int32_t which) const
{
    return which == 1 ? m_QualitySticker1 : which == 2 ? m_QualitySticker2 : nullptr;
}

Qor2::BaseObject* SceneShop::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneShop(node, Qor2::GetApplicationSceneManager());
}
