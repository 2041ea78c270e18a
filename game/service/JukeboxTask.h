#pragma once
#include "engine/core/RefCount.h"
#include "game/world/B2Task.h"

class Jukebox;

// The heroine starts the jukebox: at its work cell she starts the play when
// it is ready, and is done at once (the music runs on by itself). A jukebox
// that is not ready loses its selection and the task is cancelled.
class JukeboxTask : public TimedTask {
public:
    explicit JukeboxTask(Jukebox* jukebox);
    ~JukeboxTask() override;

    bool Start() override;
    void Complete() override;
    GridNode* GetWorkNode() const override;

    Jukebox* GetJukebox() const { return m_Jukebox.Get(); }

private:
    Qor2::SmartPtr<Jukebox> m_Jukebox;
};
