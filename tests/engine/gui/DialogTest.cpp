/*
 * Covers a dialog's life from definition to closing: input state, centring, dragging, component
 * commands, painter size fitting, the painted background and the shade over the render target.
 * Except for the factory test at the end, the tests build a property tree by hand, construct a
 * recording dialog from it and call its methods directly. The recording dialog collects the
 * commands its components send, together with their sources. Components and painter come from the
 * definition, so that is completed before the dialog is made. Expected sizes rest on test pictures
 * with corners 16 wide and edge tiles 10 wide.
 */
#include "tests/engine/gui/DialogTestSupport.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/DialogPainter.h"
#include "engine/scene/GameNode.h"

#include <gtest/gtest.h>

namespace {

using DialogTesting::DialogFixture;
using DialogTesting::RecordingDialog;
using DialogTesting::Widget;
using Qor2::Dialog;
using Qor2::GameNode;
using Qor2::MouseMessageData;
using Qor2::PropertyNode;
using Qor2::PropertyValue;
using Qor2::SmartPtr;
using SceneTesting::MakeDefinition;

using Keys = std::vector<std::pair<std::string, std::string>>;

class Dialogs : public DialogFixture {
protected:
    // A dialog in the node tree's place: the pointer holds it as a parent would.
    SmartPtr<RecordingDialog> MakeDialog(const boost::shared_ptr<PropertyNode>& node)
    {
        // The dialog has no parent here, so its matrices are brought up to date by hand.
        SmartPtr<RecordingDialog> dialog = new RecordingDialog(node);
        dialog->UpdateMatrices();
        return dialog;
    }

    // Adds to the definition, so it has to run before MakeDialog. The "components" vector is
    // created on the first call and shared by later ones; the new node is returned so that a test
    // can nest children under it.
    static boost::shared_ptr<PropertyNode> WithComponent(
        const boost::shared_ptr<PropertyNode>& dialog, const std::string& type, const Keys& keys)
    {
        boost::shared_ptr<Qor2::PropertyVector> components = dialog->GetPropertyVector("components");
        if (!components)
            components = dialog->AddVector("components");
        const auto component = components->AddNode("", type);
        for (const auto& key : keys)
            component->AddValue(new PropertyValue(key.first, key.second, true));
        return component;
    }

