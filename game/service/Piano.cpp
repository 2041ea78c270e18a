/*
 * Adds a pianist to the piano decoration: OnAdded hangs a body and a head sprite under the piano's
 * node, and the factory makes the piano from its property node.
 */
#include "game/service/Piano.h"

#include "engine/scene/Sprite.h"
#include "game/shell/ModifierSwing.h"
#include "game/shell/ResourceLookup.h"

Piano::Piano(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Decoration(node)
{
}

void Piano::OnAdded()
{
    auto* head = new Qor2::Sprite(4.0f, -149.0f, FindImage("DECO_PIANO_PLAYER_HEAD", GetDefaultSection()));
    auto* body = new Qor2::Sprite(-10.0f, -157.0f, FindImage("DECO_PIANO_PLAYER_BODY", GetDefaultSection()));
    // The body is attached first so that the head lies over it.
    Qor2::GameNode::SetParent(body, this);
    Qor2::GameNode::SetParent(head, this);
    // It tilts about the neck.
    head->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    head->AddModifier(new ModifierSwing(), true);
}

Qor2::BaseObject* Piano::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Piano(node);
}
