#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/QorVector.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class PropertyNode;

// One entry of a score table. Entries are made by the object factory from
// their elements, so an entry class sets its registered type name on the
// element it writes.
class HighScoreEntry : public BaseObject {
public:
    ~HighScoreEntry() override = default;
    virtual void Write(const boost::shared_ptr<PropertyNode>& node) = 0;
};

// A named table of the score file: its entries in file order and three
// numbers that are read back as they were written (the last score excepted,
// which every start resets).
class HighScoreTable {
public:
    using EntryList = QorVector<boost::shared_ptr<HighScoreEntry>>;

    HighScoreTable() = default;
    // Reads "lastscore", "uid" and "maxentries" when present and makes the
    // "entries" through the object factory; an entry that cannot be made is
    // skipped.
    explicit HighScoreTable(const boost::shared_ptr<PropertyNode>& element);
    virtual ~HighScoreTable() = default;

    // "maxentries", "lastscore", "uid", then "entries" when there are any.
    void Write(const boost::shared_ptr<PropertyNode>& element) const;

    EntryList& GetEntries() { return m_Entries; }
    const EntryList& GetEntries() const { return m_Entries; }
    int32_t GetLastScore() const { return m_LastScore; }
    void SetLastScore(int32_t score) { m_LastScore = score; }
    int32_t GetMaxEntries() const { return m_MaxEntries; }
    void SetMaxEntries(int32_t count) { m_MaxEntries = count; }
    int32_t GetUid() const { return m_Uid; }
    void SetUid(int32_t uid) { m_Uid = uid; }
    // Elements of "entries" that could not be made into entries.
    int32_t GetUnreadEntryCount() const { return m_UnreadEntries; }

private:
    EntryList m_Entries;
    int32_t m_LastScore = -1;
    int32_t m_MaxEntries = -1;
    int32_t m_Uid = 0;
    int32_t m_UnreadEntries = 0;
};

} // namespace Qor2
