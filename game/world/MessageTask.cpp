/*
 * Shows a line, a question or a choice in a balloon and turns the player's reaction into one
 * answer for the script. The constructor settles the text key and the balloon's name; Start opens
 * the balloon that fits the kind, places it by the owner and adds the extras. Buttons, clicks and
 * skipped questions lead to Answer, which marks the task as answered, sets its duration to zero
 * and calls the script's hook. The balloon stays up until Complete or the destructor runs
 * CloseBalloon, which cuts the handlers that point at the task.
 */
#include "game/world/MessageTask.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/GameText.h"
#include "engine/core/GuiMethod.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelInput.h"
#include "engine/gui/Scene.h"
#include "game/shell/DayInPlay.h"
#include "game/shell/GameScenes.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DialogBalloonDifficulty.h"
#include "game/shell/DialogBalloonName.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/FocusInputText.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/Actor.h"
#include "game/world/B2Sprite.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
constexpr float kPointerAboveBottom = 8.0f;
constexpr float kBubblePointerShiftX = -25.0f;
constexpr float kBubblePointerShiftY = 4.0f;
constexpr float kPortraitX = -42.0f;
constexpr float kPortraitAboveBottom = 3.0f;
// WireChoices looks for this many buttons, BUTTON_CHOICE0 to BUTTON_CHOICE3.
constexpr int32_t kMaxChoices = 4;
constexpr const char* kHeaderKey = "TEXT_HEADER";
constexpr const char* kCloudOk = "BUTTON_OK_CLOUD";

// Every balloon has a name of its own, so two equal lines never share one.
int32_t g_MessageSerial = 0;

std::string KeyOf(const std::string& text)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "HELLO" becomes "TEXT_HELLO", while "TEXT_HELLO" stays as it is.
    return text.rfind("TEXT_", 0) == 0 ? text : "TEXT_" + text;
}

bool HasText(const std::string& key)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants && constants->HasString(key);
}

std::string CurrentSection()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? player->GetCurrentResourceSection() : std::string();
}

bool IsBubbleKey(const std::string& key)
{
    return key == "TEXT_REGRET" || key == "TEXT_RESTAURANT3_DAY3_0" || key == "TEXT_RESTAURANT3_DAY3_1"
        || key == "TEXT_RESTAURANT4_DAY6_0";
}

void UseCloudOk(Qor2::Button* ok)
{
    if (!ok)
        return;
    if (const boost::shared_ptr<Qor2::Image> image = FindImage(kCloudOk, "default"))
        ok->SetResourceImage(image);
}

void ShowCloudOk(DialogYesNo& balloon)
{
    balloon.ShowOkButton();
    UseCloudOk(balloon.GetYesButton());
}

// Every handler under the node that would call the task lets go of it.
void Unwire(Qor2::GameNode* node, const void* task)
{
    // Walks the whole tree below the node. Handlers with another target keep their wiring.
    for (Qor2::GameNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (auto* method = dynamic_cast<Qor2::iGuiMethod*>(child); method && method->GetTarget() == task)
            method->SetMethod(nullptr, nullptr);
        Unwire(child, task);
    }
}

} // namespace

MessageTask::MessageTask(const std::string& text, const std::string& kind, int32_t timeMs, const std::string& portrait)
    : TimedTask("MessageTask")
    , m_TextKey(KeyOf(text))
    , m_GivenText(text)
    , m_Kind(kind)
    , m_PortraitName(portrait)
    , m_Time(timeMs)
{
    // Shown in place of the missing line, so the story can go on.
    if (!HasText(m_TextKey))
        m_TextKey = "TEXT_NOTFOUND";
    // Comes after the fallback, because the name is built from the final key.
    NameDialog();
}

MessageTask::MessageTask(
    const std::string& text, const std::string& first, const std::string& second, const std::string& portrait)
    : TimedTask("MessageTask")
    , m_TextKey(text)
    , m_GivenText(text)
    , m_Kind(kTwoChoice)
    , m_PortraitName(portrait)
    , m_Choices { first, second }
{
    NameDialog();
}

