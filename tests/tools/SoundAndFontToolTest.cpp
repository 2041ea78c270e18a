/*
 * Runs the sample sound and font makers on small lists written into a test folder, then checks
 * what they leave on disk. Each fixture's Run points a maker at the samples folder and at
 * generated outputs, so a test has to write its list before calling it. Good lists are checked
 * through the engine's own loaders, which shows that the written descriptions and fonts can be
 * read back. Bad lists must make the run return false and name the file and line on stderr. Chord
 * parsing is tested directly, without a folder.
 */
#include "engine/core/ArchiveMode.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/ResourceFont.h"
#include "platform/FileSystem.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/sample_fonts/MakeFonts.h"
#include "tools/sample_sounds/MakeSounds.h"
#include "tools/sample_sounds/SoundStyles.h"

#include <boost/make_shared.hpp>

namespace {

class SoundTool : public ToolsTesting::SampleFolder {
protected:
    // The fourth value is the prefix written into the description in front of each file's path, so
    // TICK is recorded as generated/sounds/sound/TICK.wav while the file itself goes to the
    // Generated folder.
    bool Run()
    {
        return SampleSounds::MakeSounds(
            { m_Data + "/samples", Generated("sounds"), Generated("resources/sounds.xml"), "generated/sounds", {} });
    }
};

TEST_F(SoundTool, EffectsAreSoundsAndMusicIsAStreamWithItsKeys)
{
    // The second word, "sound", is the section: it names both the output subfolder and the node
    // read back below.
    WriteList("day.sounds",
        "TICK sound click pitch=1.5 volume=0.6\n"
        "SONG sound music length=1 chords=Am,F syncpointsfile=properties/song.xml\n");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Exists(Generated("sounds/sound/TICK.wav")));
    EXPECT_TRUE(Exists(Generated("sounds/sound/SONG.ogg")));
    Qor2::PropertyStore description;
    ASSERT_TRUE(description.LoadFile(Generated("resources/sounds.xml"), Qor2::ARCHIVE_FILE));
    const auto section = description.GetPropertyVector("Sections")->GetItemNode(0);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->GetPropertyString("name"), "sound");
    const auto tick = section->GetPropertyNode("TICK");
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->GetTypeName(), "Sound");
    EXPECT_EQ(tick->GetPropertyString("file"), "generated/sounds/sound/TICK.wav");
    EXPECT_EQ(tick->GetPropertyString("pitch"), "1.5");
    const auto song = section->GetPropertyNode("SONG");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->GetTypeName(), "Stream");
    EXPECT_EQ(song->GetPropertyString("syncpointsfile"), "properties/song.xml");
}

TEST_F(SoundTool, BadLinesFailTheTool)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // Every case reuses fx.sounds and counts lines from 1, so each list has to replace the one
    // before. Only the last case has two lines, and its repeated name is reported at the second.
    for (const Case& c : { Case { "A sound whistle", "fx.sounds:1: unknown style \"whistle\"" },
             Case { "A sound tone hz=5", "fx.sounds:1: \"hz\" must be a number from 20 to 20000" },
             Case { "A sound music format=wav", "fx.sounds:1: music is streamed from Ogg Vorbis" },
             Case { "A sound music chords=C,H", "fx.sounds:1: \"H\" is no chord" },
             Case { "A sound click syncpointsfile=x.xml", "fx.sounds:1: only music (a stream) has sync points" },
             Case { "A sound click\nA sound chime", "fx.sounds:2: \"A\" in section \"sound\" is already made at" } }) {
        WriteList("fx.sounds", c.line);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Run()) << c.line;
        // This also ends the capture, which has to happen before the next round starts another,
        // since gtest allows only one stderr capture at a time.
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

TEST(SoundStyles, ChordsNameTheirNotes)
{
    EXPECT_EQ(SampleSounds::ChordNotes("C").size(), 4u);
    // The root comes first, tuned to A = 440 Hz. A minor third is three semitones: 440 * 2^(3/12)
    // = 523.25, and three semitones down gives F# = 369.99.
    EXPECT_NEAR(SampleSounds::ChordNotes("Am")[0], 440.0, 0.1);
    EXPECT_NEAR(SampleSounds::ChordNotes("Am")[1], 523.25, 0.1) << "a minor third up";
    EXPECT_NEAR(SampleSounds::ChordNotes("F#")[0], 369.99, 0.1);
    // An unreadable chord gives an empty list, and a sharp sign needs a letter before it.
    for (const char* bad : { "", "H", "Cmaj9", "#" })
        EXPECT_TRUE(SampleSounds::ChordNotes(bad).empty()) << bad;
}