    static bool Down(Dialog& dialog, float x, float y)
    {
        const MouseMessageData data(MouseMessageData::LeftButton, x, y, false);
        return dialog.OnMouseDown(&data);
    }
    static bool Move(Dialog& dialog, float x, float y)
    {
        const MouseMessageData data(MouseMessageData::LeftButton, x, y, false);
        return dialog.OnMouseMove(&data);
    }
    static bool Up(Dialog& dialog, float x, float y)
    {
        const MouseMessageData data(0, x, y, false);
        return dialog.OnMouseUp(&data);
    }
};

TEST_F(Dialogs, InputStateFollowsBuildingActivationAndClosing)
{
    const auto dialog = MakeDialog(MakeDefinition("Dialog", { { "width", "200" }, { "height", "100" } }));
    EXPECT_TRUE(dialog->IsModal()) << "blocks what lies behind from the start";
    EXPECT_FALSE(dialog->HasChildInput()) << "components wait for the activation";
    // Activate returns whether the dialog was centred, not whether it became active: here it is
    // false although the components now take input.
    EXPECT_FALSE(dialog->Activate()) << "not centred without \"autocenter\"";
    EXPECT_TRUE(dialog->HasChildInput());
    dialog->Deactivate();
    EXPECT_FALSE(dialog->HasChildInput());
    EXPECT_TRUE(dialog->IsModal());
    ASSERT_TRUE(dialog->GetComponents());
    EXPECT_EQ(dialog->GetComponents()->GetParent(), dialog.Get());
    EXPECT_FLOAT_EQ(dialog->GetRequestedWidth(), 200.0f) << "without a painter the sprite's size is the request";
}

TEST_F(Dialogs, ActivationCentresInTheGameWindow)
{
    const auto dialog
        = MakeDialog(MakeDefinition("Dialog", { { "width", "301" }, { "height", "200" }, { "autocenter", "true" } }));
    // (800 - 301) / 2 is 249.5 and is floored to a whole pixel. The vertical position fits a
    // window 600 high: (600 - 200) / 2 = 200.
    EXPECT_TRUE(dialog->Activate());
    EXPECT_FLOAT_EQ(dialog->GetX(), 249.0f) << "floor((800 - 301) / 2)";
    EXPECT_FLOAT_EQ(dialog->GetY(), 200.0f);

    const auto left = MakeDialog(
        MakeDefinition("Dialog", { { "width", "301" }, { "height", "200" }, { "autocenter", "false" }, { "x", "7" } }));
    EXPECT_FALSE(left->Activate());
    EXPECT_FLOAT_EQ(left->GetX(), 7.0f);
}

TEST_F(Dialogs, APressInsideIsConsumedAndOnlyAMovableDialogDrags)
{
    const auto fixed = MakeDialog(MakeDefinition("Dialog", { { "width", "200" }, { "height", "100" } }));
    EXPECT_TRUE(Down(*fixed, 10.0f, 10.0f));
    EXPECT_FALSE(Down(*fixed, 250.0f, 10.0f)) << "outside";
    // The move goes 50 each way, far past the distance that starts a drag, so only the missing
    // "movable" key keeps the state at 0. With no press recorded, the release is not consumed.
    EXPECT_FALSE(Move(*fixed, 60.0f, 60.0f));
    EXPECT_EQ(fixed->GetDragState(), 0);
    EXPECT_FALSE(Up(*fixed, 10.0f, 10.0f)) << "nothing was pressed on the dialog";
}

TEST_F(Dialogs, AShortMoveDoesNotDrag)
{
    const auto dialog
        = MakeDialog(MakeDefinition("Dialog", { { "width", "200" }, { "height", "100" }, { "movable", "true" } }));
    dialog->Activate();
    EXPECT_TRUE(Down(*dialog, 50.0f, 50.0f));
    // 3 x 3 + 3 x 3 = 18 does not start a drag, while the 4 and 2 of the next test make 20 and do.
    // Until then the state is 1: pressed, position unchanged, components still taking input.
    EXPECT_FALSE(Move(*dialog, 53.0f, 53.0f)) << "moves are never consumed";
    EXPECT_EQ(dialog->GetDragState(), 1) << "a squared distance of 18 is not enough";
    EXPECT_TRUE(dialog->HasChildInput());
    EXPECT_TRUE(Up(*dialog, 53.0f, 53.0f)) << "released inside";
    EXPECT_FLOAT_EQ(dialog->GetX(), 0.0f);
    EXPECT_EQ(dialog->GetDragState(), 0);
}

TEST_F(Dialogs, ADragMovesTheDialogAndHoldsTheComponentsInput)
{
    const auto dialog
        = MakeDialog(MakeDefinition("Dialog", { { "width", "200" }, { "height", "100" }, { "movable", "true" } }));
    dialog->Activate();
    ASSERT_TRUE(Down(*dialog, 50.0f, 50.0f));
    Move(*dialog, 54.0f, 52.0f);
    EXPECT_EQ(dialog->GetDragState(), 2);
    EXPECT_FLOAT_EQ(dialog->GetX(), 4.0f) << "moved at once by the whole distance";
    EXPECT_FLOAT_EQ(dialog->GetY(), 2.0f);
    EXPECT_FALSE(dialog->HasChildInput()) << "components take no input during a drag";
    // Counted from the press point (50, 50), the dialog has moved by 60 - 50 = 10 and 40 - 50 =
    // -10.
    Move(*dialog, 60.0f, 40.0f);
    EXPECT_FLOAT_EQ(dialog->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(dialog->GetY(), -10.0f);
    EXPECT_TRUE(Up(*dialog, 500.0f, 500.0f)) << "the end of a drag is consumed wherever it is";
    EXPECT_TRUE(dialog->HasChildInput());
    EXPECT_EQ(dialog->GetDragState(), 0);

    // The dialog now covers x 10 to 210 and y -10 to 90, so this press lands inside and its
    // release would be consumed. CancelInput forgets the press, and the release falls through.
    ASSERT_TRUE(Down(*dialog, 50.0f, 20.0f));
    dialog->CancelInput();
    EXPECT_EQ(dialog->GetDragState(), 0);
    EXPECT_FALSE(Up(*dialog, 50.0f, 20.0f));
}

TEST_F(Dialogs, ComponentsSendTheirCommandOrTheirName)
{
    const auto definition = MakeDefinition("Dialog", { { "width", "200" }, { "height", "100" } });
    // The widgets cover the ways a command gets its text: an explicit "command", the name when
    // there is none, and the same fallback for a widget nested inside a plain node, which shows
    // that wiring goes below the direct children.
    WithComponent(definition, "Widget", { { "name", "BUTTON_OK" }, { "command", "ACCEPT" } });
    WithComponent(definition, "Widget", { { "name", "BUTTON_CANCEL" } });
    const auto group = WithComponent(definition, "GameNode", { { "name", "GROUP" } });
    const auto nested = group->AddVector("children")->AddNode("", "Widget");
    nested->AddValue(new PropertyValue("name", "INNER", true));
    WithComponent(definition, "NoSuchWidget", { { "name", "LOST" } });
    const auto dialog = MakeDialog(definition);

    EXPECT_FALSE(dialog->FindChild("LOST", true)) << "what the factory cannot make is skipped";
    EXPECT_FALSE(TestSupport::ShownMessageBoxes().empty()) << "after the factory's warning";
    for (const char* name : { "BUTTON_OK", "BUTTON_CANCEL", "INNER" }) {
        auto* widget = dynamic_cast<Widget*>(dialog->FindChild(name, true));
        ASSERT_TRUE(widget) << name;
        EXPECT_EQ(widget->GetParent() == dialog->GetComponents(), std::string(name) != "INNER");
        widget->Fire();
    }
    EXPECT_EQ(dialog->commands, (std::vector<std::string> { "ACCEPT", "BUTTON_CANCEL", "INNER" }));
    ASSERT_EQ(dialog->sources.size(), 3u);
    EXPECT_EQ(dialog->sources[1], dialog->FindChild("BUTTON_CANCEL", true));
    EXPECT_EQ(dialog->GetCommandSource(), nullptr) << "only while the command runs";
}

// A component handler for the tests: the target must point to an int, which is counted up, and the
// source is not looked at.
int32_t CountCalls(void* target, void*)
{
    ++*static_cast<int*>(target);
    return 0;
}

TEST_F(Dialogs, HandlersAreKeptOrSetByName)
{
    const auto dialog = MakeDialog(MakeDefinition("Dialog", { { "width", "200" }, { "height", "100" } }));
    int own = 0;
    Widget* handled = new Widget(MakeDefinition("Widget", { { "name", "OWN" } }));
    // The handler is set before AddComponent, so the wiring asked for with true finds a function
    // and leaves both function and target as they are.
    handled->SetMethod(&own, &CountCalls);
    dialog->AddComponent(handled, true);
    handled->Fire();
    EXPECT_EQ(own, 1) << "a component with a function keeps it";
    EXPECT_TRUE(dialog->commands.empty());

    Widget* plain = new Widget(MakeDefinition("Widget", { { "name", "PLAIN" } }));
    dialog->AddComponent(plain, false);
    EXPECT_EQ(plain->GetFunction(), nullptr) << "not wired when not asked";

    int named = 0;
    // Sets target and function together, which also connects a component added without wiring. The
    // lookup goes by name and returns the component, or null when the dialog has none of that
    // name.
    EXPECT_EQ(dialog->SetComponentHandler("PLAIN", &named, &CountCalls), plain);
    plain->Fire();
    EXPECT_EQ(named, 1);
    EXPECT_EQ(dialog->SetComponentFunction("OWN", &Dialog::OnComponentCommand), handled);
    EXPECT_EQ(handled->GetTarget(), &own) << "the function alone changes";
    handled->Fire();
    EXPECT_TRUE(dialog->commands.empty()) << "a target that is no dialog is ignored";

    EXPECT_EQ(dialog->SetComponentHandler("NOBODY", &named, &CountCalls), nullptr);
    EXPECT_EQ(dialog->SetComponentFunction("NOBODY", &CountCalls), nullptr);
    EXPECT_EQ(Dialog::OnComponentCommand(dialog.Get(), &named), 0) << "a source that is no node is ignored";
    EXPECT_TRUE(dialog->commands.empty());
}

TEST_F(Dialogs, ADialogIsNeverItsOwnComponent)
{
    const auto dialog = MakeDialog(MakeDefinition("Dialog", { { "width", "20" }, { "height", "10" } }));
    // Accepting this would hang the dialog below its own component node and close a loop in the
    // tree, so the call must change nothing.
    dialog->AddComponent(dialog.Get(), true);
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_EQ(dialog->GetComponents()->GetFirstChild(), nullptr);
}

TEST_F(Dialogs, APainterFitsTheRequestedSize)
{
    const auto fitted = MakeDefinition("Dialog", { { "minwidth", "100" }, { "minheight", "100" } });
    fitted->Add(PainterDefinition({}));
    const auto dialog = MakeDialog(fitted);
    ASSERT_TRUE(dialog->GetPainter());
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 102.0f);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 102.0f);
    EXPECT_FLOAT_EQ(dialog->GetRequestedWidth(), 100.0f);
    // SetWidth fits its argument too: 120 leaves 88 beside the corners, so 9 tiles of 10 and a
    // width of 122.
    dialog->SetWidth(120.0f);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 122.0f);

    // With auto-enlarge off the size is used exactly: 90 stays below the minimum of 100, and a
    // later 100 is not rounded up to 102, though a painter is there.
    const auto exact = MakeDefinition(
        "Dialog", { { "width", "90" }, { "height", "70" }, { "minwidth", "100" }, { "autoenlarge", "false" } });
    exact->Add(PainterDefinition({}));
    const auto unfitted = MakeDialog(exact);
    ASSERT_TRUE(unfitted->GetPainter());
    EXPECT_FLOAT_EQ(unfitted->GetWidth(), 90.0f) << "without auto-enlarge the minimum is not read";
    unfitted->SetWidth(100.0f);
    EXPECT_FLOAT_EQ(unfitted->GetWidth(), 100.0f);
}