MessageTask::MessageTask(const std::string& text, const std::string& choice1, const std::string& choice2,
    const std::string& choice3, const std::string& choice4, const std::string&, int32_t timeMs,
    const std::string& portrait)
    : TimedTask("MessageTask")
    , m_TextKey(KeyOf(text))
    , m_GivenText(text)
    , m_Kind(kSayChoice)
    , m_PortraitName(portrait)
    , m_Time(timeMs)
{
    for (const std::string* choice : { &choice1, &choice2, &choice3, &choice4 }) {
        if (choice->empty())
            break;
        m_Choices.push_back(*choice);
    }
    // Shuffles in place: entry k changes places with one drawn under the bound k + 1, so it may
    // also stay where it is. With three choices k is 1, then 2; with one or none the loop does not
    // run.
    for (size_t k = 1; k < m_Choices.size(); ++k)
        std::swap(m_Choices[k], m_Choices[static_cast<size_t>(GameRandom::Below(static_cast<int>(k) + 1))]);
    NameDialog();
}

MessageTask::~MessageTask()
{
    // The balloon's buttons hold a bare pointer to this task, so they must be unwired before it
    // goes. After Complete the pointers are already null and nothing more happens.
    CloseBalloon();
}

void MessageTask::NameDialog()
{
    // With the serial at 7, "TEXT_HELLO" gives the name "TEXT_HELLO7", and the next balloon gets
    // 8.
    m_DialogName = m_TextKey + std::to_string(g_MessageSerial++);
}

bool MessageTask::Start()
{
    // A skipped scene opens no balloon; Update then gives a question's default answer and ends the
    // task.
    if (IsCutSceneSkipped())
        return true;
    Qor2::Scene* scene = GetCurrentScene();
    if (!scene)
        return true;
    DialogYesNo* balloon = OpenBalloon(scene);
    if (!balloon)
        return true;
    m_Balloon = balloon;
    // It stands beside its speaker, not in the middle of the screen.
    balloon->SetAutoCenter(false);
    // The height must be final before PlaceBalloon, which works out the top edge and the pointer's
    // place from it.
    if (m_Kind != kSayYesNo && m_Kind != kSayOk && m_Kind != kSayChoice)
        balloon->SetHeight(balloon->GetHeight() + GetConstantFloat("BALLOON_HEIGHT_OFFSET"));
    PlaceBalloon(*balloon);
    if (m_Kind == kSay || m_Kind == kSayClickable) {
        if (Qor2::Label* message = balloon->GetMessage()) {
            message->SetAnchorPointType(Qor2::ANCHOR_CENTER);
            message->SetPosition(balloon->GetWidth() / 2.0f, balloon->GetHeight() / 2.0f);
        }
    }
    // Must follow OpenBalloon, which decides whether a click goes on.
    AddContinueLabel(*scene);
    AddPortrait(*balloon);
    scene->AddAndActivate(balloon, scene);
    // Typed keys reach the question's field, as they reach the name's.
    if (m_Kind == kAsk)
        FocusInputText(balloon);
    return true;
}

