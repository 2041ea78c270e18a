/*
 * Runs the balloon in which ingredients are gathered and merged into a compound product.
 * AddProduct records an ingredient and asks the day's cookbook whether the names now complete a
 * recipe, then starts either a slide into a combined icon or the final merge. Those steps hang
 * below a root of the balloon's own in the current scene's animations, while Show, Hide and
 * Destroy use the sprite's own modifiers. At the end of a merge the compound goes to its target
 * appliance or the worker's tray, and the balloon fades away. AddProduct does not ask CanAccept
 * itself.
 */
#include "game/service/Bubble.h"

#include "engine/core/Application.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierMethod.h"
#include "game/shell/DayInPlay.h"
#include "game/shell/GameScenes.h"
#include "game/service/Appliance.h"
#include "game/service/Cookbook.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/service/WorkerTray.h"
#include "game/shell/DSound.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ModifierImage.h"
#include "game/shell/MovePaths.h"
#include "game/shell/ResourceLookup.h"
#include "game/service/IconManager.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"

#include <cmath>

namespace {

constexpr const char* kSection = "ingame";
constexpr const char* kSign = "INGAME_APP_COMPOUND_MERGE_SIGN";
constexpr const char* kSmallSign = "INGAME_APP_COMPOUND_MERGE_SIGN_SMALL";
constexpr const char* kPlus = "INGAME_APP_COMPOUND_MERGE_PLUS";
constexpr float kIconY = -96.0f;
constexpr float kLeftX = -23.0f;
constexpr float kRightX = 23.0f;
constexpr float kMiddleY = -95.0f;
constexpr int32_t kFadeOutMs = 300;
constexpr float kFadeMsPerAlpha = 300.0f;

Qor2::ModifierContainer* SceneAnimations()
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    Qor2::Scene* scene = scenes ? scenes->GetCurrentScene() : nullptr;
    return scene ? scene->GetAnimationContainer() : nullptr;
}

bool IsMovieStarting()
{
    const DayInPlay* scene = GetDayInPlay();
    return scene && scene->IsStartingMovie();
}

const Cookbook* DayCookbook()
{
    return GetDayCookbook();
}

// The gathered names followed by the product's.
std::vector<std::string> With(const std::vector<std::string>& names, const Product& product)
{
    std::vector<std::string> all = names;
    all.push_back(product.GetName());
    return all;
}

boost::shared_ptr<Qor2::Image> IconOf(const std::vector<std::string>& names)
{
    return g_IconManager ? g_IconManager->FindProductIcon(names, "") : boost::shared_ptr<Qor2::Image>();
}

boost::shared_ptr<Qor2::Image> IconOf(const Product& product)
{
    return g_IconManager ? g_IconManager->GetProductIcon(product.GetName(), "") : boost::shared_ptr<Qor2::Image>();
}

Qor2::Modifier* Move(int32_t ms, const Qor2::Sprite& sprite, float x, float y)
{
    // The start position is read when the modifier is built, not when it begins to run; Fade does
    // the same with the alpha.
    return new Qor2::ModifierLocationLine(ms, sprite.GetX(), sprite.GetY(), x, y, Qor2::EASING_EASE_IN_OUT);
}

Qor2::Modifier* Fade(const Qor2::Sprite& sprite, float to, int32_t ms)
{
    return new Qor2::ModifierAlpha(sprite.GetAlpha(), to, ms);
}

} // namespace

Bubble::Bubble()
    : Qor2::Sprite(0.0f, 0.0f, FindImage(kSign, kSection))
{
    // The balloon starts out invisible and appears through Show.
    SetAlpha(0.0f);
    SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    AnimRoot();
}

Bubble::~Bubble()
{
    // The root hangs in the scene's animations, so it is cancelled here and not deleted.
    if (IsAnimRootAlive())
        m_AnimRoot->SetCancelled(true);
    // The level may hold another balloon by now, which must stay registered.
    if (Level* level = GetRunningLevel(); level && level->GetBubble() == this)
        level->SetBubble(nullptr);
}