TEST_F(Dialogs, PainterFromABlueprintOrNone)
{
    // Three pieces are enough to fit the width: 40 leaves 8 beside the corners, which takes one
    // tile and gives 42. The second id names a sprite, so the dialog that asks for it goes without
    // a painter.
    TestSupport::WriteTextFile(m_Folder + "/definitions.xml",
        "<Definitions><Node id=\"blueprints\"><DialogPainter id=\"FRAME\" section=\"frame\">"
        "<Vector id=\"images\"><String>piece0</String><String>piece1</String><String>piece2</String></Vector>"
        "</DialogPainter><Sprite id=\"NOT_A_PAINTER\"/></Node></Definitions>");
    m_Application->GetDataManager()->AddFileName("definitions.xml");
    m_Application->GetDataManager()->Reload();

    const auto dialog = MakeDialog(
        MakeDefinition("Dialog", { { "painterid", "FRAME" }, { "minwidth", "40" }, { "minheight", "40" } }));
    ASSERT_TRUE(dialog->GetPainter());
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 42.0f) << "16 + 16 + one tile of 10";

    const auto none = MakeDialog(
        MakeDefinition("Dialog", { { "painterid", "NOT_A_PAINTER" }, { "minwidth", "40" }, { "minheight", "30" } }));
    EXPECT_FALSE(none->GetPainter());
    EXPECT_FLOAT_EQ(none->GetWidth(), 40.0f) << "the minimum applies to the sprite directly";
    EXPECT_FLOAT_EQ(none->GetHeight(), 30.0f);

    // 55 leaves 23 beside the corners, so 3 tiles and a width of 62.
    const auto unsized = MakeDefinition("Dialog", { { "width", "55" }, { "height", "44" } });
    unsized->Add(PainterDefinition({}));
    const auto kept = MakeDialog(unsized);
    EXPECT_FLOAT_EQ(kept->GetWidth(), 62.0f) << "without \"minwidth\" the sprite's width is fitted";
}

