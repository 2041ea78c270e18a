// The shipped day scripts show every global function the game gives them
// and every hook the game calls in them at work: each name is used by some
// file under data/scripts.
#include "tests/support/TestEnvironment.h"

#include "game/script/ScriptApi.h"
#include "game/scriptkit/ScriptHooks.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using Names = std::set<std::string>;

Names GlobalFunctions(lua_State* raw)
{
    Names names;
    lua_pushglobaltable(raw);
    lua_pushnil(raw);
    while (lua_next(raw, -2) != 0) {
        if (lua_type(raw, -2) == LUA_TSTRING && lua_type(raw, -1) == LUA_TFUNCTION)
            names.insert(lua_tostring(raw, -2));
        lua_pop(raw, 1);
    }
    lua_pop(raw, 1);
    return names;
}

// What the game's globals table binds, beside Lua's and the binding
// library's own functions.
Names RegisteredGlobals()
{
    lua_State* raw = luaL_newstate();
    luaL_openlibs(raw);
    luabind::open(raw);
    const Names before = GlobalFunctions(raw);
    RegisterScriptGlobals(raw);
    Names added;
    for (const std::string& name : GlobalFunctions(raw)) {
        if (!before.count(name))
            added.insert(name);
    }
    lua_close(raw);
    return added;
}

// The script's text without its comments, so that a name only mentioned
// there is no use.
std::string WithoutComments(const std::string& text)
{
    static const std::regex block(R"(--\[(=*)\[[\s\S]*?\]\1\])");
    static const std::regex line("--[^\n]*");
    return std::regex_replace(std::regex_replace(text, block, " "), line, " ");
}

// Every name the code calls, defines or passes as a global: a method name
// after "." or ":" belongs to an object, not to the globals.
void AddGlobalWords(const std::string& code, Names& words)
{
    static const std::regex word(R"((^|[^.:\w])([A-Za-z_]\w*))");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), word); it != std::sregex_iterator(); ++it)
        words.insert((*it)[2].str());
}

Names GlobalWordsOfScripts(std::string& files)
{
    Names words;
    const std::filesystem::path folder = TestSupport::SourceFolder() + "/data/scripts";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".lua")
            continue;
        files += " " + entry.path().filename().string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        AddGlobalWords(WithoutComments(text.str()), words);
    }
    return words;
}

std::string Missing(const Names& wanted, const Names& used)
{
    std::string missing;
    for (const std::string& name : wanted) {
        if (!used.count(name))
            missing += " " + name;
    }
    return missing;
}

TEST(CampaignScripts, UseEveryGlobalFunctionAndEveryHookOfTheGame)
{
    std::string files;
    const Names used = GlobalWordsOfScripts(files);
    ASSERT_TRUE(used.count("getScene")) << "the scripts were read:" << files;

    const Names globals = RegisteredGlobals();
    ASSERT_TRUE(globals.count("getText") && globals.count("createOrder")) << "the globals table was read";
    EXPECT_EQ(Missing(globals, used), "") << "global functions no script under data/scripts uses";

    const Names hooks(ScriptHooks::kAll.begin(), ScriptHooks::kAll.end());
    EXPECT_EQ(Missing(hooks, used), "") << "hooks no script under data/scripts defines";
}

TEST(CampaignScripts, CommentsAndMethodsAreNoUseOfAGlobal)
{
    EXPECT_EQ(WithoutComments("a() -- getRandom(3)\n--[==[ pauseMusic() ]==] b()"), "a()  \n  b()");
    Names words;
    AddGlobalWords("people:createPerson('x') shelf.getScore = 1 cout('y')", words);
    EXPECT_EQ(Missing({ "createPerson", "getScore", "cout", "people" }, words), " createPerson getScore");
}

} // namespace
