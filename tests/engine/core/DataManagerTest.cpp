/*
 * Writes small XML files, loads them through a data manager and checks the constants, templates,
 * blueprints and definitions that result. The fixture connects one object factory, one constants
 * store and one data manager, and hands all three to the application. Two shared sample files
 * overlap on purpose, so that most results depend on the order in which they were added. File-wide
 * counters record how many test objects loading creates and destroys.
 */
#include "engine/core/DataManager.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/RefCount.h"
#include "tests/engine/core/DataFilesFixture.h"

#include <gtest/gtest.h>

using namespace Qor2;
using DataFilesTesting::DataFilesFixture;

namespace {

// The counters are shared by all tests in this file, so SetUp resets them before anything is
// loaded.
int g_WidgetsMade = 0;
int g_WidgetsDestroyed = 0;
int g_CountedDestroyed = 0;

// A type made from data that records its life.
class Widget : public BaseObject {
public:
    explicit Widget(const PropertyNode& node)
        : m_Size(node.GetPropertyString("size"))
    {
        ++g_WidgetsMade;
    }
    ~Widget() override { ++g_WidgetsDestroyed; }
    std::string m_Size;

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override { return new Widget(*node); }
    };
};

// Reference-counted, unlike Widget, so the tests can see that loading also disposes of objects
// whose lifetime is governed by a count.
class Counted : public BaseObject, public iRefCountImpl<Counted> {
public:
    ~Counted() override { ++g_CountedDestroyed; }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode>) override { return new Counted(); }
    };
};

class DataManagerTest : public DataFilesFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, because it creates the m_Application that receives the
        // services below.
        DataFilesFixture::SetUp();
        g_WidgetsMade = g_WidgetsDestroyed = g_CountedDestroyed = 0;
        m_Factory = boost::make_shared<ObjectFactory>();
        m_Constants = boost::make_shared<BasicProperties>();
        // The constants store is itself the factory for each of its value types, so creating a
        // value element such as String ends up as an entry in m_Constants.
        for (const char* typeName : BasicProperties::kTypeNames)
            m_Factory->RegisterFactory(typeName, m_Constants);
        m_Factory->RegisterFactory("Widget", boost::make_shared<Widget::_Factory>());
        m_Factory->RegisterFactory("Counted", boost::make_shared<Counted::_Factory>());
        m_Factory->RegisterFactory("Blueprint", boost::make_shared<Blueprint::_Factory>());
        m_DataManager = boost::make_shared<DataManager>(m_Factory);
        m_Application->SetObjectFactory(m_Factory);
        m_Application->SetBasicProperties(m_Constants);
        m_Application->SetDataManager(m_DataManager);
    }

    // Adds the files in the order given and loads them with a single Reload. The order matters,
    // since later files win. The manager keeps the names, so a test can rewrite a file and call
    // Reload again without adding it.
    void LoadFiles(const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& file : files) {
            TestSupport::WriteTextFile(PathOf(file.first), file.second);
            m_DataManager->AddFileName(PathOf(file.first));
        }
        m_DataManager->Reload();
    }

    std::string DialogKey(const std::string& dialog, const std::string& key) const
    {
        const auto definition = m_DataManager->GetDialogDefinition(dialog);
        // The marker tells a missing dialog from a dialog without the key, which would otherwise
        // look much alike in a failed comparison.
        return definition ? definition->GetPropertyString(key) : std::string("<no dialog>");
    }

    boost::shared_ptr<ObjectFactory> m_Factory;
    boost::shared_ptr<BasicProperties> m_Constants;
    boost::shared_ptr<DataManager> m_DataManager;
};

// The dialogs use the template "frame", which only the second file defines. Dialog C names an
// unknown template while its child names a valid one, and WINNER stands both in the properties
// section and at the top level.
const char* const kFirstFile = "<defs>"
                               "<String id=\"TITLE\">first</String>"
                               "<String id=\"ONLY_FIRST\">1</String>"
                               "<Node id=\"properties\"><String id=\"WINNER\">properties</String></Node>"
                               "<String id=\"WINNER\">first top</String>"
                               "<Node id=\"dialogs\">"
                               "  <Dialog id=\"A\" setup=\"frame\" height=\"200\"/>"
                               "  <Dialog id=\"B\" setup=\"frame\"/>"
                               "  <Dialog id=\"C\" setup=\"nope\"><Node id=\"inner\" setup=\"frame\"/></Dialog>"
                               "</Node>"
                               "<Node id=\"blueprints\"><Widget id=\"bp\" size=\"small\"/></Node>"
                               "<Node id=\"scenes\"><Widget id=\"SCENE_A\" size=\"scene\"/></Node>"
                               "<Widget id=\"top\" size=\"top\"/>"
                               "<Counted id=\"counted\"/>"
                               "</defs>";

