#include "engine/core/Application.h"
#include "engine/scene/TaskRender.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelLetters.h"
#include "engine/resources/BitmapFont.h"
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/RenderTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <utility>

namespace {

using ApplicationTesting::RendererApplication;
using Qor2::Label;
using Qor2::SmartPtr;
using RenderTesting::NearPixel;
using RenderTesting::Picture;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// A mask picture whose left half is solid and right half empty: "A" takes
// its cell from the left, "B" from the right, so a wrong cell shows. "?"
// has no glyph and is drawn as a box twice the space wide.
class LabelRender : public RenderTesting::RendererD3DFixture {
protected:
    void SetUp() override
    {
        RendererD3DFixture::SetUp();
        Start();
        const boost::shared_ptr<Qor2::ImageData> texture
            = MakeTexture(16, 8, [](int x, int) { return x < 8 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
        ASSERT_TRUE(texture);
        texture->SetAlphaOnly(true);
        texture->SetHasAlpha(true);
        m_Texture = texture;
        font = MakeFont(0.0f);
    }

    // The glyphs over the mask picture in one layer of that padding.
    boost::shared_ptr<Qor2::BitmapFont> MakeFont(float padding)
    {
        auto font = boost::make_shared<Qor2::BitmapFont>();
        for (uint32_t c : { uint32_t('A'), uint32_t('B') }) {
            Qor2::FontGlyph& glyph = font->EditGlyph(c);
            glyph.size = Qor2::Point_t<float>(6.0f, 6.0f);
            glyph.advance = 8.0f;
            glyph.source = Qor2::Point_t<float>(c == 'A' ? 0.0f : 8.0f, 0.0f);
        }
        font->EditGlyph(' ').advance = 4.0f;
        font->FinishGlyphs();
        Qor2::Color red;
        red.SetARGB(kRed);
        font->AddLayer(boost::make_shared<Qor2::FontLayer>(
            Qor2::Image::MakeShared(new Qor2::Image(1, 1, m_Texture)), padding, red));
        return font;
    }

    void TearDown() override
    {
        root = nullptr;
        g_Application.reset();
        RendererD3DFixture::TearDown();
    }

    Label* AddLabel(float x, float y, const char* text)
    {
        auto* label = new Label(x, y, 0.0f, 0.0f, Qor2::LABEL_WRAP_AUTOWIDTH, font);
        label->SetText(text);
        root->AddChild(label);
        return label;
    }

    Picture Draw()
    {
        EXPECT_TRUE(Frame([&](Qor2::Graphics& graphics) { Qor2::TaskRender::RenderTree(root.Get(), graphics); }));
        return BackBuffer();
    }

    boost::shared_ptr<Qor2::ImageData> m_Texture;
    boost::shared_ptr<Qor2::BitmapFont> font;
    SmartPtr<Qor2::GameNode> root = new Qor2::GameNode("root");
};

TEST_F(LabelRender, GlyphsTakeTheirCellsAndMissingOnesShowAsBoxes)
{
    AddLabel(10.0f, 10.0f, "AB?A");
    Label* tinted = AddLabel(10.0f, 30.0f, "A");
    Qor2::Color blue;
    blue.SetARGB(kBlue);
    tinted->SetLayerColor(blue, 0);
    Label* faded = AddLabel(30.0f, 30.0f, "A");
    faded->SetAlpha(0.5f);

    const Picture picture = Draw();
    EXPECT_TRUE(NearPixel(picture.At(10, 10), kRed, 2)) << "the mask is tinted with the layer colour";
    EXPECT_TRUE(NearPixel(picture.At(15, 15), kRed, 2));
    EXPECT_TRUE(NearPixel(picture.At(16, 12), kBackground, 2)) << "the glyph is 6 wide";
    EXPECT_TRUE(NearPixel(picture.At(20, 12), kBackground, 2)) << "B's cell is empty";
    EXPECT_TRUE(NearPixel(picture.At(26, 12), kBackground, 2)) << "the box leaves a pixel free";
    EXPECT_TRUE(NearPixel(picture.At(27, 11), kRed, 2)) << "the missing glyph's box";
    EXPECT_TRUE(NearPixel(picture.At(33, 15), kRed, 2));
    EXPECT_TRUE(NearPixel(picture.At(34, 10), kRed, 2)) << "the last A after the box's advance";
    EXPECT_TRUE(NearPixel(picture.At(12, 32), kBlue, 2)) << "the label's layer colour wins";
    EXPECT_TRUE(NearPixel(picture.At(32, 32), 0xFF8F1010, 3)) << "the label's alpha counts once";
}

// Text drawn frame after frame shows each glyph where it is now: after the
// glyph moved in its picture, or its layer took another picture.
TEST_F(LabelRender, RedrawnTextFollowsItsGlyphsAndPictures)
{
    const boost::shared_ptr<Qor2::ImageData> emptyOnTheLeft
        = MakeTexture(16, 8, [](int x, int) { return x < 8 ? 0x00FFFFFFu : 0xFFFFFFFFu; });
    ASSERT_TRUE(emptyOnTheLeft);
    emptyOnTheLeft->SetAlphaOnly(true);
    emptyOnTheLeft->SetHasAlpha(true);
    const std::pair<const char*, std::function<void(Qor2::BitmapFont&)>> changes[] = {
        { "the glyph moved to the empty cell",
            [](Qor2::BitmapFont& changed) { changed.EditGlyph('A').source = Qor2::Point_t<float>(8.0f, 0.0f); } },
        { "the layer took a picture empty where the glyph is",
            [&](Qor2::BitmapFont& changed) {
                changed.GetLayer(0)->picture = Qor2::Image::MakeShared(new Qor2::Image(1, 1, emptyOnTheLeft));
            } },
    };
    for (const auto& [change, apply] : changes) {
        root = new Qor2::GameNode("root");
        font = MakeFont(0.0f);
        AddLabel(10.0f, 10.0f, "A");
        ASSERT_TRUE(NearPixel(Draw().At(12, 12), kRed, 2)) << change;
        apply(*font);
        EXPECT_TRUE(NearPixel(Draw().At(12, 12), kBackground, 2)) << change;
    }
}

// A layer's padding widens each glyph's cell and moves it out by as much:
// with a padding of 2 the 6-wide A at 10 (x = 10 to 15) takes a 10-wide cell
// from x = 8, whose last two columns fall on the picture's empty half.
TEST_F(LabelRender, RedrawnTextFollowsItsLayersPadding)
{
    AddLabel(10.0f, 10.0f, "A");
    ASSERT_TRUE(NearPixel(Draw().At(9, 12), kBackground, 2));
    font->GetLayer(0)->padding = 2.0f;
    const Picture padded = Draw();
    EXPECT_TRUE(NearPixel(padded.At(9, 12), kRed, 2));
    EXPECT_TRUE(NearPixel(padded.At(15, 12), kRed, 2)) << "the cell is 10 wide, not 6";
    EXPECT_TRUE(NearPixel(padded.At(16, 12), kBackground, 2));
}

// A text keeps its measures from one frame to the next only while nothing
// they came from changed: in "BA" the A stands after B's advance, and each
// change below moves it (or replaces it) off the probed pixel.
TEST_F(LabelRender, RedrawnTextIsMeasuredAgainAfterAChange)
{
    const std::pair<const char*, std::function<void(Label&)>> changes[] = {
        { "the text", [](Label& label) { label.SetText("AB"); } },
        { "a glyph's advance", [&](Label&) { font->EditGlyph('B').advance = 12.0f; } },
        { "the spacing", [](Label& label) { label.SetCharSpacing(4.0f); } },
        { "the font",
            [&](Label& label) {
                const boost::shared_ptr<Qor2::BitmapFont> wider = MakeFont(0.0f);
                wider->EditGlyph('B').advance = 12.0f;
                label.SetFont(wider);
            } },
    };
    for (const auto& [change, apply] : changes) {
        root = new Qor2::GameNode("root");
        font = MakeFont(0.0f);
        Label* label = AddLabel(10.0f, 10.0f, "BA");
        ASSERT_TRUE(NearPixel(Draw().At(19, 12), kRed, 2)) << change;
        ASSERT_TRUE(NearPixel(Draw().At(19, 12), kRed, 2)) << change << ", drawn again unchanged";
        apply(*label);
        EXPECT_TRUE(NearPixel(Draw().At(19, 12), kBackground, 2)) << change;
    }
}

// Each visible letter becomes a sprite with a picture of its glyph; spaces
// get none. The letters draw where the label would.
TEST_F(LabelRender, LetterLabelsMakeOneSpritePerLetter)
{
    g_Application = boost::make_shared<RendererApplication>(m_Renderer);
    auto* letters = new Qor2::LabelLetters(SceneTesting::MakeDefinition("LabelLetters", {}));
    letters->SetFont(font);
    letters->SetText("A A");
    letters->SetPosition(10.0f, 10.0f);
    root->AddChild(letters);
    EXPECT_TRUE(letters->IsDirty());
    Draw();
    EXPECT_FALSE(letters->IsDirty());
    ASSERT_EQ(letters->GetLetters().Size(), 2);
    const Qor2::Sprite& second = *letters->GetLetters()[1];
    EXPECT_FLOAT_EQ(second.GetX(), 12.0f) << "A, the space's 4 and the pen";
    EXPECT_FLOAT_EQ(second.GetWidth(), 6.0f);
    EXPECT_EQ(second.GetParent(), letters);
    EXPECT_EQ(letters->GetResourceImage(), nullptr) << "the label draws no text itself";

    const Picture picture = Draw();
    EXPECT_TRUE(NearPixel(picture.At(10, 10), kRed, 2)) << "first letter";
    EXPECT_TRUE(NearPixel(picture.At(23, 15), kRed, 2)) << "second letter";
    EXPECT_TRUE(NearPixel(picture.At(19, 12), kBackground, 2)) << "the space";

    const SmartPtr<Qor2::Sprite> old = letters->GetLetters()[0];
    letters->SetText("AAA");
    EXPECT_FALSE(old->IsObsolete()) << "kept until the next draw";
    Draw();
    EXPECT_TRUE(old->IsObsolete()) << "handed to the purge";
    EXPECT_EQ(letters->GetLetters().Size(), 3);
}

// With a padded font the text is shifted by its offset; the letters must
// land on the same pixels as the label's own drawing.
TEST_F(LabelRender, LettersSitWhereTheLabelDrawsItsText)
{
    g_Application = boost::make_shared<RendererApplication>(m_Renderer);
    const auto padded = MakeFont(1.0f);
    auto* label = new Label(10.0f, 10.0f, 0.0f, 0.0f, Qor2::LABEL_WRAP_AUTOWIDTH, padded);
    label->SetText("AA");
    root->AddChild(label);
    const Picture plain = Draw();
    EXPECT_TRUE(NearPixel(plain.At(9, 9), kRed, 2)) << "the padded cell starts one pixel up and left";
    EXPECT_TRUE(NearPixel(plain.At(8, 8), kBackground, 2));
    label->SetVisible(false);

    auto* letters = new Qor2::LabelLetters(SceneTesting::MakeDefinition("LabelLetters", {}));
    letters->SetFont(padded);
    letters->SetText("AA");
    letters->SetPosition(10.0f, 10.0f);
    root->AddChild(letters);
    Draw();
    const Picture lettered = Draw();
    int mismatches = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x)
            mismatches += NearPixel(lettered.At(x, y), plain.At(x, y), 2) ? 0 : 1;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