DialogYesNo* MessageTask::OpenBalloon(Qor2::Scene* scene)
{
    const std::string text = Qor2::GetText(m_TextKey);
    DialogYesNo* balloon = nullptr;
    if (m_Kind == kSayYesNo) {
        balloon
            = DialogYesNo::ShowBalloon(scene, m_DialogName, kHeaderKey, text, this, &OnAnswerYes, this, &OnAnswerNo);
    } else if (m_Kind == kTwoChoice) {
        // This kind takes its two choices in place of the looked-up text.
        balloon = DialogYesNo::ShowBalloonTwoChoices(
            m_DialogName, m_Choices[0], m_Choices[1], this, &OnAnswerYes, this, &OnAnswerNo, scene);
    } else if (m_Kind == kSayOk) {
        // Both handlers are the same, so the script hears "ok" whichever of the two is called.
        balloon = DialogYesNo::ShowBalloon(scene, m_DialogName, kHeaderKey, text, this, &OnAnswerOk, this, &OnAnswerOk);
        if (balloon)
            ShowCloudOk(*balloon);
    } else if (m_Kind == kAsk) {
        balloon = DialogYesNo::ShowBalloonAsk(scene, m_DialogName, kHeaderKey, text, this, &OnAnswerInput);
        if (balloon)
            ShowCloudOk(*balloon);
    } else if (m_Kind == kAskName) {
        balloon = DialogYesNo::ShowBalloonAskName(scene, m_DialogName, kHeaderKey, text, this, &OnAnswerInput);
        // The cast gives null for a null balloon too, so no separate test is needed.
        if (auto* named = dynamic_cast<DialogBalloonName*>(balloon))
            UseCloudOk(named->GetOkButton());
    } else if (m_Kind == kAskDifficulty) {
        // The script hears just "ok" from this balloon; the chosen difficulty is not part of the
        // answer.
        balloon = DialogYesNo::ShowBalloonAskDifficulty(scene, m_DialogName, kHeaderKey, text, this, &OnAnswerOk);
        if (auto* choice = dynamic_cast<DialogBalloonDifficulty*>(balloon))
            UseCloudOk(choice->GetOkButton());
    } else if (m_Kind == kSayChoice) {
        balloon = DialogYesNo::ShowBalloonChoice(scene, m_DialogName, kHeaderKey, text);
        // A choice waits for its answer, whatever time the task was given.
        SetDuration(kUnlimited);
        if (balloon)
            WireChoices(*balloon);
    } else if (m_Kind == kSayLieNo) {
        balloon
            = DialogYesNo::ShowBalloonLie(scene, m_DialogName, kHeaderKey, text, this, &OnAnswerLie, this, &OnAnswerNo);
        SetDuration(kUnlimited);
    } else {
        // "say" and "sayclickable": no buttons, a click goes on.
        balloon = DialogYesNo::ShowBalloon(scene, m_DialogName, kHeaderKey, text, nullptr, nullptr, nullptr, nullptr);
        if (balloon) {
            balloon->HideButtons();
            // The click that goes on is the level's, wherever it lands: a
            // modal balloon would keep it, and every other click of the day,
            // from the level while it waits.
            balloon->SetModal(false);
        }
        SetDuration(m_Kind == kSay ? m_Time : kUnlimited);
        m_ClickToContinue = true;
    }
    return balloon;
}

void MessageTask::WireChoices(DialogYesNo& balloon)
{
    const int32_t count = static_cast<int32_t>(m_Choices.size());
    const std::string section = CurrentSection();
    for (int32_t i = 0; i < kMaxChoices; ++i) {
        auto* button = dynamic_cast<Qor2::Button*>(balloon.FindChild("BUTTON_CHOICE" + std::to_string(i), true));
        if (!button)
            continue;
        // Hidden and disabled first, so a button without a choice stays that way: with two
        // choices, buttons 2 and 3 do not show.
        button->SetVisible(false);
        button->SetEnabled(false);
        if (i >= count)
            continue;
        button->SetVisible(true);
        button->SetEnabled(true);
        if (const boost::shared_ptr<Qor2::Image> image
            = FindImage("BUTTON_CHOICE_" + m_Choices[static_cast<size_t>(i)], section))
            button->SetResourceImage(image);
        // The tag is the place in the shuffled list. OnAnswerChoice reads it back, so the answer
        // belongs to the picture on the button.
        button->SetTag(i);
        button->SetMethod(this, &OnAnswerChoice);
        // Spreads the buttons evenly: two choices on a balloon 300 wide give steps of 300 / 3, so
        // they stand at 100 and 200.
        button->SetX(static_cast<float>(i + 1) * (balloon.GetWidth() / static_cast<float>(count + 1)));
    }
}