TEST_F(Dialogs, TheBackgroundIsMadeAtTheDialogsSizeAndPaintedOnce)
{
    const auto definition = MakeDefinition("Dialog", { { "minwidth", "40" }, { "minheight", "40" } });
    definition->Add(PainterDefinition({}));
    const auto dialog = MakeDialog(definition);
    dialog->PaintBackground();
    const boost::shared_ptr<Qor2::Image> background = dialog->GetResourceImage();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->GetWidth(), 42);
    EXPECT_EQ(background->GetData()->GetName(), Dialog::kBackgroundImageName);
    EXPECT_FALSE(dialog->GetPainter()->IsDirty());
    auto* texture = dynamic_cast<GraphicsTesting::MemoryTexture*>(background->GetData().get());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->At(0, 0), kPieceColors[0]);
    EXPECT_EQ(texture->At(41, 41), kPieceColors[8]);

    // The lock count stands for the number of paints, so an equal count proves the second call
    // painted nothing.
    const int32_t locks = texture->deviceLocks;
    dialog->PaintBackground();
    EXPECT_EQ(dialog->GetResourceImage(), background) << "same size, same picture";
    EXPECT_EQ(texture->deviceLocks, locks) << "painted only while dirty";

    // 50 fits to 52, which no longer matches the 42-wide picture, so a new one has to be made.
    dialog->SetWidth(50.0f);
    dialog->PaintBackground();
    ASSERT_NE(dialog->GetResourceImage(), background);
    EXPECT_EQ(dialog->GetResourceImage()->GetWidth(), 52);
}

