#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

class Product;

namespace Qor2 {
class Modifier;
class ModifierContainer;
} // namespace Qor2

// The balloon in which the player gathers the ingredients of a compound
// product: the first ingredient's icon stands beside a plus sign, each
// further one slides into the gathered icon, and once the names complete a
// recipe the compound is made, the icons merge into it and it goes to its
// target appliance (or onto the tray) while the balloon fades away. The
// level keeps at most one open balloon (Level::GetBubble); a balloon that
// leaves the tree stops being the level's.
class Bubble : public Qor2::Sprite {
public:
    Bubble();
    ~Bubble() override;

    void SetObsolete(bool obsolete) override;

    void SetSmall(bool small);
    // The gathered names and the product's still match a recipe.
    bool CanAccept(const Product* product) const;
    // With the product the gathered names make exactly one whole recipe.
    bool CompletesRecipe(const Product* product) const;
    // Gathers the product and animates its icon in; a running step first
    // jumps to its end. Completing a recipe starts the merge.
    bool AddProduct(Product* product);
    // Fades in (with its sound) unless a cut-scene is starting.
    void Show();
    void Hide();
    // Fades out, then leaves the tree.
    void Destroy();
    // Tells the gathered products and forgets them; a running merge stops
    // and hands on nothing.
    void Clear();
    // The end of the merge: the compound goes to its target appliance, else
    // onto the tray.
    void OnMergeComplete();

    bool IsComplete() const { return m_Complete; }
    bool IsSmall() const { return m_Small; }
    bool IsShown() const { return m_Shown; }
    int32_t GetMergeTime() const { return m_MergeTime; }
    void SetMergeTime(int32_t ms) { m_MergeTime = ms; }
    const std::vector<std::string>& GetNames() const { return m_Names; }
    const std::vector<Qor2::SmartPtr<Product>>& GetProducts() const { return m_Products; }
    Qor2::Sprite* GetPlusSign() const { return m_PlusSign; }
    Qor2::Sprite* GetLeftIcon() const { return m_LeftIcon; }
    Qor2::Sprite* GetRightIcon() const { return m_RightIcon; }
    Product* GetMerged() const { return m_Merged; }

private:
    // The container of the balloon's animations while it is alive under the
    // current scene's animations; a new one when the old is gone.
    Qor2::ModifierContainer* AnimRoot();
    bool IsAnimRootAlive() const;
    void CancelAnimations();
    // Puts the step under parent (the root when null), aimed at client.
    Qor2::Modifier* Then(Qor2::Modifier* parent, Qor2::Modifier* step, Qor2::GameNode* client);
    Qor2::Sprite* AddIcon(float x, float y, const boost::shared_ptr<Qor2::Image>& image);
    void StartMerge(Qor2::ModifierContainer& root, Product& product, int32_t half);
    void StartSlide(Qor2::ModifierContainer& root, Product& product, int32_t half);

    // Held by the animation tree; only used after checking it is still there.
    Qor2::ModifierContainer* m_AnimRoot = nullptr;
    // Children of the balloon, held by the tree.
    Qor2::Sprite* m_PlusSign = nullptr;
    Qor2::Sprite* m_LeftIcon = nullptr;
    Qor2::Sprite* m_RightIcon = nullptr;
    Product* m_Merged = nullptr;
    std::vector<Qor2::SmartPtr<Product>> m_Products;
    std::vector<std::string> m_Names;
    bool m_Complete = false;
    bool m_Small = false;
    bool m_Shown = false;
    int32_t m_MergeTime = 800;
};