void MessageTask::PlaceBalloon(DialogYesNo& balloon)
{
    const float width = balloon.GetWidth();
    const float height = balloon.GetHeight();
    float x = 0.0f;
    float y = 0.0f;
    // An owner that is no B2Sprite, or no owner, leaves the balloon in the top left corner.
    if (const auto* speaker = dynamic_cast<const B2Sprite*>(GetOwner())) {
        // Centres the balloon over the speaker, its bottom edge on the speaker's top. A speaker at
        // 400, 400 with anchor 50, 120 and width 100 puts a balloon of 300 by 150 at x = 400 - 50
        // + 50 - 150 = 250 and y = 400 - 120 - 150 = 130, before the speaker's own offsets.
        x = speaker->GetScreenX() - speaker->GetAnchorX() + speaker->GetWidth() / 2.0f - width / 2.0f
            + speaker->GetBalloonX();
        y = speaker->GetScreenY() - speaker->GetAnchorY() - height + speaker->GetBalloonY();
    }
    // The inner max keeps the upper bound from falling below 0 for a balloon larger than the
    // screen; std::clamp is undefined when its bounds are reversed.
    const float clampedX = std::clamp(x, 0.0f, std::max(kScreenWidth - width, 0.0f));
    const float clampedY = std::clamp(y, 0.0f, std::max(kScreenHeight - height, 0.0f));
    // Negative when the balloon was pushed left: at width 300 an x of 600 becomes 500, a shift of
    // -100, and the pointer then moves 100 to the right within the balloon. An x of -30 gives a
    // shift of 30.
    m_ClampShift = clampedX - x;
    balloon.SetPosition(clampedX, clampedY);
    auto* pointer = dynamic_cast<Qor2::Sprite*>(balloon.FindChild("SPRITE_POINTER", true));
    if (!pointer)
        return;
    // The pointer keeps pointing at the speaker.
    pointer->SetX(pointer->GetX() - m_ClampShift);
    pointer->SetY(height - kPointerAboveBottom);
    // The extra shift applies to these lines even when the bubble picture is not found.
    if (IsBubbleKey(m_TextKey)) {
        if (const boost::shared_ptr<Qor2::Image> bubble = FindImage("INGAME_ORDERBALLOON_BUBBLE", "ingame"))
            pointer->SetResourceImage(bubble);
        pointer->SetPosition(pointer->GetX() + kBubblePointerShiftX, pointer->GetY() + kBubblePointerShiftY);
    }
}

void MessageTask::AddContinueLabel(Qor2::Scene& scene)
{
    const DayInPlay* game = GetDayInPlay();
    if (!game || !game->IsPlayingMovie() || !m_ClickToContinue || !scene.FindChild("OVERLAY_MOVIE_B", true))
        return;
    // Centred in the lower movie bar: for a bar height of 80 the label's middle lies at 600 - 40 =
    // 560.
    auto* label = new Qor2::Label(kScreenWidth / 2.0f, kScreenHeight - GetConstantFloat("MOVIE_BAR_HEIGHT_B") / 2.0f,
        0.0f, 0.0f, Qor2::LABEL_WRAP_AUTOWIDTH, FindFont("FONT_TEXT", "default"));
    label->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    Qor2::Color white;
    white.SetRGBKeepAlpha(0xFFFFFF);
    label->SetColorRGB(white);
    label->SetText(Qor2::GetText("TEXT_CLICKTOCONTINUE"));
    // Kept because the label hangs on the scene and not on the balloon, so closing the balloon
    // would not take it away; CloseBalloon does that.
    m_ContinueLabel = label;
    Qor2::GameNode::SetParent(label, &scene);
}

void MessageTask::AddPortrait(DialogYesNo& balloon)
{
    if (m_PortraitName.empty())
        return;
    const boost::shared_ptr<Qor2::Image> image = FindImage(m_PortraitName, CurrentSection());
    if (!image)
        return;
    auto* portrait = new Qor2::Sprite(kPortraitX, balloon.GetHeight() - kPortraitAboveBottom, image);
    // Anchored at its bottom left, the portrait stands 3 above the balloon's lower edge whatever
    // the picture's height.
    portrait->SetAnchorPointType(Qor2::ANCHOR_BOTTOMLEFT);
    m_Portrait = portrait;
    Qor2::GameNode::SetParent(portrait, &balloon);
}

bool MessageTask::Update(int32_t elapsedMs)
{
    // The clock runs first in either case, but its result counts only while nothing is skipped.
    const bool done = TimedTask::Update(elapsedMs);
    if (!IsCutSceneSkipped())
        return done;
    // A skipped question answers as the story's default.
    if (m_Kind == kSayYesNo || m_Kind == kTwoChoice)
        Answer("no", nullptr);
    else if (m_Kind == kAsk)
        Answer("bla", nullptr);
    // The other kinds end here without a word to the script. A question the player has already
    // answered keeps that answer, since Answer ignores a second one.
    return true;
}

void MessageTask::Complete()
{
    CloseBalloon();
}