TEST_F(Dialogs, AHardwareBackgroundIsARenderTarget)
{
    // Without the "software" key the background is a texture with readable pixels, as the test
    // above relies on; setting it to false asks for a render target instead.
    const auto definition
        = MakeDefinition("Dialog", { { "minwidth", "40" }, { "minheight", "40" }, { "software", "false" } });
    definition->Add(PainterDefinition({}));
    const auto dialog = MakeDialog(definition);
    dialog->PaintBackground();
    ASSERT_TRUE(dialog->GetResourceImage());
    EXPECT_TRUE(Qor2::Image::GetRenderTarget(dialog->GetResourceImage()->GetData()));
    EXPECT_FALSE(dialog->GetPainter()->IsDirty());
}

TEST_F(Dialogs, ABackgroundOfTheDialogsSizeIsPaintedInPlace)
{
    // The 16-wide picture sets the size, and since background and dialog then match,
    // PaintBackground keeps that picture instead of making one. The painter has no pieces and no
    // margins, so its opaque blue centre covers everything, (8, 8) included.
    const auto definition = MakeDefinition("Dialog",
        { { "autoenlarge", "false" }, { "background", "piece0" }, { "section", "frame" }, { "minwidth", "16" } });
    definition->Add(PainterDefinition({ { "centercolor", "#0000FF" } }, 0));
    const auto dialog = MakeDialog(definition);
    dialog->Activate();
    const boost::shared_ptr<Qor2::Image> picture = dialog->GetResourceImage();
    ASSERT_TRUE(picture);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 16.0f) << "the sprite takes the background's size";
    dialog->PaintBackground();
    EXPECT_EQ(dialog->GetResourceImage(), picture);
    auto* texture = dynamic_cast<GraphicsTesting::MemoryTexture*>(picture->GetData().get());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->At(8, 8), 0xFF0000FFu) << "the painter's centre colour over the loaded picture";
}

TEST_F(Dialogs, TheShadeCoversTheTargetAtTheDialogsAlpha)
{
    const auto dialog = MakeDialog(MakeDefinition("Dialog", { { "width", "20" }, { "height", "10" }, { "x", "5" } }));
    // The first component is the alpha. Times the dialog's own 0.5 it gives 0.25, and 0.25 x 255 =
    // 63.75 is rounded to the 64 expected below.
    dialog->SetShadeColor(Qor2::Color(0.5f, 0.0f, 0.0f, 0.0f));
    dialog->SetAlpha(0.5f);
    const auto target = m_Application->renderer->MakeBackBuffer(64, 48);
    Qor2::Graphics graphics(m_Application->renderer, target);
    graphics.Begin();
    dialog->Render(graphics);
    EXPECT_EQ(graphics.GetMatrixDepth(), 0) << "the identity pushed for the shade is popped";
    graphics.End();
    ASSERT_FALSE(m_Application->renderer->drawnSlices.empty());
    // The shade is the first thing Render draws, so its vertices are in the front slice. A 20-wide
    // dialog at x = 5 could not span 64, which tells the two apart.
    const auto& vertices = m_Application->renderer->drawnSlices.front().vertices;
    ASSERT_FALSE(vertices.empty());
    float left = 1000.0f;
    float right = -1000.0f;
    for (const auto& vertex : vertices) {
        EXPECT_EQ(vertex.color >> 24, 64u) << "0.5 x 0.5";
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
    }
    EXPECT_FLOAT_EQ(right - left, 64.0f) << "the whole target, not the dialog";
    EXPECT_LT(left, 1.0f);
}

TEST_F(Dialogs, TheFactoryMakesDialogsFromDefinitions)
{
    const auto definition = MakeDefinition("Dialog", { { "width", "30" }, { "height", "20" }, { "name", "D" } });
    SmartPtr<GameNode> made(dynamic_cast<GameNode*>(m_Application->GetObjectFactory()->Create(definition)));
    auto* dialog = dynamic_cast<Dialog*>(made.Get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetPropertyNode(), definition);
    EXPECT_FALSE(dialog->GetSceneManager()) << "registered without a scene manager";
    // Close must also work with no scene manager to ask; there is nothing to expect but that the
    // call returns.
    dialog->Close();
}

} // namespace
