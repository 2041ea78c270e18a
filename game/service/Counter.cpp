/*
 * Shows the take-away counter and keeps its bags as children of one node of their own, so that
 * RemoveBags can walk them without meeting the counter's other children. PlaceBag works out the
 * place from the day's queue count each time it is called.
 */
#include "game/service/Counter.h"

#include "engine/scene/ModifierAlpha.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"
#include "game/service/QueueManager.h"

namespace {

constexpr float kBagY = -67.0f;
constexpr float kBagYRestaurant4 = -52.0f;
constexpr float kBagMargin = 45.0f;
constexpr int32_t kBagFadeMs = 850;
constexpr float kSparkleFootY = 20.0f;

} // namespace

Counter::Counter(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : B2Object(node)
    , m_BagY(kBagY)
{
    // Without a current player the default height stays.
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (player && player->GetCurrentRestaurantIndex() == 4)
        m_BagY = kBagYRestaurant4;
    Animate(m_BaseName, 0, false, -1, false);
    m_BagNode = new Qor2::GameNode();
    Qor2::GameNode::SetParent(m_BagNode, this);
}

void Counter::PlaceBag(int32_t queueIndex)
{
    const int32_t queueCount = g_QueueManager ? g_QueueManager->GetQueueCount() : 0;
    // One queue, or no manager, counts as one gap, which avoids dividing by zero.
    const float gaps = queueCount >= 2 ? static_cast<float>(queueCount - 1) : 1.0f;
    const float width = GetWidth();
    // For a width of 390 and 3 queues the spacing is (390 - 90) / 2 = 150. Subtracting half the
    // width puts the bags at -150, 0 and 150 around the counter's middle.
    const float spacing = (width - 2.0f * kBagMargin) / gaps;
    auto* bag = new Qor2::Sprite(static_cast<float>(queueIndex) * spacing + kBagMargin - width * 0.5f, m_BagY,
        FindImage(m_BaseName + "_BAG", GetDefaultSection()));
    // Makes m_BagY the height of the bag's foot, whatever the picture's size.
    bag->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    Qor2::GameNode::SetParent(bag, m_BagNode);
}

void Counter::RemoveBags()
{
    for (Qor2::GameNode* bag = m_BagNode->GetFirstChild(); bag; bag = bag->GetNextSibling()) {
        AppendModifier(*bag, new Qor2::ModifierAlpha(0.0f, kBagFadeMs), Qor2::MODIFIER_REMOVE_CLIENT);
        // Sparkles fly out from just above the bag's foot, as far as it is wide.
        if (auto* picture = dynamic_cast<Qor2::Sprite*>(bag))
            CreateSparkleRing(picture, 0.0f, kSparkleFootY - picture->GetHeight(), picture->GetWidth());
    }
}

Qor2::BaseObject* Counter::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Counter(node);
}
