/*
 * Tests the Lua class: running script files, setting up metatables for script classes and reading
 * a number from a table argument. The fixture makes a temporary folder the current one, so scripts
 * are written and run by relative paths, and failures are checked through the shown message boxes
 * and the log. The archive tests run the same script from different sources through the global
 * application and archive mode. The class tests set a class up first, then build an instance whose
 * metatable comes from the Lua registry.
 */
#include "engine/core/Lua.h"

#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/FileArchive.h"
#include "engine/core/LuaRef.h"
#include "engine/core/ScrambledFile.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <minizip/zip.h>

namespace {

class LuaScripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ClearShownMessageBoxes();
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
        // Remembered before the folder is changed, since TearDown must bring the process back to
        // it.
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        m_Folder = TestSupport::MakeTempFolder("scripts");
        Qor2::Platform::SetCurrentFolder(m_Folder);
    }

    void TearDown() override
    {
        // Some tests change this global mode. Restoring it here works even if an ASSERT ends a
        // test early.
        g_DefaultArchiveMode = Qor2::ARCHIVE_FILE;
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    lua_State* Raw() const { return m_Lua->Raw(); }

    // False makes this a pure read: asking for a missing global gives nil and creates nothing.
    Qor2::LuaRef Global(const char* name) { return m_Lua->GetGlobals().GetField(name, false); }

    void Run(const std::string& chunk) { ASSERT_EQ(luaL_dostring(Raw(), chunk.c_str()), LUA_OK) << chunk; }

    const std::vector<Qor2::Platform::MessageBoxRequest>& Boxes() const { return TestSupport::ShownMessageBoxes(); }

    boost::shared_ptr<Qor2::Lua> m_Lua = boost::make_shared<Qor2::Lua>();
    std::string m_Folder;
    std::string m_Log;

private:
    std::string m_StartFolder;
    Qor2::Platform::LogSink m_PreviousSink;
};

TEST_F(LuaScripts, AFileRunsEveryTimeAndIsListedOnce)
{
    // The script counts its own runs, so two runs leave 2 even though the file is listed once.
    TestSupport::WriteTextFile("script/count.lua", "runs = (runs or 0) + 1\n");
    TestSupport::WriteTextFile("script/other.lua", "other = true\n");
    EXPECT_TRUE(m_Lua->RunScriptFile("script/count.lua"));
    EXPECT_TRUE(m_Lua->RunScriptFile("script/other.lua"));
    EXPECT_TRUE(m_Lua->RunScriptFile("script/count.lua"));
    EXPECT_EQ(Global("runs").ToInt(), 2);
    // Files are listed in the order of their first run, and the repeated third call adds nothing.
    ASSERT_EQ(m_Lua->GetScriptFiles().Size(), 2);
    EXPECT_EQ(m_Lua->GetScriptFiles()[0], "script/count.lua");
    EXPECT_EQ(m_Lua->GetScriptFiles()[1], "script/other.lua");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(lua_gettop(Raw()), 0);
}

TEST_F(LuaScripts, DataPathsAreNormalised)
{
    TestSupport::WriteTextFile("script/transitions/Restaurant0.lua", "error('in the transition')\n");
    // Backslashes become slashes, and the doubled slash and the "." step are dropped. The caption
    // keeps the path as the caller gave it, while the error text names the normalised one.
    EXPECT_FALSE(m_Lua->RunScriptFile("script\\transitions//./Restaurant0.lua"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Script Error in script\\transitions//./Restaurant0.lua");
    EXPECT_EQ(Boxes()[0].text, "script/transitions/Restaurant0.lua:1: in the transition");
}

TEST_F(LuaScripts, SyntaxErrorGivesOneReportAndTheRunGoesOn)
{
    // This file comes from the source tree by its full path, not from the temporary folder.
    const std::string broken = TestSupport::SourceFolder() + "/tests/engine/core/scripts/broken_syntax.lua";
    EXPECT_FALSE(m_Lua->RunScriptFile(broken));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Script Error in " + broken);
    EXPECT_NE(Boxes()[0].text.find("broken_syntax.lua:6:"), std::string::npos) << Boxes()[0].text;
    EXPECT_TRUE(Global("kora").IsNil()) << "nothing of a file that does not load runs";

    // The same Lua object is used again, to show that a failed load leaves the state usable.
    TestSupport::WriteTextFile("script/after.lua", "after = 1\n");
    EXPECT_TRUE(m_Lua->RunScriptFile("script/after.lua"));
    EXPECT_EQ(Global("after").ToInt(), 1);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(lua_gettop(Raw()), 0);
}

TEST_F(LuaScripts, RunErrorsAndMissingFilesAreReported)
{
    // The first line sets a global before the second one fails. What ran before the error stays in
    // effect, so the file counts as failed although "partly" is true.
    TestSupport::WriteTextFile("script/fails.lua", "partly = true\nerror('table not set')\n");
    EXPECT_FALSE(m_Lua->RunScriptFile("script/fails.lua"));
    EXPECT_FALSE(m_Lua->RunScriptFile("script/missing.lua"));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].caption, "Script Error in script/fails.lua");
    EXPECT_EQ(Boxes()[0].text, "script/fails.lua:2: table not set");
    EXPECT_NE(m_Log.find("stack traceback"), std::string::npos);
    EXPECT_TRUE(Global("partly").ToBool());
    EXPECT_EQ(Boxes()[1].caption, "Script Error in script/missing.lua");
    EXPECT_NE(Boxes()[1].text.find("cannot open script/missing.lua"), std::string::npos);
    EXPECT_EQ(lua_gettop(Raw()), 0);
}

