#pragma once
#include <cstdint>
#include <string>

class Level;

namespace Qor2 {
class Dialog;
class GameNode;
} // namespace Qor2

// The day being played, as the floors below the scenes see it; the playing
// scene fills it. Money earned during a day goes through AddMoney here, and
// nowhere else.
class DayInPlay {
public:
    // Money earned during the day; the career and the introductory day
    // count it each their own way.
    virtual void AddMoney(int32_t amount, bool isTip) = 0;
    // Ends the running day; byCheat from the developer cheats.
    virtual void EndDay(bool byCheat) = 0;
    // True for a career day, false for the introductory day.
    virtual bool IsCareerDay() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPlayingMovie() const = 0;
    virtual bool IsStartingMovie() const = 0;
    virtual bool IsMovieSkipped() const = 0;
    virtual void SetMovieSkipped(bool skipped) = 0;
    virtual bool IsDropMood() const = 0;
    // The day's script asked to finish: the level ends the day.
    virtual bool IsGameFinished() const = 0;
    // Milliseconds of the day played so far.
    virtual int32_t GetDayTime() const = 0;
    // The day's level; null before the day is built and after it unloads.
    virtual Level* GetLevel() const = 0;
    // The level's layer of floaters, balloons and effects; null without a
    // level.
    virtual Qor2::GameNode* GetLevelOverlay() const = 0;
    // The dialog the day opens at its next update, pausing it.
    virtual void SetQueuedDialog(const std::string& key) = 0;
    // A hint opened: the day and its event bar stop, play is off.
    virtual void PauseGame() = 0;
    // A hint window closed.
    virtual void OnHintClosed(Qor2::Dialog* dialog) = 0;

protected:
    ~DayInPlay() = default;
};

// The running day: the playing scene that is current, also while a
// transition towards it runs; null when no day is being played.
DayInPlay* GetDayInPlay();

// How GetDayInPlay finds the running day; the playing scenes set it.
void SetDayInPlayLookup(DayInPlay* (*lookup)());