class FontTool : public ToolsTesting::SampleFolder {
protected:
    bool Run()
    {
        return SampleFonts::MakeFonts({ m_Data + "/samples", Generated("fonts"), Generated("resources/fonts.xml"),
            "generated/fonts", ToolsTesting::SampleFace(), {} });
    }
};

TEST_F(FontTool, EachLineGivesAFontTheEngineLoads)
{
    WriteList("hud.fonts",
        "FONT_BIG default 30 color=yellow outline=#FF202020 outlinewidth=2\n"
        "FONT_PLAIN default 12 outline=none\n");
    ASSERT_TRUE(Run());
    const std::string description = Read(Generated("resources/fonts.xml"));
    EXPECT_NE(description.find("<Font id=\"FONT_PLAIN\" file=\"generated/fonts/default/FONT_PLAIN.xml\"/>"),
        std::string::npos)
        << description;
    // The font paths are relative to the data folder, and the current folder belongs to the whole
    // process. It is put back right after loading, before the assertions, because a failing ASSERT
    // leaves the test at once and would skip the restore.
    const std::string startFolder = Qor2::Platform::GetCurrentFolder();
    ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(m_Data));
    const auto renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
    Qor2::ResourceFont big("generated/fonts/default/FONT_BIG.xml", renderer);
    Qor2::ResourceFont plain("generated/fonts/default/FONT_PLAIN.xml", renderer);
    big.Load();
    plain.Load();
    Qor2::Platform::SetCurrentFolder(startFolder);
    ASSERT_TRUE(big.GetFont()) << big.Describe();
    ASSERT_TRUE(plain.GetFont()) << plain.Describe();
    // An outline takes a layer of its own, so FONT_BIG has two and FONT_PLAIN, with outline=none,
    // has one.
    EXPECT_EQ(big.GetFont()->GetLayerCount(), 2);
    EXPECT_EQ(plain.GetFont()->GetLayerCount(), 1);
    EXPECT_GT(big.GetFont()->GetLineHeight(), plain.GetFont()->GetLineHeight());
}

// Names keep their accents: the fonts carry Latin-1 and Latin Extended-A,
// and a large font still fits the largest texture. What the font lacks
// stays out of a text entry.
TEST_F(FontTool, AFontCarriesTheAccentsOfNamesAndStaysWithinOneTexture)
{
    WriteList("names.fonts", "FONT_NAME default 40 outline=#FF202020 outlinewidth=3\n");
    ASSERT_TRUE(Run());
    const std::string startFolder = Qor2::Platform::GetCurrentFolder();
    ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(m_Data));
    const auto renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
    Qor2::ResourceFont resource("generated/fonts/default/FONT_NAME.xml", renderer);
    resource.Load();
    Qor2::Platform::SetCurrentFolder(startFolder);
    EXPECT_FALSE(resource.HasError()) << resource.GetErrorText();
    const auto font = resource.GetFont();
    ASSERT_TRUE(font);
    // A font object alone is not enough: each layer must also have got its picture.
    for (int layer = 0; layer < font->GetLayerCount(); ++layer)
        EXPECT_TRUE(font->GetLayer(layer)->picture) << "layer " << layer;
    // 0xFF and 0x100 sit on either side of the border between Latin-1 and Latin Extended-A, so a
    // gap where the two ranges meet would show.
    for (uint32_t c : { 0xC9u, 0xEFu, 0xF1u, 0xDFu, 0xFFu, 0x100u, 0x141u, 0x15Bu, 0x17Eu })
        EXPECT_TRUE(font->HasChar(c)) << std::hex << c;
    EXPECT_FALSE(font->HasChar(0x4E2D)) << "a character of no Latin set";
}

TEST_F(FontTool, BadLinesFailTheTool)
{
    // Both lines are wrong and both messages are expected from a single run, so the tool must go
    // on reading after the first bad line.
    WriteList("hud.fonts", "FONT_A default huge\nFONT_B default 12 outline=maybe\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Run());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("hud.fonts:1: the pixel size \"huge\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("hud.fonts:2: \"outline\" is no colour"), std::string::npos) << errors;
}

} // namespace
