/*
 * Checks what resources do without a manager: how archive modes and file names are read from a
 * node, how load state and errors are described, when two resources have the same source, and how
 * a script loads. Most tests build a small property node in memory through Node and make a
 * ResourceScript from it, usually with an empty Lua pointer, since they need no interpreter. The
 * description test uses a mask whose file does not exist.
 */
#include "engine/core/PropertyTree.h"
#include "engine/resources/Mask.h"
#include "engine/resources/ResourceScript.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

boost::shared_ptr<Qor2::PropertyNode> Node(const std::vector<std::pair<std::string, std::string>>& keys)
{
    const auto node = boost::make_shared<Qor2::PropertyNode>("resource", "Script");
    for (const auto& key : keys)
        node->AddValue(new Qor2::PropertyValue(key.first, key.second, true));
    return node;
}

TEST(ResourceObject, ArchiveTextsChooseTheirModesAndAnythingElseTheDefault)
{
    // The match is case-sensitive: "ZIP" is not "zip" and gets the default 1, as the empty text
    // does.
    const std::pair<const char*, int32_t> cases[]
        = { { "file", 0 }, { "zip", 2 }, { "encryptfile", 4 }, { "encryptzip", 6 }, { "ZIP", 1 }, { "", 1 } };
    for (const auto& c : cases) {
        Qor2::ResourceScript script(Node({ { "file", "a.lua" }, { "archive", c.first } }), {});
        EXPECT_EQ(script.GetArchiveMode(), c.second) << c.first;
    }
    // A node without the archive key gives the same default as an empty one.
    EXPECT_EQ(Qor2::ResourceScript(Node({}), {}).GetArchiveMode(), 1);
}

TEST(ResourceObject, FileNamesAreNormalised)
{
    // The leading slash goes, the two backslashes become one slash, and the "." step is dropped.
    Qor2::ResourceScript script(Node({ { "file", "/scripts\\\\intro/./start.lua" } }), {});
    EXPECT_EQ(script.GetFile(), "scripts/intro/start.lua");
}

TEST(ResourceObject, DescriptionTellsLoadAndError)
{
    Qor2::Mask mask("missing/mask.png");
    EXPECT_EQ(mask.Describe(), "\"missing/mask.png\"");
    mask.Load();
    // A failed load still counts as loaded, so the text shows both the state and the error with
    // its code.
    EXPECT_EQ(mask.Describe(), "\"missing/mask.png\" Loaded. Error: File not found. [3]");
    mask.Unload();
    // Unloading clears the error together with the loaded state, so a new attempt starts clean.
    EXPECT_FALSE(mask.IsLoaded());
    EXPECT_FALSE(mask.HasError());
}

TEST(ResourceObject, ErrorTexts)
{
    // No error is -1, while 0 is already an error. The last two cases lie just outside the known
    // range of -1 to 7 on either side.
    const std::pair<int32_t, const char*> cases[] = { { -1, "None." }, { 0, "Unspecified." }, { 1, "Out of memory." },
        { 2, "Prerequisites not fulfilled." }, { 3, "File not found." }, { 4, "Filename is empty." },
        { 5, "Invalid format." }, { 6, "A sub-resource didn't load." }, { 7, "The file or the dimensions is too big." },
        { 8, "Unknown." }, { -2, "Unknown." } };
    for (const auto& c : cases)
        EXPECT_EQ(Qor2::ResourceObject::GetErrorText(c.first), c.second) << c.first;
}

TEST(ResourceObject, SameSourceNeedsANameOnBothSides)
{
    Qor2::ResourceScript empty(Node({}), {});
    Qor2::ResourceScript alsoEmpty(Node({}), {});
    Qor2::ResourceScript named(Node({ { "file", "a.lua" } }), {});
    Qor2::ResourceScript sameName(Node({ { "file", "./a.lua" } }), {});
    // Two empty names are equal as text, yet say nothing about a common source.
    EXPECT_FALSE(empty.IsSameSource(alsoEmpty));
    // "./a.lua" is normalised to "a.lua" when the script is made, so the comparison sees equal
    // names.
    EXPECT_TRUE(named.IsSameSource(sameName));
    EXPECT_FALSE(named.IsSameSource(empty));
}

TEST(ResourceScript, LoadsWithoutErrorWhateverItNames)
{
    // Made as a shared pointer, unlike the scripts on the stack above, because GetObject is
    // expected to return the script itself.
    const auto script
        = boost::make_shared<Qor2::ResourceScript>(Node({ { "file", "no/such.lua" } }), boost::weak_ptr<Qor2::Lua>());
    // Neither the missing file nor the absent interpreter makes the load fail, so success here
    // does not mean that the script can run.
    EXPECT_TRUE(script->Load());
    EXPECT_TRUE(script->IsLoaded());
    EXPECT_FALSE(script->HasError());
    EXPECT_EQ(script->GetObject(), script);
}

} // namespace
