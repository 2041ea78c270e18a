/*
 * Adds a checked web address and an optional picture file to a button. The address is tested when
 * it is set, so Invoke needs only to see whether one is stored; it then opens it and runs the
 * click function. The picture is loaded during construction, after the base class has applied its
 * own keys.
 */
#include "engine/gui/ButtonURL.h"

#include "engine/core/Application.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceImage.h"
#include "platform/WebAddress.h"

#include <boost/make_shared.hpp>

namespace Qor2 {

ButtonURL::ButtonURL(const boost::shared_ptr<PropertyNode>& node)
    : Button(node)
{
    if (node)
        ReadProperties(*node);
}

void ButtonURL::ReadProperties(const PropertyNode& node)
{
    if (node.HasProperty("url"))
        SetAddress(node.GetPropertyString("url"));
    if (node.HasProperty("file")) {
        const int32_t frames
            = node.HasProperty("frames") ? StringToInt(node.GetPropertyString("frames")) : kDefaultFileFrames;
        LoadPictureFile(node.GetPropertyString("file"), frames);
    }
}

void ButtonURL::SetAddress(const std::string& address)
{
    // An empty address passes without a message and simply clears the link.
    if (!address.empty() && !Platform::IsWebAddress(address)) {
        DebugPrintf("Error: link button %s refuses the address %s: only http and https addresses open\n",
            GetName().c_str(), address.c_str());
        m_Address.clear();
        return;
    }
    m_Address = address;
}

void ButtonURL::LoadPictureFile(const std::string& file, int32_t frames)
{
    const boost::weak_ptr<Renderer> renderer = AppRenderer();
    const auto resource = boost::make_shared<ResourceImage>(file, std::string(), frames, 1, 2, renderer);
    resource->Load();
    // A failed load keeps the picture the button already has from its own keys.
    if (resource->HasError())
        return;
    if (const boost::shared_ptr<Image> image = resource->GetFirstImage())
        SetResourceImage(image);
}

int32_t ButtonURL::Invoke(void* argument)
{
    const boost::shared_ptr<GameWindow> window = AppGameWindow();
    // A refused address opens nothing, so the game stays on the screen.
    if (!m_Address.empty()) {
        // The window is minimised before the address is opened, so that a fullscreen game does not
        // cover the browser.
        if (window && window->IsFullscreen())
            window->SetMinimized(true);
        Platform::OpenWebAddress(m_Address);
    }
    // Runs with or without an address, so a refused link still triggers its handler; with no
    // function the result is 0.
    if (GetFunction())
        return GetFunction()(GetTarget(), argument);
    return 0;
}

BaseObject* ButtonURL::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new ButtonURL(node);
}

} // namespace Qor2
