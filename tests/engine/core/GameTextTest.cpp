/*
 * Checks how GetText finds text constants in the application's properties and what it returns when
 * there is nothing to find.
 */
#include "engine/core/GameText.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

class ApplicationWithConstants : public Qor2::Application {
public:
    ApplicationWithConstants()
        : Qor2::Application("properties/application.xml")
    {
        // Filled directly, so no manifest has to be read.
        m_BasicProperties = boost::make_shared<Qor2::BasicProperties>();
    }

    void AddText(const std::string& key, const std::string& text)
    {
        m_BasicProperties->Store(boost::make_shared<Qor2::PropertyValue>(key, "String", text));
    }
};

TEST(GetText, ReadsTextConstantsAndTurnsAnUnderscoreIntoAnEnSpace)
{
    // With no application set, the result is empty text.
    EXPECT_EQ(Qor2::GetText("CTEXT_DIGIT_GROUPING_SYMBOL"), "");

    auto application = boost::make_shared<ApplicationWithConstants>();
    application->AddText("CTEXT_DIGIT_GROUPING_SYMBOL", "_");
    application->AddText("CTEXT_HELLO", "Hello");
    application->AddText("CTEXT_UNDERSCORES", "__");
    // Only the _WIN form is stored, yet CTEXT_QUIT finds it.
    application->AddText("CTEXT_QUIT_WIN", "Quit");
    g_Application = application;

    // The three bytes are U+2002 in UTF-8. Only a lone underscore is replaced; "__" stays.
    EXPECT_EQ(Qor2::GetText("CTEXT_DIGIT_GROUPING_SYMBOL"), "\xE2\x80\x82");
    EXPECT_EQ(Qor2::GetText("CTEXT_HELLO"), "Hello");
    EXPECT_EQ(Qor2::GetText("CTEXT_UNDERSCORES"), "__");
    EXPECT_EQ(Qor2::GetText("CTEXT_QUIT"), "Quit");
    EXPECT_EQ(Qor2::GetText("CTEXT_MISSING"), "");

    // The global outlives the test, so it is cleared for the next one.
    g_Application.reset();
}

} // namespace
