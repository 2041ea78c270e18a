#pragma once
#include "game/world/GridElement.h"
#include "game/world/GridNode.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Grid;

namespace Qor2 {
class PropertyNode;
}

// A thing that stands in the restaurant: appliances, counter, register,
// tables, decorations and the objects scripts define. Its look comes from
// the object node of a preset file, its place from the layout, its per-id
// properties from the object descriptions; it marks the grid cells it uses
// (work places, blocked cells, ...) with their kinds. The object manager
// builds it in a fixed order: ReadLayout (in the constructor),
// ReadGridProperties, ReadOccupiedCells, OnCreate, ReadProperties, placement,
// OnPlace.
class B2Object : public GridElement {
public:
    B2Object();
    // The preset's object node (its type name is the object's class).
    explicit B2Object(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~B2Object() override;

    // The animation and the task queue, then OnTick.
    void Update(int32_t elapsedMs) override;
    // The upgraded picture name when an upgrade listing it is bought.
    std::string CalcImageName(const std::string& name) override;
    // The default highlight, with the objects' hit-mask threshold.
    void CreateHighlight() override;
    // The first WORKER cell; null without one.
    GridNode* GetWorkNode() override;
    // Clears a hint arrow above the object; the heroine's work takes the
    // work upgrade's multiplier.
    bool OnWorkStart(ActorTask* task) override;

    // The layout element: "gridx"/"gridy" or "x"/"y", "unlockable", "new_object".
    virtual void ReadGridProperties(const Qor2::PropertyNode& node);
    // The object node: "image", "anchor_bot_y", "objectid", "misc".
    virtual void ReadLayout(const Qor2::PropertyNode& node);
    // The object's entry of the object descriptions: "frame_time", "frame_switch".
    virtual void ReadProperties(const Qor2::PropertyNode& description);
    // The sprite that sparkles while the object is new.
    virtual B2Sprite* GetBlingSprite();
    // The first ENTERTAIN cell; null without one.
    virtual GridNode* GetEntertainNode();
    // The chairs of a table; other objects have none.
    virtual int32_t GetNumChairs() const { return 0; }
    virtual void OnCreate();
    virtual void OnPlace();
    virtual void OnTick(int32_t elapsedMs);

    // The cells of the lists "usenodevec0" .. "usenodevec11" of the object
    // node, relative to the object's cell; each goes into the list of its
    // kind and, when marking, takes that kind. Cells outside the grid are
    // skipped. Nothing for an object without a cell.
    void ReadOccupiedCells(const Qor2::PropertyNode& node, Grid* grid, bool mark = true);
    // Forgets look and cells: every cell it marked is DEFAULT, flat and
    // unreached again.
    void ClearOccupiedCells();
    void AddOccupiedCell(GridNode* node, int32_t list);
    const std::vector<GridNode*>& GetOccupiedCells(int32_t list) const;
    static std::string GetNodeVectorKey(int32_t list);
    // Keeps the object standing where it stands while the anchor moves to
    // y pixels above the picture's bottom (script "anchorY").
    void SetAnchorY(float y);

    const std::string& GetBaseName() const { return m_BaseName; }
    const std::string& GetObjectIdName() const { return m_ObjectId; }
    void SetObjectIdName(const std::string& id) { m_ObjectId = id; }
    const std::string& GetMisc() const { return m_Misc; }
    int32_t GetAnchorBotYSetting() const { return m_AnchorBotY; }
    bool IsUnlockable() const { return m_Unlockable; }
    bool IsNewObject() const { return m_NewObject; }
    void SetNewObject(bool isNew) { m_NewObject = isNew; }

protected:
    std::string m_BaseName;

private:
    void SetUp();

    std::array<std::vector<GridNode*>, GRIDNODE_TYPE_COUNT> m_NodeLists;
    bool m_Unlockable = false;
    bool m_NewObject = false;
    // -1: not set.
    int32_t m_AnchorBotY = -1;
    std::string m_ObjectId;
    std::string m_Misc;
};
