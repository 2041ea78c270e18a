#pragma once
#include "game/world/B2Object.h"

#include <array>
#include <cstdint>
#include <string>

class B2Person;
class CustomerGroup;
class GridNode;
class Order;

// What the plates on a table show.
enum TablePlateState : int32_t {
    TABLE_PLATES_FULL = 0,
    TABLE_PLATES_EMPTY = 1, // with the empty-plates sign
    TABLE_PLATES_SIGN_FADING = 2,
    TABLE_PLATES_NONE = 3,
};

// A table where a customer group sits, orders, eats and leaves its plates.
// Drawn as a table top with chairs around it; a seated person's legs are
// drawn over its chair and each chair has a plate on the table top. The
// preset decides the shape: the chairs with their places and names (a name
// holding "LEFT" is a chair left of the table, its person facing right),
// plate and order offsets, and whether a rug lies under it.
class Table : public B2Object {
public:
    static constexpr int32_t kMaxChairs = 16;

    // The actor type is the factory type's name.
    Table(const boost::shared_ptr<Qor2::PropertyNode>& node, const std::string& type);

    // The table keys of the preset node ("chairs", "has_rug",
    // "special_order_y", "special_plate_offset_x/y") when present, and the
    // description keys every object reads.
    void ReadProperties(const Qor2::PropertyNode& node) override;
    // The sparkle of a new table decorates its top.
    B2Sprite* GetBlingSprite() override;
    // Over the table top's picture, under the table top.
    void CreateHighlight() override;
    int32_t GetNumChairs() const override { return m_NumChairs; }
    // The click sound; with the entertainer selection armed the click is
    // spent on it and cancels it. Otherwise, unless the table is selected,
    // it queues serving or cleaning for whoever takes unowned work.
    bool OnClick() override;

    bool IsAvailable() const { return !m_Reserved && !m_CustomerGroup; }
    bool HasEmptyPlates() const { return m_PlateState == TABLE_PLATES_EMPTY; }
    bool IsReserved() const { return m_Reserved; }
    void SetReserved(bool reserved) { m_Reserved = reserved; }
    bool IsBucketFilled() const { return m_BucketFilled; }
    void SetBucketFilled(bool filled) { m_BucketFilled = filled; }
    bool HasRug() const { return m_HasRug; }
    int32_t GetSpecialOrderY() const { return m_SpecialOrderY; }
    TablePlateState GetPlateState() const { return m_PlateState; }
    CustomerGroup* GetCustomerGroup() const { return m_CustomerGroup; }
    void SetCustomerGroup(CustomerGroup* group) { m_CustomerGroup = group; }
    // The group's order; null without a group.
    Order* GetOrder() const;

    B2Sprite* GetTableTop() const { return m_TableTop; }
    Qor2::GameNode* GetOnTableNode() const { return m_OnTableNode; }
    Qor2::GameNode* GetPersonsNode() const { return m_PersonsNode; }
    Qor2::GameNode* GetFloaterNode() const { return m_FloaterNode; }
    Qor2::Sprite* GetEmptyPlatesSign() const { return m_EmptyPlatesSign; }
    // Null for an index without a chair.
    Qor2::Sprite* GetChair(int32_t chair) const;
    Qor2::Sprite* GetPlate(int32_t chair) const;
    B2Person* GetOccupant(int32_t chair) const;
    bool IsLeftChair(int32_t chair) const;

    // Seats the person on the chair: it faces the table, takes the chair's
    // cell, is drawn over persons on lower chairs, and its legs hang over
    // the chair. An index without a chair does nothing.
    void SitDown(B2Person* person, int32_t chair);
    // Frees the person's chair: it goes back onto the level's world layer
    // on its cell. Nothing when it does not sit here.
    void StandUp(B2Person* person);
    // Every chair freed, and the table free of its group.
    void StandAllUp();
    void UpdateLegs(B2Person* person, int32_t chair);
    void SetPlateState(TablePlateState state);
    void SetTableTopImage(const std::string& imageName);

    // The cell a person stands on to use the chair: 16 pixels beside it on
    // its own side and 32 above. Null for an index without a chair.
    GridNode* GetChairNode(int32_t chair) const;
    GridNode* GetFirstChairNode() const;
    // The group's order balloon or the empty-plates sign is shown under the point.
    bool HitTestOrder(float x, float y) const;
    // A seated customer, or its legs, shows a pixel under the point.
    bool HitTestCustomers(float x, float y) const;
    // A shown table lights up for its guests, their order and its sign too,
    // else a seated guest, else a thing on the table; only where nothing
    // drawn over it was found.
    HLObject* HoverCandidate(float x, float y, HLObject* found) override;
    // A group uses the table and one of its members sits on a chair.
    bool HasSeatedGroup() const;
    // "TABLE_RUG" (after the upgrades) under the table on the parent; null
    // when the restaurant has no rug picture.
    B2Sprite* CreateRug(Qor2::GameNode* parent);
    // The table's place in the object manager's table list, 0 outside it.
    int32_t GetIndex() const;

private:
    void ReadChairs(const Qor2::PropertyNode& node);
    void AddChair(const Qor2::PropertyNode& chair, float plateOffsetX, float plateOffsetY);
    void FreeChair(int32_t chair);
    void SortSeatedPersons();
    GridNode* ChairNode(int32_t chair, bool wholeY) const;
    bool IsChair(int32_t chair) const { return chair >= 0 && chair < m_NumChairs; }

    B2Sprite* m_TableTop = nullptr;
    Qor2::GameNode* m_ChairsNode = nullptr;
    Qor2::GameNode* m_OnTableNode = nullptr;
    Qor2::GameNode* m_PersonsNode = nullptr;
    Qor2::GameNode* m_FloaterNode = nullptr;
    CustomerGroup* m_CustomerGroup = nullptr;
    int32_t m_NumChairs = 0;
    int32_t m_SpecialOrderY = -1;
    bool m_Reserved = false;
    bool m_BucketFilled = false;
    TablePlateState m_PlateState = TABLE_PLATES_NONE;
    std::array<Qor2::Sprite*, kMaxChairs> m_Chairs {};
    std::array<Qor2::Sprite*, kMaxChairs> m_Plates {};
    std::array<B2Person*, kMaxChairs> m_Occupants {};
    Qor2::Sprite* m_EmptyPlatesSign = nullptr;
    bool m_HasRug = true;
};

// The factory types; they differ only in name (a one-seat table gives its
// group the small table's patience).
template <const char* Name> class TableKind : public Table {
public:
    explicit TableKind(const boost::shared_ptr<Qor2::PropertyNode>& node)
        : Table(node, Name)
    {
    }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override { return new TableKind(node); }
    };
};

inline constexpr char kTable1[] = "Table1";
inline constexpr char kTable2[] = "Table2";
inline constexpr char kTable4[] = "Table4";
using Table1 = TableKind<kTable1>;
using Table2 = TableKind<kTable2>;
using Table4 = TableKind<kTable4>;
