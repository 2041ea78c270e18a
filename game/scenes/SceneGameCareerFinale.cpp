// The career's finale after its last day: the pan up to the outro pictures,
// the firework show with the credits, the guest's visit with the hamburger,
// and the closing label on the way to the main menu. Every step is started by
// a modifier or a task at the end of the one before.
#include "engine/core/Application.h"
#include "engine/core/DataManager.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/ModifierVisible.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/FireworksShow.h"
#include "game/scenes/ModifierStep.h"
#include "game/scenes/MusicFade.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ModifierChain.h"
#include "game/world/B2TaskManager.h"
#include "game/world/GenericTasks.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"

namespace {

// Plays the career's finale as a chain in which each step starts the next. PlayFinale pans to the
// outro pictures, and a modifier on the scene's components then calls StartFireworks. The show's
// handler calls PlayGuestVisit, which queues the guest's tasks, the black cover and a second end
// of the day. EndDay sees m_FinaleShown, set by the visit, and calls ShowContinued, whose label
// leads to the main menu. The nodes carry fixed names, by which later steps and Deactivate find
// them.
constexpr int32_t kLinear = 0;
constexpr int32_t kEaseInOut = 1;
constexpr int32_t kPanMs = 10000;
constexpr int32_t kPanMusicOutMs = 1000;
constexpr int32_t kMusicStepMs = 100;
constexpr int32_t kContinuedFadeMs = 1000;
constexpr int32_t kContinuedStandMs = 3000;
// The hamburger drops from above the screen onto the guest's place.
constexpr float kHamburgerX = 344.0f;
constexpr float kHamburgerStartY = -40.0f;
constexpr float kHamburgerEndY = 367.0f;
constexpr int32_t kHamburgerDropMs = 1000;
constexpr int32_t kGuestColumn = 22;
constexpr int32_t kGuestRow = 23;
constexpr int32_t kBlackCoverMs = 500;

// An outro picture as a node of its name.
Qor2::Sprite* NewOutroPicture(const char* image)
{
    Qor2::Sprite* sprite = NewSceneSprite(image, "outro");
    sprite->SetName(image);
    return sprite;
}

} // namespace

void SceneGameCareer::PlayFinale()
{
    // The frame that ends the last day waits for the finale's pictures.
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager()) {
        // Both sections are loaded before the first sprite is made; without a resource manager the
        // pictures are made all the same.
        resources->LoadSection(FireworksShow::kSection);
        resources->LoadSection("outro");
        resources->WaitForLoading();
    }
    Qor2::GameNode* overlay = GetOverlayNode();
    Qor2::Sprite* lower = NewOutroPicture("OUTRO_0");
    // The pictures are stacked above the screen's top edge. With heights of 600 each, the lower
    // one stands at -600 and the upper one at -1200, so the pan below moves the components down to
    // 1200.
    lower->SetPosition(0.0f, -lower->GetHeight());
    Qor2::Sprite* upper = NewOutroPicture("OUTRO_1");
    upper->SetPosition(0.0f, -(lower->GetHeight() + upper->GetHeight()));
    Qor2::Sprite* wheel = NewOutroPicture("OUTRO_RAD");
    wheel->SetPosition(GetConstantFloat("OUTRO_RAD_X"), GetConstantFloat("OUTRO_RAD_Y"));
    // Makes the wheel turn about its middle.
    wheel->SetPivotPointType(Qor2::ANCHOR_CENTER);
    const int32_t turnMs = GetConstantInteger("OUTRO_RAD_ROTATION_TIME");
    // A turning time of 0 or less leaves the wheel standing still.
    if (turnMs > 0)
        wheel->AddModifier(new Qor2::ModifierRotation(1.0f, turnMs, true), true);
    for (Qor2::Sprite* picture : { lower, upper, wheel })
        overlay->AddChild(picture);

    // The restaurant slides down while the pictures come into view, the
    // upper one ending at the top edge of the screen.
    Qor2::GameNode& components = *GetComponents();
    const Qor2::Point_t<float> from = components.GetPosition();
    AppendModifier(components,
        new Qor2::ModifierLocationLine(kPanMs, from.x, from.y, from.x, -upper->GetPosition().y, kEaseInOut));
    // The movement itself does not block, so this delay of the same length holds back the
    // fireworks until the pan is over.
    AppendModifier(components, new Qor2::ModifierDelay(kPanMs), Qor2::MODIFIER_BLOCKING);
    AppendStep<SceneGameCareer>(components, this, &SceneGameCareer::StartFireworks);
    FadeCurrentMusic(kPanMusicOutMs, 0.0f);
}

