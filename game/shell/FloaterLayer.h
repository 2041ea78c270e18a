#pragma once

namespace Qor2 {
class GameNode;
}

// Where the running day's floaters appear: the overlay layer of the current
// playing scene's level. Null while no day is being played.
Qor2::GameNode* GetFloaterLayer();