TEST_F(LuaScripts, PrecompiledChunksAreRefused)
{
    // string.dump gives the binary form of the function. Running it would set the global
    // "compiled", so a nil there shows that the chunk was rejected before it ran.
    Run("bytes = string.dump(function() compiled = true end)");
    const std::string bytes = Global("bytes").ToString();
    TestSupport::WriteTextFile("script/compiled.lua", bytes);
    EXPECT_FALSE(m_Lua->RunScriptFile("script/compiled.lua"));
    EXPECT_TRUE(Global("compiled").IsNil());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("binary chunk"), std::string::npos) << Boxes()[0].text;
}

// An application that holds nothing but a file archive, as the "filearchive"
// command leaves it.
class ArchiveApplication : public Qor2::Application {
public:
    explicit ArchiveApplication(const std::string& zipName)
        : Application("properties/application.xml")
    {
        // The archive is put in place directly, so no command has to run and no manifest is needed
        // for it.
        m_FileArchive = boost::make_shared<Qor2::FileArchive>(Qor2::ARCHIVE_ZIP, zipName);
    }
};

// Takes its text by value, because the scrambling happens in place and the caller's string has to
// stay as it is.
std::string Scrambled(std::string text)
{
    Qor2::ScrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), static_cast<int64_t>(text.size()));
    return text;
}

// Entries are written one after another, each closed before the next is opened. The directory of a
// zip is written by zipClose, so the file can be read only after this returns. It returns void
// because the ASSERT macros require it.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& entry : entries) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                      Z_DEFAULT_COMPRESSION),
            ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

struct ArchiveCase {
    const char* name;
    int32_t mode;
};

class LuaArchivedScripts : public LuaScripts, public ::testing::WithParamInterface<ArchiveCase> { };

TEST_P(LuaArchivedScripts, RunThroughTheArchiveLoader)
{
    const std::string source = "loaded = (loaded or 0) + 1\nerror('stop at line 2')\n";
    WriteZip("scripts.zip", { { "script/zipped.lua", source }, { "script/zipped.lua.!", Scrambled(source) } });
    TestSupport::WriteTextFile("script/zipped.lua.!", Scrambled(source));
    // RunScriptFile is given just a path, so the archive has to be reachable through the global
    // application.
    g_Application = boost::make_shared<ArchiveApplication>("scripts.zip");
    g_DefaultArchiveMode = GetParam().mode;

    EXPECT_FALSE(m_Lua->RunScriptFile("script/zipped.lua"));
    // Cleared before the checks, so that a failed ASSERT cannot leave this application behind for
    // later tests.
    g_Application.reset();
    EXPECT_EQ(Global("loaded").ToInt(), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "script/zipped.lua:2: stop at line 2") << "read alike from any source";
}

INSTANTIATE_TEST_SUITE_P(LuaScripts, LuaArchivedScripts,
    ::testing::Values(ArchiveCase { "Zip", Qor2::ARCHIVE_ZIP },
        ArchiveCase { "ScrambledFile", Qor2::ARCHIVE_ENCRYPT_FILE },
        ArchiveCase { "ScrambledZip", Qor2::ARCHIVE_ENCRYPT_ZIP }),
    [](const ::testing::TestParamInfo<ArchiveCase>& info) { return info.param.name; });

