#pragma once
#include "engine/core/BaseObject.h"
#include "game/scriptkit/CheckedRef.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {
class PropertyNode;
}

// What one preset element asks for: the preset file's object node, its
// class (the element's "temptype" or the node's type name), its id and its
// place on the grid or on the screen. Scripts make empty ones and fill them.
class B2ObjectDesc : public Qor2::BaseObject, public ScriptTracked {
public:
    B2ObjectDesc() = default;
    // Reads the element and loads its preset file "data/presets/" +
    // "filename". A file name that is absolute or climbs out with ".." is
    // refused, and a file that does not load or lacks "b2object" leaves the
    // node empty; each is logged.
    explicit B2ObjectDesc(const Qor2::PropertyNode& element);

    // The preset element this description stands for.
    boost::shared_ptr<Qor2::PropertyNode> MakeElement() const;

    const std::string& GetType() const { return m_Type; }
    void SetType(const std::string& type) { m_Type = type; }
    const std::string& GetObjectId() const { return m_ObjectId; }
    void SetObjectId(const std::string& id) { m_ObjectId = id; }
    const std::string& GetFilename() const { return m_Filename; }
    void SetFilename(const std::string& filename) { m_Filename = filename; }
    int32_t GetGridX() const { return m_GridX; }
    void SetGridX(int32_t x) { m_GridX = x; }
    int32_t GetGridY() const { return m_GridY; }
    void SetGridY(int32_t y) { m_GridY = y; }
    int32_t GetX() const { return m_X; }
    void SetX(int32_t x) { m_X = x; }
    int32_t GetY() const { return m_Y; }
    void SetY(int32_t y) { m_Y = y; }
    bool IsUnlockable() const { return m_Unlockable; }
    void SetUnlockable(bool unlockable) { m_Unlockable = unlockable; }
    bool IsNewObject() const { return m_NewObject; }
    void SetNewObject(bool isNew) { m_NewObject = isNew; }
    const boost::shared_ptr<Qor2::PropertyNode>& GetNode() const { return m_Node; }

private:
    std::string m_Type;
    std::string m_ObjectId;
    std::string m_Filename;
    int32_t m_GridX = -1;
    int32_t m_GridY = -1;
    int32_t m_X = -1;
    int32_t m_Y = -1;
    bool m_Unlockable = false;
    bool m_NewObject = false;
    boost::shared_ptr<Qor2::PropertyNode> m_Node;
};

// "data/presets/" + name within the data folder; empty (logged) for a name
// that is absolute, empty or holds a ".." part.
std::string PresetFilePath(const std::string& filename);
