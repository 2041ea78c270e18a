#pragma once
#include "game/service/B2Person.h"

#include <cstdint>
#include <string>

class Table;

// A guest performer some days bring. A click selects it; the next click on
// a table with seated guests sends it there to play for them (which cheers
// them up), any other click just deselects it. Between performances it
// goes back to its home corner. While it walks or plays it cannot be
// clicked; with auto-activation its highlight comes back afterwards.
class Entertainer : public B2Person {
public:
    explicit Entertainer(const std::string& baseName);

    bool OnClick() override;
    // Deselected, it walks to the table and plays for its group.
    void EntertainTable(Table* table);
    bool Deselect() override;
    void OnTaskStart(B2Task* task) override;
    void OnTaskCancel(B2Task* task) override;
    void OnTaskComplete(B2Task* task) override;

    bool HasAutoActivation() const { return m_AutoActivation; }
    void SetAutoActivation(bool on) { m_AutoActivation = on; }

    static constexpr int32_t kReturnHomeMs = 3000;

private:
    void PointHintAtTable();

    bool m_AutoActivation = true;
};