// Overrides TITLE, WINNER and the blueprint "bp" of the first file. Its String named "scenes" has
// the same id as a section, to show that the element's type decides how it is read.
const char* const kSecondFile = "<defs>"
                                "<String id=\"TITLE\">second</String>"
                                "<String id=\"WINNER\">second top</String>"
                                "<String id=\"scenes\">a constant</String>"
                                "<Node id=\"setups\"><Node id=\"frame\" width=\"400\" height=\"300\"/></Node>"
                                "<Node id=\"blueprints\"><Widget id=\"bp\" size=\"large\"/></Node>"
                                "</defs>";

} // namespace

TEST_F(DataManagerTest, LaterFilesWinAndPropertiesWinOverAll)
{
    LoadFiles({ { "first.xml", kFirstFile }, { "second.xml", kSecondFile } });
    EXPECT_EQ(m_Constants->GetString("TITLE"), "second");
    EXPECT_EQ(m_Constants->GetString("ONLY_FIRST"), "1");
    // Three values compete: "first top", "second top" and the one in the properties section, which
    // wins although it stands in the earlier file and before that file's own top-level value.
    EXPECT_EQ(m_Constants->GetString("WINNER"), "properties");
    EXPECT_EQ(m_Constants->GetString("scenes"), "a constant") << "a value named scenes is a constant";
    // The two files hold four Widget elements: two blueprints, one scene and "top". Only "top"
    // stands outside a section.
    EXPECT_EQ(g_WidgetsMade, 1) << "only the top-level widget is built at load; sections are not";
    EXPECT_EQ(g_WidgetsDestroyed, 1) << "and dropped at once";
    EXPECT_EQ(g_CountedDestroyed, 1) << "a counted object nobody kept is released";
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(DataManagerTest, TemplatesFromALaterFileServeEveryFile)
{
    LoadFiles({ { "first.xml", kFirstFile }, { "second.xml", kSecondFile } });
    // The template is 400 by 300. Dialog A has its own height, so it becomes 400 by 200, while B
    // takes both values.
    EXPECT_EQ(DialogKey("A", "width"), "400");
    EXPECT_EQ(DialogKey("A", "height"), "200") << "a node's own key wins over the template's";
    EXPECT_EQ(DialogKey("B", "height"), "300");
    // Because the merged width is one shared object, changing it through dialog A would change
    // dialog B as well.
    EXPECT_EQ(m_DataManager->GetDialogDefinition("A")->GetProperty("width"),
        m_DataManager->GetDialogDefinition("B")->GetProperty("width"))
        << "merged children are shared, not copied";
    EXPECT_FALSE(m_DataManager->GetDialogDefinition("A")->HasProperty("setup"));

    const auto c = m_DataManager->GetDialogDefinition("C");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->HasProperty("setup"));
    // The two places are the used-up setup entry and the child "inner".
    EXPECT_EQ(c->GetCount(), 2) << "the consumed setup keeps its place in the order";
    EXPECT_FALSE(c->GetPropertyNode("inner")->HasProperty("width")) << "an unknown template stops the descent";
}

TEST_F(DataManagerTest, BlueprintsBuildAFreshObjectEachTime)
{
    LoadFiles({ { "first.xml", kFirstFile }, { "second.xml", kSecondFile } });
    std::unique_ptr<BaseObject> one(m_DataManager->CreateBlueprint("bp"));
    // The second object comes through the factory's "Blueprint" type instead of CreateBlueprint,
    // so both routes to the same definition are covered. Each returns an object that the caller
    // must delete.
    std::unique_ptr<BaseObject> two(m_Factory->Create(boost::make_shared<PropertyNode>("bp", "Blueprint")));
    ASSERT_TRUE(dynamic_cast<Widget*>(one.get()));
    ASSERT_TRUE(dynamic_cast<Widget*>(two.get()));
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(static_cast<Widget*>(one.get())->m_Size, "large") << "the later file's blueprint";

    std::unique_ptr<BaseObject> scene(m_DataManager->CreateScene("SCENE_A"));
    EXPECT_TRUE(dynamic_cast<Widget*>(scene.get()));
    EXPECT_EQ(m_DataManager->CreateScene("SCENE_NONE"), nullptr);
    EXPECT_EQ(m_DataManager->CreateDialog("NONE"), nullptr);
    EXPECT_TRUE(LogContains("There is no scene definition named 'SCENE_NONE'."));
}

TEST_F(DataManagerTest, ReloadRefillsTheIndices)
{
    LoadFiles({ { "first.xml", kFirstFile }, { "second.xml", kSecondFile } });
    // Rewrites the file on disk only; its name is already in the manager's list. Afterwards no
    // file defines "frame", and only the first one defines "bp".
    TestSupport::WriteTextFile(PathOf("second.xml"), "<defs><Node id=\"setups\"><Node id=\"extra\"/></Node></defs>");
    m_DataManager->Reload();
    EXPECT_TRUE(m_DataManager->GetSetup("frame")) << "templates are replaced by name, not cleared";
    EXPECT_TRUE(m_DataManager->GetSetup("extra"));
    std::unique_ptr<BaseObject> one(m_DataManager->CreateBlueprint("bp"));
    ASSERT_TRUE(dynamic_cast<Widget*>(one.get()));
    // With the later definition gone, the blueprint falls back to the first file's, so blueprints
    // do not keep old entries the way templates do.
    EXPECT_EQ(static_cast<Widget*>(one.get())->m_Size, "small");
}

