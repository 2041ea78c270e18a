#pragma once
#include <cstdint>
#include <string>

namespace Qor2 {
class GameNode;
class Label;
class LabelLetters;
class Modifier;
class Sprite;
} // namespace Qor2

// The game's feedback effects. Each builds its nodes, hangs a chain of
// modifiers on them and adds them to a parent; the caller keeps nothing, and
// every node removes itself when its chain ends. Timings are in ms; every
// random draw goes through GameRandom in a fixed order, so a seeded run
// repeats.

// A floater on the running day's overlay layer (CreateLabelFloater,
// CreateSpriteLabelFloater); nothing, and null, while no day is played.
Qor2::Label* CreateFloater(const std::string& text, float x, float y, int32_t delay);
Qor2::LabelLetters* CreateScoreFloater(const std::string& text, float x, float y, int32_t delay);

// A green text centred on (x, y) that pops in after the delay, rises 30
// pixels and fades out 2175 ms after it showed. Null when the blueprint
// "LABEL_FLOATER_NORMAL" makes no label.
Qor2::Label* CreateLabelFloater(Qor2::GameNode* parent, const std::string& text, float x, float y, int32_t delay);
// A white text whose letters spin in after the delay, stand and spin out; it
// is removed 3000 ms after the delay. Null when the blueprint
// "LABEL_FLOATER_SPRITELABEL" makes no letter label.
Qor2::LabelLetters* CreateSpriteLabelFloater(
    Qor2::GameNode* parent, const std::string& text, float x, float y, int32_t delay);
// Moves a floater that was just added to its parent inside the screen's
// left, right and top margins.
void KeepFloaterOnScreen(Qor2::Sprite& floater);

// A heart that grows from (x, y), rises and sways, and fades out.
Qor2::Sprite* ShowBigHeart(Qor2::GameNode* parent, float x, float y);
// Five squash-and-stretch steps; the last ends at scale 0 when the node is
// removed or shrinks at the end, else at 1.
void AddPopEffect(Qor2::GameNode* node, bool removeAtEnd, bool startFromZero, bool shrinkAtEnd);
// Three scale steps from wherever the node's scale stands.
void AddPulseEffect(Qor2::GameNode* node);

// 40 sparkles flying out from (x, y) in random directions: all at once, or,
// with an awaited modifier, 20 ms apart once it has finished.
void CreateSparkleBurst(Qor2::GameNode* parent, float x, float y, Qor2::Modifier* awaited);
// 20 sparkles flying out to a ring of the radius or two thirds of it.
void CreateSparkleRing(Qor2::GameNode* parent, float x, float y, float radius);
// At most one sparkle on a random opaque pixel of the sprite's picture;
// called every frame, the sparkles gather over time.
void CreateSparkleCloud(Qor2::Sprite* node);
// A hidden additive copy of the button's picture, inserted as its first
// child, that blinks eight times and removes itself.
void AddBlinkHighlight(Qor2::Sprite* button);
