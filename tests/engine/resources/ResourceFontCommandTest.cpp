/*
 * Runs a manifest with window, image manager, renderer and task manager, under a video driver that
 * needs no display, and then asks the application's object factory for a "Font" node to see that a
 * font resource with the node's file comes back.
 */
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceFont.h"
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

namespace {

class FontKindCommand : public ApplicationTesting::CommandFixture {
protected:
    void SetUp() override
    {
        WindowTests::UseDummyVideoWithoutDisplay();
        CommandFixture::SetUp();
    }
};

// The renderer command makes the resource kind "Font" with the renderer,
// so descriptions can name fonts once the renderer exists.
TEST_F(FontKindCommand, TheRendererCommandRegistersFonts)
{
    ASSERT_TRUE(Run(R"(<Command name="gamewindow" width="64" height="48" fullscreen="false"/>
                       <Command name="imagemanager"/>
                       <Command name="renderer" win_opengl="false"/>
                       <Command name="taskmanager"/>)"))
        << m_Log;
    auto node = boost::make_shared<Qor2::PropertyNode>("FONT", "Font");
    node->AddValue(new Qor2::PropertyValue("file", "fonts/ui.xml", true));
    // The cast gives null both for no object and for one of another class, so the assertion covers
    // both.
    const auto font
        = boost::dynamic_pointer_cast<Qor2::ResourceFont>(m_Application->GetObjectFactory()->CreateShared(node));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFile(), "fonts/ui.xml");
}

} // namespace