void SceneGameCareer::StartFireworks()
{
    FadeCurrentMusic(kMusicStepMs, 0.0f);
    auto* show = new FireworksShow(this);
    // The handler gets the scene as a void pointer and casts it back to GameNode, so it must be
    // handed over as exactly that type. Passing the derived pointer could give a wrong address
    // after the cast.
    show->SetMethod(static_cast<Qor2::GameNode*>(this), &SceneGameCareer::OnFireworksFinished);
    show->Start(true);
    show->SetName("FIREWORKS");

    // The show's own background goes when the credits start; this one stays
    // behind them.
    Qor2::Sprite* back = NewSceneSprite("FIREWORKS_BACKGROUND", FireworksShow::kSection);
    // PlayGuestVisit looks this node up by name to fade it out.
    back->SetName("OUTRO_BACK");
    back->SetVisible(false);
    AddChild(back);
    Qor2::GameNode::MoveBehind(back, show);
    // Stays hidden for the show's fade-in time and is shown only then, so it does not cover the
    // scene while the show is still fading in.
    AppendModifier(
        *back, new Qor2::ModifierDelay(GetConstantInteger("FIREWORKS_FADEIN_TIME")), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*back, new Qor2::ModifierVisible(Qor2::VISIBLE_SHOW));
}

int32_t SceneGameCareer::OnFireworksFinished(void* scene, void*)
{
    if (auto* self = dynamic_cast<SceneGameCareer*>(static_cast<Qor2::GameNode*>(scene)))
        self->PlayGuestVisit();
    return 0;
}

// Clears away the show, sets the stage and queues the visit; the tasks run later, once the level
// is set going again below. Without a level nothing is queued.
void SceneGameCareer::PlayGuestVisit()
{
    Level* level = GetLevel();
    if (!level)
        return;
    FadeCurrentMusic(kMusicStepMs, 1.0f);
    if (Qor2::GameNode* show = FindChild("FIREWORKS", true))
        show->SetObsolete(true);
    if (Qor2::GameNode* back = FindChild("OUTRO_BACK", true)) {
        // Fades from full alpha to 0, and the hiding step after it also removes the node.
        AppendModifier(*back, new Qor2::ModifierAlpha(1.0f, 0.0f, GetConstantInteger("FIREWORKS_FADEIN_TIME")),
            Qor2::MODIFIER_BLOCKING);
        AppendModifier(*back, new Qor2::ModifierVisible(Qor2::VISIBLE_HIDE), Qor2::MODIFIER_REMOVE_CLIENT);
    }
    // Undoes the pan, so that the visit plays in the restaurant and not on the outro pictures.
    GetComponents()->SetPosition(0.0f, 0.0f);
    ShowBars(false);

    B2Person* guest = nullptr;
    if (g_PeopleManager) {
        for (const Qor2::SmartPtr<B2Person>& person : g_PeopleManager->GetPersons()) {
            // Everyone is hidden, the guest too; QueueGuestVisit shows the guest again. The first
            // person with the guest's base name is taken.
            person->SetVisible(false);
            if (!guest && person->GetBaseName() == kFinaleGuest)
                guest = person.Get();
        }
    }
    auto* hamburger
        = new Qor2::Sprite(kHamburgerX, kHamburgerStartY, FindSceneImage("OBJECT_HAMBURGER", GetRestaurantSection()));
    hamburger->SetName("OUTRO_HAMBURGER");
    AddChild(hamburger);
    // Falls straight down at a fixed x, 407 units from -40 to 367 in one second.
    AppendModifier(*hamburger,
        new Qor2::ModifierLocationLine(
            kHamburgerDropMs, kHamburgerX, kHamburgerStartY, kHamburgerX, kHamburgerEndY, kLinear));

    // Has to come before the first queued task, so that the guest's tasks, the black cover and the
    // day's end follow one another.
    if (g_TaskManager)
        g_TaskManager->QueueSequential(true, level);
    if (guest)
        QueueGuestVisit(*guest, *hamburger);
    else
        Qor2::DebugPrintf("The finale's guest %s is not among the day's people; the visit is left out\n", kFinaleGuest);
    // The task keeps a plain pointer to the scene, so it must not outlive it.
    QueueTask(new FunctionTask([this] { ShowBlack(true); }, kBlackCoverMs));
    QFinishGame();

    // The day runs again until the queued FinishGame ends it once more.
    level->SetSuspended(false);
    level->SetLevelSuspended(false);
    SetPlaying(true);
    SetGameFinished(false);
    // Tells the coming EndDay to show the closing label rather than record the day again; the next
    // StartDay clears it.
    m_FinaleShown = true;
}

