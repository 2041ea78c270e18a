/*
 * Swaps the client's picture in Finish, which Update merely calls; the finished bit stops a second
 * swap, and a client that is no sprite just ends the step.
 */
#include "game/shell/ModifierImage.h"

#include "engine/graphics/Image.h"
#include "engine/scene/Sprite.h"

ModifierImage::ModifierImage(const boost::shared_ptr<Qor2::Image>& image)
    : m_Image(image)
{
}

ModifierImage::~ModifierImage() = default;

void ModifierImage::Update(int32_t)
{
    Finish();
}

void ModifierImage::Finish()
{
    if (HasFinishedBit())
        return;
    SetFinishedBit();
    if (auto* sprite = dynamic_cast<Qor2::Sprite*>(GetClient()))
        sprite->SetResourceImage(m_Image);
}
