/*
 * Lays out a styled text from the game data in a font loaded from disk, so font loading, markup
 * and layout are tested together. SetUp loads both from the data folder, and the test gives them
 * to a label and checks the resulting lines. The expected texts and positions depend on those
 * files, so editing them can fail the test with the code unchanged.
 */
#include "tests/support/TestEnvironment.h"

#include "engine/core/ArchiveMode.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/LabelStyle.h"
#include "engine/resources/ResourceFont.h"
#include "platform/FileSystem.h"
#include "tests/engine/graphics/RecordingRenderer.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Qor2;

namespace {

// The styled sample text of the game data, laid out in the sample font as
// the splash screen shows it.
class StyledTextSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the change so that TearDown can restore it. The current folder belongs to
        // the whole process, and later tests would otherwise inherit it. TearDown runs even if an
        // ASSERT here fails.
        m_StartFolder = Platform::GetCurrentFolder();
        ASSERT_TRUE(Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data"));
        m_Renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
        auto node = boost::make_shared<PropertyNode>("FONT_UI", "Font");
        node->AddValue(new PropertyValue("file", std::string("generated/fonts/preloading/FONT_UI.xml"), true));
        ResourceFont::_Factory factory(m_Renderer);
        m_Resource = boost::dynamic_pointer_cast<ResourceFont>(factory.Create(node));
        ASSERT_TRUE(m_Resource);
        m_Resource->Load();
        m_Font = boost::dynamic_pointer_cast<Font>(m_Resource->GetObject());
        ASSERT_TRUE(m_Font);

        PropertyStore store;
        ASSERT_TRUE(store.LoadFile("properties/gamedata.xml", ARCHIVE_FILE));
        m_Text = store.GetPropertyString("TEXT_SPLASH_STYLED");
    }

    void TearDown() override { Platform::SetCurrentFolder(m_StartFolder); }

    std::string m_StartFolder;
    // Declared before the resource and the font, so it is destroyed after them.
    boost::shared_ptr<GraphicsTesting::RecordingRenderer> m_Renderer;
    boost::shared_ptr<ResourceFont> m_Resource;
    boost::shared_ptr<Font> m_Font;
    std::string m_Text;
};

TEST_F(StyledTextSample, CentresTheHeadlineTabsTheFiguresAndShowsTheEscapedBracket)
{
    ASSERT_FALSE(m_Text.empty());
    SmartPtr<LabelStyle> label(new LabelStyle(boost::shared_ptr<PropertyNode>()));
    label->GetStyleState().font = m_Font;
    label->GetStyleState().wrapStyle = LABEL_WRAP_WORDWRAP;
    // With auto fit off the width stays at 400, the number the centring check counts from.
    label->SetAutoFit(false);
    label->SetWidth(400.0f);
    label->SetText(m_Text);

    const QorVector<boost::shared_ptr<TextLine>>& lines = label->GetLines();
    ASSERT_EQ(4, lines.Size());
    for (int32_t i : { 0, 1, 3 }) {
        const TextLine& line = *lines[i];
        const Label& first = *line[0];
        const Label& last = *line[line.Size() - 1];
        const float left = first.GetX();
        const float right = 400.0f - (last.GetX() + last.GetWidth());
        // An odd remainder of whole pixels cannot be halved: 101 splits into 50 and 51.
        EXPECT_LE(std::fabs(left - right), 1.0f) << "line " << i << " is centred";
    }
    EXPECT_EQ("breakfast", (*lines[0])[1]->GetText().GetString());
    EXPECT_EQ(Color(1.0f, 0xE8 / 255.0f, 0xA3 / 255.0f, 0x3D / 255.0f), (*lines[0])[1]->GetLines().layerColors[0]);

    const TextLine& figures = *lines[2];
    ASSERT_EQ(4, figures.Size());
    EXPECT_EQ("Days:", figures[0]->GetText().GetString());
    EXPECT_EQ(60.0f, figures[0]->GetX());
    EXPECT_EQ("Restaurants:", figures[2]->GetText().GetString());
    EXPECT_EQ(230.0f, figures[2]->GetX());

    // The bracket is part of the text, so an escaped one neither opens a tag nor keeps its
    // backslash.
    EXPECT_EQ("[Click", (*lines[3])[0]->GetText().GetString());
    EXPECT_EQ(1, label->GetStyleState().pictures.Size());
}

} // namespace
