#include "engine/core/Application.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/Point.h"
#include "engine/sound/SoundManager.h"
#include "game/script/ScriptGlobals.h"
#include "game/script/ScriptManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameRandom.h"

#include <luabind/luabind.hpp>

#include <string>

namespace {

// The player made at the first start still plays under its first name.
bool IsNewPlayer()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player && player->GetName() == BrunchleyPlayer::kFirstPlayerName;
}

// The player's first answer to a question stays; an empty answer is none.
void Choose(const std::string& question, const std::string& answer)
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (player && !answer.empty())
        player->m_Statistics.SetChoice(question, answer);
}

// The cursor in game coordinates (the 800 x 600 screen, whatever the
// window's size).
Qor2::PointI GetCursor()
{
    return Qor2::PointI::FromCursor(Qor2::AppGameWindow().get());
}

float GetMouseX()
{
    return static_cast<float>(GetCursor().x);
}

float GetMouseY()
{
    return static_cast<float>(GetCursor().y);
}

void PauseMusic()
{
    if (const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager())
        sound->PauseMusic(200);
}

// An empty span (n <= 0, high <= low) answers its low end.
int32_t GetRandom(int32_t n)
{
    return GameRandom::Below(n);
}

int32_t GetRandomRange(int32_t low, int32_t high)
{
    return GameRandom::Range(low, high);
}

// Runs the file at once in the day's state; a failure is reported there.
void Include(const std::string& path)
{
    if (g_ScriptManager)
        g_ScriptManager->RunScriptFile(path);
}

void Cout(const std::string& text)
{
    Qor2::LogOutput("", text);
}

// A script's remark; it changes nothing, the log keeps it.
void Warn(const std::string& text)
{
    Qor2::LogOutput("Script warning", text + "\n");
}

} // namespace

luabind::scope ScriptHelperGlobals()
{
    return luabind::def("isNewPlayer", &IsNewPlayer), luabind::def("choose", &Choose),
           luabind::def("getMouseX", &GetMouseX), luabind::def("getMouseY", &GetMouseY),
           luabind::def("pauseMusic", &PauseMusic), luabind::def("getRandom", &GetRandom),
           luabind::def("getRandomRange", &GetRandomRange), luabind::def("include", &Include),
           luabind::def("cout", &Cout), luabind::def("warn", &Warn);
}