TEST_F(LuaScripts, AScriptMissingFromTheArchiveIsReported)
{
    // The archive opens properly and holds another script, so the failure concerns the missing
    // entry alone.
    WriteZip("scripts.zip", { { "script/other.lua", "x = 1" } });
    g_Application = boost::make_shared<ArchiveApplication>("scripts.zip");
    g_DefaultArchiveMode = Qor2::ARCHIVE_ZIP;
    EXPECT_FALSE(m_Lua->RunScriptFile("script/absent.lua"));
    g_Application.reset();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Script Error in script/absent.lua");
}

int NativeName(lua_State* raw)
{
    // A native function pushes its results and returns how many there are.
    lua_pushliteral(raw, "native");
    return 1;
}

int NativeSize(lua_State* raw)
{
    lua_pushinteger(raw, 42);
    return 1;
}

// The pair of nulls marks the end of the list, as the Lua library expects.
const luaL_Reg kSpriteFunctions[] = { { "name", NativeName }, { "size", NativeSize }, { nullptr, nullptr } };

class LuaClasses : public LuaScripts {
protected:
    // Gives 0 when the class is ready and 1 when its script or class table could not be used.
    int SetupClass(const std::string& parent, const std::string& className, const std::string& script,
        const std::string& table, const luaL_Reg* functions)
    {
        return Qor2::Lua::SetupMetatableForClass(parent, m_Lua, className, script, table, functions);
    }

    // A node table of the class, as the node binding makes them.
    void MakeInstance(const char* global, const char* className)
    {
        // The class must have been set up before, because its metatable is looked up in the
        // registry under the full class name. Each push is matched by a call that pops, so the
        // stack ends at its old height.
        lua_newtable(Raw());
        lua_getfield(Raw(), LUA_REGISTRYINDEX, className);
        lua_setmetatable(Raw(), -2);
        lua_setglobal(Raw(), global);
    }
};

TEST_F(LuaClasses, NativeFunctionsWinOverScriptFieldsAndParentsAreInherited)
{
    TestSupport::WriteTextFile(
        "script/Base.lua", "kora = kora or {}\nkora.Base = { kind = function() return 'base' end }\n");
    // Both the script and the native list define "name". The script's greet calls self:name(), so
    // "hi native" shows that the native one wins inside script code too.
    TestSupport::WriteTextFile("script/Sprite.lua",
        "kora.Sprite = { name = function() return 'script' end, greet = function(self) return 'hi ' .. self:name() end "
        "}\n");
    EXPECT_EQ(SetupClass("", "kora.Base", "script/Base.lua", "Base", nullptr), 0);
    // The parent is set up first, so that it exists when the child names it. The kind function is
    // then found through it.
    EXPECT_EQ(SetupClass("kora.Base", "kora.Sprite", "script/Sprite.lua", "Sprite", kSpriteFunctions), 0);
    MakeInstance("sprite", "kora.Sprite");
    Run("r_name, r_greet, r_kind, r_size = sprite:name(), sprite:greet(), sprite:kind(), sprite:size()");
    EXPECT_EQ(Global("r_name").ToString(), "native");
    EXPECT_EQ(Global("r_greet").ToString(), "hi native");
    EXPECT_EQ(Global("r_kind").ToString(), "base");
    EXPECT_EQ(Global("r_size").ToInt(), 42);
    Run("class_name = kora.Sprite.size()");
    EXPECT_EQ(Global("class_name").ToInt(), 42) << "class-level calls find the natives too";
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(lua_gettop(Raw()), 0);
}