void Bubble::SetObsolete(bool obsolete)
{
    Qor2::Sprite::SetObsolete(obsolete);
    Level* level = GetRunningLevel();
    if (obsolete && level && level->GetBubble() == this)
        level->SetBubble(nullptr);
}

// The stored root may have gone with its scene, so its address is only compared with the scene's
// children and followed through the child found. A cancelled root counts as gone.
bool Bubble::IsAnimRootAlive() const
{
    const Qor2::ModifierContainer* scene = SceneAnimations();
    if (!scene || !m_AnimRoot)
        return false;
    for (const Qor2::Modifier* child = scene->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child == m_AnimRoot)
            return !child->IsCancelled();
    }
    return false;
}

Qor2::ModifierContainer* Bubble::AnimRoot()
{
    if (IsAnimRootAlive())
        return m_AnimRoot;
    // Reached on first use, and again when the old root was cancelled or belonged to another
    // scene; the stale pointer is dropped before a new root is made.
    m_AnimRoot = nullptr;
    Qor2::ModifierContainer* scene = SceneAnimations();
    Qor2::AnimTree* tree = Qor2::AnimTree::Get();
    if (!scene || !tree)
        return nullptr;
    m_AnimRoot = new Qor2::ModifierContainer("BUBBLE_ANIMROOT", false);
    tree->AddChildAnimation(m_AnimRoot, scene);
    return m_AnimRoot;
}

void Bubble::CancelAnimations()
{
    // Only the steps below are cancelled, so the root itself can take the next ones.
    if (IsAnimRootAlive())
        m_AnimRoot->CancelDescendants();
}

void Bubble::SetSmall(bool small)
{
    if (small == m_Small)
        return;
    m_Small = small;
    SetResourceImage(FindImage(small ? kSmallSign : kSign, kSection));
}

bool Bubble::CanAccept(const Product* product) const
{
    const Cookbook* cookbook = DayCookbook();
    return product && cookbook && cookbook->CanAddProduct(product, m_Names);
}

bool Bubble::CompletesRecipe(const Product* product) const
{
    const Cookbook* cookbook = DayCookbook();
    if (!product || !cookbook)
        return false;
    // A trial list, so m_Names stays unchanged by the question.
    const std::vector<std::string> names = With(m_Names, *product);
    std::vector<std::string> recipes;
    if (cookbook->FindRecipes(names, recipes) != 1)
        return false;
    // A single match is not enough: two names that fit just one recipe of three ingredients give 2
    // against 3, so false.
    return static_cast<int32_t>(names.size()) == cookbook->GetNumIngredients(recipes.front());
}

Qor2::Sprite* Bubble::AddIcon(float x, float y, const boost::shared_ptr<Qor2::Image>& image)
{
    auto* icon = new Qor2::Sprite(x, y, image);
    icon->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    Qor2::GameNode::SetParent(icon, this);
    return icon;
}

