/*
 * Walks one table of names and function pointers to hand the game's types to the object factory. A
 * row's pointer is an instance of one of two templates, which builds the class's own _Factory and
 * registers it under the row's name, so the loop needs no knowledge of the classes. The order of
 * the rows is the order of registration and matters when a name is already taken. To offer another
 * type, include its header and add a row; the class must have a nested _Factory that can be built
 * without arguments.
 */
#include "game/app/GameTypes.h"

#include "engine/core/ObjectFactory.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/LabelLetters.h"
#include "engine/gui/TypeLabel.h"
#include "engine/media/ParticleEffect.h"
#include "engine/gui/SceneTransition.h"
#include "game/scenes/Background.h"
#include "game/scenes/Calender.h"
#include "game/scenes/DayLost.h"
#include "game/scenes/DayWon.h"
#include "game/scenes/EndLevelOverlay.h"
#include "game/scenes/RestaurantSelection.h"
#include "game/scenes/SceneBrunchley.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scenes/SceneGameIntro.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/scenes/SceneLoad.h"
#include "game/scenes/SceneSelection.h"
#include "game/scenes/SceneShop.h"
#include "game/scenes/SceneSnowflake.h"
#include "game/scenes/SceneSplash.h"
#include "game/scenes/SceneTrophy.h"
#include "game/scenes/SpecialSwitch.h"
#include "game/service/Appliance.h"
#include "game/service/Chocolates.h"
#include "game/service/Counter.h"
#include "game/service/Decoration.h"
#include "game/service/Friend.h"
#include "game/service/Jukebox.h"
#include "game/service/Mouse.h"
#include "game/service/Piano.h"
#include "game/service/Register.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"
#include "game/shell/BrunchleyPainter.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/Credits.h"
#include "game/shell/DSound.h"
#include "game/shell/DialogBalloonDifficulty.h"
#include "game/shell/DialogBalloonName.h"
#include "game/shell/DialogBrunchley.h"
#include "game/shell/DialogCredits.h"
#include "game/scenes/DialogFriend.h"
#include "game/shell/DialogHelp.h"
#include "game/world/DialogHint.h"
#include "game/scenes/DialogMenu.h"
#include "game/scenes/DialogNameInput.h"
#include "game/scenes/DialogPlayerSelect.h"
#include "game/shell/DialogResourceSelect.h"
#include "game/shell/DialogRestaurantSelect.h"
#include "game/scenes/DialogSettings.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/EventBar.h"
#include "game/shell/LabelTicker.h"
#include "game/world/Level.h"

#include <boost/make_shared.hpp>