TEST_F(LuaClasses, AClassIsSetUpOnceEvenAfterAFailedFirstSetUp)
{
    const std::string broken = TestSupport::SourceFolder() + "/tests/engine/core/scripts/broken_syntax.lua";
    // The set-up fails, yet it leaves a metatable registered for the class.
    EXPECT_EQ(SetupClass("", "kora.Broken", broken, "Broken", kSpriteFunctions), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "setupMetatableForClass");
    EXPECT_EQ(lua_gettop(Raw()), 0);

    TestSupport::WriteTextFile("script/Fixed.lua", "kora = kora or {}\nkora.Broken = {}\n");
    // This returns 0 because the class is already registered. The native functions are not added
    // now, so the instance below has no "size".
    EXPECT_EQ(SetupClass("", "kora.Broken", "script/Fixed.lua", "Broken", kSpriteFunctions), 0);
    MakeInstance("broken", "kora.Broken");
    Run("has_size = broken.size ~= nil");
    EXPECT_FALSE(Global("has_size").ToBool()) << "the metatable of the first set-up stays as it was";
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(LuaClasses, AMissingClassTableIsReportedNotFatal)
{
    TestSupport::WriteTextFile("script/Empty.lua", "-- defines nothing\n");
    // Two different failures are tried in turn: first the global kora does not exist at all, and
    // after the next line it exists but has no "Other" in it.
    EXPECT_EQ(SetupClass("", "kora.Empty", "script/Empty.lua", "Empty", kSpriteFunctions), 1);
    Run("kora = {}");
    EXPECT_EQ(SetupClass("", "kora.Other", "script/Empty.lua", "Other", kSpriteFunctions), 1);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].caption, "setupMetatableForClass");
    EXPECT_NE(Boxes()[0].text.find("kora is missing"), std::string::npos) << Boxes()[0].text;
    EXPECT_NE(Boxes()[1].text.find("kora.Other is not a table"), std::string::npos) << Boxes()[1].text;
    EXPECT_EQ(lua_gettop(Raw()), 0);
}

TEST_F(LuaClasses, ClassScriptsComeFromDiskWhateverTheArchiveMode)
{
    TestSupport::WriteTextFile("script/Plain.lua", "kora = kora or {}\nkora.Plain = { on_disk = true }\n");
    // The class script exists as a plain file on disk, and this test sets up no archive. Following
    // the mode would therefore fail.
    g_DefaultArchiveMode = Qor2::ARCHIVE_ENCRYPT_ZIP;
    EXPECT_EQ(SetupClass("", "kora.Plain", "script/Plain.lua", "Plain", nullptr), 0);
    MakeInstance("plain", "kora.Plain");
    Run("plain_on_disk = plain.on_disk");
    EXPECT_TRUE(Global("plain_on_disk").ToBool());
}

TEST_F(LuaClasses, TheSampleClassScriptsDefineTheirClasses)
{
    // The sample scripts are named by paths relative to the data folder. TearDown returns to the
    // starting folder.
    Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data");
    EXPECT_EQ(SetupClass("", "kora.GameNode", "script/GameNode.lua", "GameNode", nullptr), 0);
    EXPECT_EQ(SetupClass("kora.GameNode", "kora.Sprite", "script/Sprite.lua", "Sprite", nullptr), 0);
    MakeInstance("sprite", "kora.Sprite");
    // The type is taken as text, so a missing method would show up as "nil" and not as a script
    // error.
    Run("moves, repeats = type(sprite.moveBy), type(sprite.every)");
    EXPECT_EQ(Global("moves").ToString(), "function");
    EXPECT_EQ(Global("repeats").ToString(), "function");
    EXPECT_TRUE(Boxes().empty());
}

// GetTableNumber reads the arguments of a running native call, so the test wraps it in one. It
// returns both whether a number was found and the output, which starts at -1 to show when it was
// left alone.
int ReadNumberField(lua_State* raw)
{
    double value = -1;
    const bool found = Qor2::Lua::GetTableNumber(raw, "v", value);
    lua_pushboolean(raw, found);
    lua_pushnumber(raw, value);
    return 2;
}

TEST_F(LuaScripts, GetTableNumberReadsTheSecondArgument)
{
    lua_register(Raw(), "read", ReadNumberField);
    // The nil fills the first argument, since the table is expected second. A numeric string such
    // as '12' is accepted and gives 12. Text that is no number, a missing field, a value that is
    // no table and a call without arguments all give false.
    Run("a, av = read(nil, { v = 2.5 })\n"
        "b, bv = read(nil, { v = '12' })\n"
        "c, cv = read(nil, { v = 'x' })\n"
        "d, dv = read(nil, {})\n"
        "e, ev = read(nil, 5)\n"
        "f, fv = read()\n");
    EXPECT_TRUE(Global("a").ToBool());
    EXPECT_DOUBLE_EQ(Global("av").ToDouble(), 2.5);
    EXPECT_TRUE(Global("b").ToBool());
    EXPECT_EQ(Global("bv").ToInt(), 12);
    for (const char* name : { "c", "d", "e", "f" })
        EXPECT_FALSE(Global(name).ToBool()) << name;
    for (const char* name : { "cv", "dv", "ev", "fv" })
        EXPECT_EQ(Global(name).ToInt(), -1) << name << ": the output is left alone";
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