// Every path returns true, even the one for a null product.
bool Bubble::AddProduct(Product* product)
{
    if (!product)
        return true;
    // Both animations have two phases of this length, so a merge time of 1000 gives 500 ms each.
    const int32_t half = m_MergeTime / 2;
    // Tested before the new product is added, so this is the third ingredient or a later one, and
    // the step of the one before may still be running.
    if (m_Products.size() >= 2) {
        // The step still running jumps to its end.
        CancelAnimations();
        if (m_LeftIcon) {
            // m_Names does not hold the new product yet, so this is the icon of what was gathered
            // so far, the same picture a finished slide leaves.
            m_LeftIcon->SetResourceImage(IconOf(m_Names));
            m_LeftIcon->SetAlpha(1.0f);
        }
        if (m_RightIcon)
            m_RightIcon->SetObsolete(true);
        m_RightIcon = nullptr;
        if (m_PlusSign)
            m_PlusSign->SetAlpha(1.0f);
    }
    m_Products.emplace_back(product);
    m_Names.push_back(product->GetName());
    if (const Cookbook* cookbook = DayCookbook()) {
        std::vector<std::string> recipes;
        // With no match or several the recipe is still open and m_Complete keeps its value.
        if (cookbook->FindRecipes(m_Names, recipes) == 1)
            m_Complete = static_cast<int32_t>(m_Names.size()) == cookbook->GetNumIngredients(recipes.front());
    }
    // A first ingredient has nothing to merge with: it shows on the left with the plus sign, and
    // no step is started.
    if (m_Products.size() == 1) {
        m_LeftIcon = AddIcon(kLeftX, kIconY, IconOf(m_Names));
        m_PlusSign = AddIcon(0.0f, kMiddleY, FindImage(kPlus, kSection));
        return true;
    }
    m_RightIcon = AddIcon(kRightX, kIconY, IconOf(*product));
    m_RightIcon->SetAlpha(0.0f);
    Qor2::ModifierContainer* root = AnimRoot();
    if (!root) {
        Qor2::LogOutput("Bubble", "no scene animates the balloon of " + product->GetName() + "\n");
        return true;
    }
    if (m_Complete)
        StartMerge(*root, *product, half);
    else
        StartSlide(*root, *product, half);
    return true;
}

Qor2::Modifier* Bubble::Then(Qor2::Modifier* parent, Qor2::Modifier* step, Qor2::GameNode* client)
{
    step->SetClient(client);
    // The step begins when its parent ends, and steps under one parent run side by side. The tree
    // is not tested here because AnimRoot returns a root only when there is one.
    Qor2::AnimTree::Get()->AddChildAnimation(step, parent ? parent : m_AnimRoot);
    return step;
}

// With a half of 500 ms, the plus fades out and the right icon fades in until 500, both icons meet
// and give way to the compound until 1000, then it is handed on and the balloon fades until 1300.
void Bubble::StartMerge(Qor2::ModifierContainer& root, Product&, int32_t half)
{
    std::string recipe;
    if (const Cookbook* cookbook = DayCookbook())
        cookbook->GetRecipeName(m_Names, recipe);
    m_Merged = g_ProductManager ? g_ProductManager->CreateProduct(recipe) : nullptr;
    if (m_Merged) {
        if (g_IconManager)
            m_Merged->SetResourceImage(g_IconManager->GetProductButton(m_Merged->GetName(), ""));
        m_Merged->SetAnchorPointType(Qor2::ANCHOR_CENTER);
        m_Merged->SetPosition(0.0f, kMiddleY);
        m_Merged->SetAlpha(0.0f);
        // The compound in the balloon is no button.
        m_Merged->SetClickable(false);
        Qor2::GameNode::SetParent(m_Merged, this);
    }
    // Both icons end at x 0 on this height, so they move from -23 and 23 straight to the middle.
    const float middleY = m_LeftIcon->GetY();
    Then(&root, Fade(*m_PlusSign, 0.0f, half), m_PlusSign);
    Qor2::Modifier* shown = Then(&root, Fade(*m_RightIcon, 1.0f, half), m_RightIcon);
    Then(shown, Move(half, *m_LeftIcon, 0.0f, middleY), m_LeftIcon);
    Then(shown, new Qor2::ModifierAlpha(1.0f, 0.0f, half), m_LeftIcon);
    Then(shown, Move(half, *m_RightIcon, 0.0f, middleY), m_RightIcon);
    // The start alpha is written out as 1 because the right icon is still at 0 while the chain is
    // built, and Fade would take that 0.
    Then(shown, new Qor2::ModifierAlpha(1.0f, 0.0f, half), m_RightIcon);
    // Without a compound a delay of equal length takes its place, so the steps that follow keep
    // their timing.
    Qor2::Modifier* merged = m_Merged ? Then(shown, new Qor2::ModifierAlpha(0.0f, 1.0f, half), m_Merged)
                                      : Then(shown, new Qor2::ModifierDelay(half), this);
    Qor2::Modifier* handOn = Then(merged, new Qor2::ModifierMethod<Bubble>(this, &Bubble::OnMergeComplete), this);
    Qor2::Modifier* fadeOut = new Qor2::ModifierAlpha(GetAlpha(), 0.0f, kFadeOutMs);
    // Removes the balloon itself once the fade is over.
    fadeOut->SetOptions(Qor2::MODIFIER_REMOVE_CLIENT);
    Then(handOn, fadeOut, this);
}

