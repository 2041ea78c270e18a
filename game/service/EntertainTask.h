#pragma once
#include "engine/core/RefCount.h"
#include "game/world/B2Task.h"

#include <string>

class Table;

// The entertainer's performance at a table: it stands at the table's
// entertain cell and plays for "ENTERTAINER_ENTERTAIN_TIME" ms with the
// restaurant's music looping. The group's patience holds meanwhile, and a
// group still there at the end grows happier. Cancelled when nobody sits
// at the table any more.
class EntertainTask : public TimedTask {
public:
    explicit EntertainTask(Table* table);
    // A cancelled or dropped performance stops its music too.
    ~EntertainTask() override;

    bool Start() override;
    void Complete() override;
    GridNode* GetWorkNode() const override;

    Table* GetTable() const { return m_Table.Get(); }

private:
    void StopMusic();

    // Held, so a table that goes during the show is never touched freed.
    Qor2::SmartPtr<Table> m_Table;
    std::string m_Music;
};