namespace {

// The template argument picks the class at compile time while the signature stays the same, which
// lets the instances stand in the table as ordinary function pointers. The name need not match the
// class: "AlphaTransition" stands for Qor2::SceneTransitionAlpha.
template <class T> void Plain(Qor2::ObjectFactory& factory, const char* name)
{
    // The factory object is built here and handed over as a shared pointer, so nothing in this
    // code has to keep or free it.
    factory.RegisterFactory(name, boost::make_shared<typename T::_Factory>());
}

// The same shape as Plain, but through RegisterSharedFactory. The rows for "BrunchleyPainter",
// "BrunchleyPlayer" and "Sound" take this way, so the template a row names is part of its meaning
// and not a matter of style.
template <class T> void Shared(Qor2::ObjectFactory& factory, const char* name)
{
    factory.RegisterSharedFactory(name, boost::make_shared<typename T::_Factory>());
}

// One line of the table. Both fields are set from constants known at compile time (a string
// literal and a function's address), so the table does not depend on the start-up order of other
// statics.
struct TypeRow {
    const char* name;
    // Receives the row's own name as its second argument, since the template instance knows its
    // class but not the name.
    void (*add)(Qor2::ObjectFactory&, const char*);
};

// The game's types, registered after the engine's in this order: a row
// replaces a type of the same name already in its map (the game's "Sound"
// resource takes the place of the engine's).
const TypeRow kGameTypes[] = {
    { "FadeBlackTransition", &Plain<Qor2::SceneTransitionFadeBlack> },
    { "AlphaTransition", &Plain<Qor2::SceneTransitionAlpha> },
    { "SlideTransition", &Plain<Qor2::SceneTransitionSlide> },
    { "BrunchleyPainter", &Shared<BrunchleyPainter> },
    { "DialogCredits", &Plain<DialogCredits> },
    { "DialogBrunchley", &Plain<DialogBrunchley> },
    { "DialogHelp", &Plain<DialogHelp> },
    { "DialogMenu", &Plain<DialogMenu> },
    { "DialogNameInput", &Plain<DialogNameInput> },
    { "DialogPlayerSelect", &Plain<DialogPlayerSelect> },
    { "DialogResourceSelect", &Plain<DialogResourceSelect> },
    { "DialogRestaurantSelect", &Plain<DialogRestaurantSelect> },
    { "DialogYesNo", &Plain<DialogYesNo> },
    { "DialogBalloonName", &Plain<DialogBalloonName> },
    { "DialogBalloonDifficulty", &Plain<DialogBalloonDifficulty> },
    { "DialogSettings", &Plain<DialogSettings> },
    { "TypeLabel", &Plain<Qor2::TypeLabel> },
    { "LabelLetters", &Plain<Qor2::LabelLetters> },
    { "Level", &Plain<Level> },
    { "Appliance", &Plain<Appliance> },
    { "Chocolates", &Plain<Chocolates> },
    { "Counter", &Plain<Counter> },
    { "Decoration", &Plain<Decoration> },
    { "Friend", &Plain<Friend> },
    { "Jukebox", &Plain<Jukebox> },
    { "Mouse", &Plain<Mouse> },
    { "Piano", &Plain<Piano> },
    { "Register", &Plain<Register> },
    { "Table1", &Plain<Table1> },
    { "Table2", &Plain<Table2> },
    { "Table4", &Plain<Table4> },
    { "Telephone", &Plain<Telephone> },
    { "DialogHint", &Plain<DialogHint> },
    { "BrunchleyPlayer", &Shared<BrunchleyPlayer> },
    { "EventBar", &Plain<EventBar> },
    { "SceneGameCareer", &Plain<SceneGameCareer> },
    { "SceneGameIntro", &Plain<SceneGameIntro> },
    { "SceneShop", &Plain<SceneShop> },
    { "SceneSplash", &Plain<SceneSplash> },
    { "SceneBrunchley", &Plain<SceneBrunchley> },
    { "SceneLoad", &Plain<SceneLoad> },
    { "SceneSnowflake", &Plain<SceneSnowflake> },
    { "SceneSelection", &Plain<SceneSelection> },
    { "SceneTrophy", &Plain<SceneTrophy> },
    { "LabelTicker", &Plain<LabelTicker> },
    { "ParticleEffect", &Plain<Qor2::ParticleEffect> },
    { "ButtonText", &Plain<Qor2::ButtonText> },
    { "SceneInterstitial", &Plain<SceneInterstitial> },
    { "RestaurantSelection", &Plain<RestaurantSelection> },
    { "EndLevelOverlay", &Plain<EndLevelOverlay> },
    { "DayWon", &Plain<DayWon> },
    { "DayLost", &Plain<DayLost> },
    { "Background", &Plain<Background> },
    { "Calender", &Plain<Calender> },
    { "SpecialSwitch", &Plain<SpecialSwitch> },
    { "DialogFriend", &Plain<DialogFriend> },
    { "Credits", &Plain<Credits> },
    { "Sound", &Shared<ResourceDSound> },
};

} // namespace

void RegisterGameTypes(Qor2::ObjectFactory& factory)
{
    // Goes from the first row to the last without sorting or skipping. The last row becomes
    // Shared<ResourceDSound>(factory, "Sound"), which therefore runs after all the other rows.
    for (const TypeRow& row : kGameTypes)
        row.add(factory, row.name);
}