// The right icon appears, slides onto the left one and fades out; only then does the left icon
// change to the picture of the names gathered, the new one included.
void Bubble::StartSlide(Qor2::ModifierContainer& root, Product&, int32_t half)
{
    Then(&root, Fade(*m_PlusSign, 0.0f, half), m_PlusSign);
    Qor2::Modifier* shown = Then(&root, Fade(*m_RightIcon, 1.0f, half), m_RightIcon);
    Then(shown, Move(half, *m_RightIcon, m_LeftIcon->GetX(), m_LeftIcon->GetY()), m_RightIcon);
    Qor2::Modifier* gone = Then(shown, new Qor2::ModifierAlpha(1.0f, 0.0f, half), m_RightIcon);
    Then(gone, new ModifierImage(IconOf(m_Names)), m_LeftIcon);
}

void Bubble::OnMergeComplete()
{
    // A balloon cleared during its merge hands on nothing.
    if (!m_Merged)
        return;
    // Holds the compound during the whole hand-over, whatever the calls below do to m_Merged.
    const Qor2::SmartPtr<Product> merged(m_Merged);
    for (const Qor2::SmartPtr<Product>& product : m_Products)
        product->OnBubbleMerged();
    // An appliance with the compound's target id comes first; the tray is used only when none is
    // found.
    Appliance* target = g_ObjectManager ? g_ObjectManager->GetAppliance(merged->GetBubbleTarget()) : nullptr;
    if (target)
        target->ReceiveProduct(merged.Get());
    else if (g_WorkerTray)
        g_WorkerTray->DeliverProduct(merged.Get());
}

void Bubble::Show()
{
    if (m_Shown)
        return;
    m_Shown = true;
    const float alpha = GetAlpha();
    if (alpha == 1.0f)
        return;
    // Stops a fade-out still under way, so the new fade starts from the alpha reached.
    RemoveModifiers();
    if (!Qor2::AppSceneManager() || IsMovieStarting())
        return;
    AppendModifier(*this, new Qor2::ModifierAlpha(alpha, 1.0f, CalcMoveDuration(alpha, 1.0f)), Qor2::MODIFIER_BLOCKING);
    PlayGameSound("SOUND_BALLOON_POPS_UP", "sound");
}

void Bubble::Hide()
{
    if (!m_Shown)
        return;
    m_Shown = false;
    const float alpha = GetAlpha();
    if (alpha == 0.0f)
        return;
    RemoveModifiers();
    // The time shrinks with the alpha left to lose: 1.0 takes 300 ms, 0.5 takes 150 ms.
    AppendModifier(*this,
        new Qor2::ModifierAlpha(alpha, 0.0f, static_cast<int32_t>(std::fabs(alpha) * kFadeMsPerAlpha)),
        Qor2::MODIFIER_BLOCKING);
}

void Bubble::Destroy()
{
    Hide();
    // Waits behind the blocking fade from Hide and then removes the balloon. If it was hidden
    // already, only this 1 ms delay runs.
    AppendModifier(*this, new Qor2::ModifierDelay(1), Qor2::MODIFIER_BLOCKING | Qor2::MODIFIER_REMOVE_CLIENT);
}

void Bubble::Clear()
{
    // The steps are stopped first, as they work on the icons whose pointers are dropped below.
    CancelAnimations();
    for (const Qor2::SmartPtr<Product>& product : m_Products)
        product->OnBubbleCancel();
    m_PlusSign = nullptr;
    m_LeftIcon = nullptr;
    m_RightIcon = nullptr;
    // The null also makes OnMergeComplete return without handing anything on.
    m_Merged = nullptr;
    m_Products.clear();
    m_Names.clear();
}