bool MessageTask::OnClick()
{
    // An answered task stays active until its next update; a click in that time passes it by.
    if (m_Answered)
        return false;
    // A "say" with a time of 0 or more ignores the click and runs out by itself.
    if (m_Kind == kSay && m_Time < 0) {
        Answer("", nullptr);
        return true;
    }
    if (m_Kind == kSayClickable)
        Answer("", nullptr);
    return false;
}

void MessageTask::Answer(const std::string& answer, void* button)
{
    if (m_Answered)
        return;
    // Set before the hook is called, so a script that leads back here cannot cause a second
    // answer.
    m_Answered = true;
    // The task is not ended on the spot, so the balloon still stands while its button's handler is
    // running.
    SetDuration(0);
    // The pointer must have been passed as a GameNode: a cast from void does not adjust the
    // address for another base class.
    if (auto* pressed = static_cast<Qor2::GameNode*>(button)) {
        if (auto* asButton = dynamic_cast<Qor2::Button*>(pressed))
            asButton->SetEnabled(false);
    }
    // The script gets the text it passed in, even when the balloon shows "TEXT_NOTFOUND" in its
    // place.
    if (g_ScriptHost)
        g_ScriptHost->CallHook(ScriptHooks::kOnClickMessage, m_GivenText, answer);
}

int32_t MessageTask::OnAnswerOk(void* task, void* button)
{
    // The wiring handed over this task as the target, so the cast gives back the same pointer. The
    // other handlers rely on that too.
    static_cast<MessageTask*>(task)->Answer("ok", button);
    return 0;
}

int32_t MessageTask::OnAnswerYes(void* task, void* button)
{
    static_cast<MessageTask*>(task)->Answer("yes", button);
    return 0;
}

int32_t MessageTask::OnAnswerNo(void* task, void* button)
{
    static_cast<MessageTask*>(task)->Answer("no", button);
    return 0;
}

int32_t MessageTask::OnAnswerLie(void* task, void* button)
{
    static_cast<MessageTask*>(task)->Answer("lie", button);
    return 0;
}

int32_t MessageTask::OnAnswerInput(void* task, void* button)
{
    auto* self = static_cast<MessageTask*>(task);
    // Stays empty when there is no balloon or no input field, and the script then hears an empty
    // answer.
    std::string typed;
    if (self->m_Balloon) {
        if (const auto* input = dynamic_cast<const Qor2::LabelInput*>(self->m_Balloon->FindChild("INPUT_TEXT", true)))
            typed = input->GetText().GetString();
    }
    self->Answer(typed, button);
    return 0;
}

int32_t MessageTask::OnAnswerChoice(void* task, void* button)
{
    auto* self = static_cast<MessageTask*>(task);
    const auto* pressed = static_cast<Qor2::GameNode*>(button);
    const int32_t index = pressed ? pressed->GetTag() : -1;
    // Without a button the index is -1, which like a tag beyond the list gives an empty answer
    // instead of reading outside the choices.
    const bool known = index >= 0 && index < static_cast<int32_t>(self->m_Choices.size());
    self->Answer(known ? self->m_Choices[static_cast<size_t>(index)] : std::string(), button);
    return 0;
}

void MessageTask::CloseBalloon()
{
    // The casts bring both pointers to one type, which the braced list needs. Either may be null,
    // as not every balloon has these extras.
    for (Qor2::GameNode* extra :
        { static_cast<Qor2::GameNode*>(m_ContinueLabel.Get()), static_cast<Qor2::GameNode*>(m_Portrait.Get()) }) {
        if (extra) {
            extra->RemoveModifiers();
            extra->SetObsolete(true);
        }
    }
    m_ContinueLabel = nullptr;
    m_Portrait = nullptr;
    if (!m_Balloon)
        return;
    // Comes before the dialog is closed: should the balloon outlive this task, its buttons no
    // longer call into it.
    Unwire(m_Balloon.Get(), this);
    m_Balloon->SetClickCallback(nullptr, nullptr);
    // The balloon's own scene closes it, as another scene may be current by now; the current one
    // steps in only when the parent is no scene.
    auto* scene = dynamic_cast<Qor2::Scene*>(m_Balloon->GetParent());
    if (!scene)
        scene = GetCurrentScene();
    if (scene)
        scene->CloseDialog(m_Balloon.Get());
    m_Balloon = nullptr;
}