// Only the first line acts at once; the rest is queued in the order it is played. The caller must
// have switched the level's tasks to sequential queuing before.
void SceneGameCareer::QueueGuestVisit(B2Person& guest, Qor2::Sprite& hamburger)
{
    guest.SetVisible(true);
    guest.QWait(2000);
    guest.QWalkToNode(g_Grid ? g_Grid->GetNode(kGuestColumn, kGuestRow) : nullptr);
    guest.QSetAppearance("HAPPY");
    guest.QSay("TEXT_RESTAURANT4_DAY9_1000");
    // The picture on the floor goes just before the guest takes the hamburger. The node is only
    // hidden and stays in the scene until Deactivate drops it by name. The task holds its address,
    // so it must live until then.
    guest.QueueTask(NewFunctionTask(&hamburger, &Qor2::GameNode::SetVisible, false));
    guest.QAnimateWait("GET_HAMBURGER", 1);
    guest.QAnimate("IDLE", 0);
    guest.QSetAppearance("HAMBURGER_HAPPY");
    guest.QWait(500);
    guest.QAnimateWait("ENTERTAIN_HAMBURGER", 1);
    guest.QWait(500);
    guest.QAnimateWait("LOOK_AROUND", 1);
    guest.QAnimate("IDLE", 0);
    guest.QSetAppearance("HAMBURGER_SAD");
    guest.QSay("TEXT_RESTAURANT4_DAY9_1001");
    guest.QSetAppearance("SAD_HANDS_HAMBURGER");
    guest.QSay("TEXT_RESTAURANT4_DAY9_1002");
}

// Fades the music out, then runs the label through a fade, a stand and a fade of 1000, 3000 and
// 1000 ms, so the main menu opens after about five seconds.
void SceneGameCareer::ShowContinued()
{
    FadeCurrentMusic(kMusicStepMs, 0.0f);
    const boost::shared_ptr<Qor2::DataManager> data = Qor2::AppDataManager();
    auto* label = data ? dynamic_cast<Qor2::GameNode*>(data->CreateBlueprint("LABEL_CONTINUED")) : nullptr;
    if (!label) {
        // Without the label the way to the main menu still opens.
        ReportMissingSceneData("The blueprint LABEL_CONTINUED");
        label = new Qor2::GameNode(std::string());
    }
    label->SetName("LABEL_CONTINUED");
    AddChild(label);
    AppendModifier(*label, new Qor2::ModifierAlpha(1.0f, kContinuedFadeMs), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*label, new Qor2::ModifierDelay(kContinuedStandMs), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*label, new Qor2::ModifierAlpha(0.0f, kContinuedFadeMs), Qor2::MODIFIER_BLOCKING);
    // The step comes last because it also removes the label that carries the whole chain.
    AppendStep<SceneGame>(*label, this, &SceneGame::GoToSelection, Qor2::MODIFIER_REMOVE_CLIENT);
}