TEST_F(DataManagerTest, BrokenFilesAndUnknownTypesDoNotStopLoading)
{
    // The first file lacks its closing tag, and X is dropped although it comes before the error.
    // In the second, Y follows an unknown type and must still load.
    LoadFiles({ { "broken.xml", "<defs><String id=\"X\">1</String>" },
        { "good.xml", "<defs><Mystery id=\"m\"/><String id=\"Y\">2</String></defs>" } });
    EXPECT_FALSE(m_Constants->HasString("X"));
    EXPECT_EQ(m_Constants->GetString("Y"), "2");
    // The one box is for the unknown type; the broken file shows none.
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].text, "Type not found: Mystery in m (Check: Mystery)\n");
}

TEST_F(DataManagerTest, TemplatesThatNameThemselvesEnd)
{
    // The template's child "again" uses the template that contains it, so expanding it without a
    // check would not end. Dialog D still receives the child, and the log reports the loop.
    LoadFiles({ { "loop.xml",
        "<defs>"
        "<Node id=\"setups\"><Node id=\"loop\"><Node id=\"again\" setup=\"loop\"/></Node></Node>"
        "<Node id=\"dialogs\"><Dialog id=\"D\" setup=\"loop\"/></Node>"
        "</defs>" } });
    const auto d = m_DataManager->GetDialogDefinition("D");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->HasProperty("again"));
    EXPECT_TRUE(LogContains("leads back"));
}

TEST_F(DataManagerTest, ConstantsGetters)
{
    LoadFiles({ { "c.xml",
        "<defs><String id=\"CTEXT_QUIT_WIN\">Quit</String><Integer id=\"N\">#10</Integer>"
        "<Float id=\"F\">1.5</Float><Double id=\"D\">2.25</Double><Boolean id=\"B\">False</Boolean>"
        "<Node id=\"NODE\" a=\"1\"/><Vector id=\"VEC\"><Node/></Vector></defs>" } });
    // Only CTEXT_QUIT_WIN is defined, so the plain name is found through its suffixed form.
    EXPECT_EQ(m_Constants->GetString("CTEXT_QUIT"), "Quit") << "falls back to the platform suffix";
    EXPECT_EQ(m_Constants->GetString("MISSING"), "");
    EXPECT_TRUE(m_Constants->HasString("MISSING_WIN")) << "the suffixed name was added";
    EXPECT_FALSE(m_Constants->HasString("MISSING"));
    // The leading # marks a hexadecimal number, so "#10" is 16.
    EXPECT_EQ(m_Constants->GetInteger("N"), 16);
    // This check must come before the read below, which adds the name with the value 0.
    EXPECT_FALSE(m_Constants->HasInteger("NONE"));
    EXPECT_EQ(m_Constants->GetInteger("NONE"), 0);
    EXPECT_TRUE(m_Constants->HasInteger("NONE")) << "reading a missing name adds it";
    EXPECT_FLOAT_EQ(m_Constants->GetFloat("F"), 1.5f);
    EXPECT_TRUE(m_Constants->HasFloat("F"));
    EXPECT_FALSE(m_Constants->HasFloat("N")) << "an integer is no float";
    EXPECT_DOUBLE_EQ(m_Constants->GetDouble("D"), 2.25);
    // The element holds "False" with a capital, which does not equal "false" and therefore reads
    // as true.
    EXPECT_TRUE(m_Constants->GetBoolean("B")) << "only \"false\" is false";
    ASSERT_TRUE(m_Constants->GetNode("NODE"));
    EXPECT_EQ(m_Constants->GetNode("NODE")->GetPropertyString("a"), "1");
    ASSERT_TRUE(m_Constants->GetVector("VEC"));
    EXPECT_EQ(m_Constants->GetVector("VEC")->GetCount(), 1);
    EXPECT_FALSE(m_Constants->GetNode("NO_NODE"));
}

TEST_F(DataManagerTest, TheSampleDataLoads)
{
    // The sample file is read from the source tree by its full path, because the current folder is
    // the test's temporary one.
    m_DataManager->AddFileName(TestSupport::SourceFolder() + "/data/properties/gamedata.xml");
    m_DataManager->Reload();
    for (const char* name : { "GAME_TITLE", "GAME_HIGHSCORE_NAME", "CTEXT_DIGIT_GROUPING_SYMBOL" })
        EXPECT_TRUE(m_Constants->HasString(name)) << name;
    // The player and score managers read their versions as text.
    EXPECT_EQ(m_Constants->GetString("PLAYERS_VERSION"), "1");
    EXPECT_EQ(m_Constants->GetString("HIGHSCORES_VERSION"), "1");
    EXPECT_EQ(DialogKey("DIALOG_QUIT", "width"), DialogKey("DIALOG_OPTIONS", "width"));
    // Besides comparing the sizes, this fails if both dialogs are missing, a case in which the
    // width check above would pass.
    EXPECT_NE(DialogKey("DIALOG_QUIT", "height"), DialogKey("DIALOG_OPTIONS", "height"));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}
