#pragma once
#include <vector>

namespace Qor2 {

class GameNode;

// Between two frames a tree's nodes leave the processor's cache (the
// drawing and the wait for the next frame push them out), and a walk waits
// for each node in turn, since it learns where the next one is from the one
// before. A walk that notes the nodes it visits asks, before its next walk,
// for all of them and what lies around them at once, and then finds them in
// the cache. The addresses only go to the processor's prefetch and are never
// read, so a node released in between does no harm.
class NodePrefetch {
public:
    void Note(const GameNode* node) { m_Noted.push_back(node); }
    // Asks for the nodes noted since the last call, then forgets them.
    void AskForNoted();

private:
    std::vector<const void*> m_Noted;
};

} // namespace Qor2
