#pragma once
#include <cstdint>

namespace Qor2 {
class Scene;
}

// The quit question and its answers. Each takes (target, sender) like every
// button handler, so a button can call it directly; neither is read.

// Asks the player over the current scene (the incoming one while a
// transition runs) whether to quit, after saving the user data; the scene
// waits, suspended, for the answer. Nothing happens while the question is
// already open or without a scene.
int32_t AskToQuit(void* target, void* sender);
// Ends the run at the main loop's next turn: the player's yes.
int32_t StopApplication(void* target, void* sender);
// The player's no on a scene without an answer of its own: the question
// closes and the scene listens and runs again.
int32_t OnQuitDeclined(void* target, void* sender);

// The question's instance name, its header key and the key of its text.
constexpr const char* kQuitQuestionName = "TEXT_QUESTION_QUIT";
constexpr const char* kQuitHeaderKey = "CTEXT_QUIT_HEADER";
// How long the question waits for its section to finish loading; its
// pictures load on demand after that.
constexpr int64_t kQuitSectionWaitMs = 5000;
