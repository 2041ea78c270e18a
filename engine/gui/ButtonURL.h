#pragma once
#include "engine/gui/Button.h"

#include <string>

namespace Qor2 {

// A button that opens a web address in the user's browser when clicked,
// leaving fullscreen first. It may take its picture straight from a file.
class ButtonURL : public Button {
public:
    // The button's keys, then "url", and "file" with "frames". The object
    // factory's type "ButtonURL".
    explicit ButtonURL(const boost::shared_ptr<PropertyNode>& node);

    // Minimises a fullscreen window, opens the address, then runs the click
    // function with the sender.
    int32_t Invoke(void* argument) override;

    // Only http and https addresses are taken; anything else is logged and
    // leaves the address empty, so a click opens nothing.
    void SetAddress(const std::string& address);
    const std::string& GetAddress() const { return m_Address; }

    static constexpr int32_t kDefaultFileFrames = 4;

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void ReadProperties(const PropertyNode& node);
    void LoadPictureFile(const std::string& file, int32_t frames);

    std::string m_Address;
};

} // namespace Qor2
