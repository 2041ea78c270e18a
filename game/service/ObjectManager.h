#pragma once
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"
#include "game/scriptkit/CheckedRef.h"

#include <cstdint>
#include <string>
#include <vector>

class Appliance;
class B2Object;
class B2ObjectDesc;
class B2Sprite;
class Chocolates;
class Counter;
class Decoration;
class Jukebox;
class Register;
class Table;
class Telephone;
class Product;

namespace Qor2 {
class PropertyNode;
}

// The day's restaurant objects. At the level's construction it reads the
// layout's "presets": each element names a preset file that describes one
// object, places it, and may hold further presets that hang under it.
// Objects get their per-id properties from the global "object_descriptions";
// the bought upgrades decide whether unlockable objects appear; objects new
// today sparkle for a while once play starts. During the day it answers
// lookups by id and by kind. One per level (g_ObjectManager).
class ObjectManager : public Qor2::GameNode, public Qor2::iInstance<ObjectManager>, public virtual ScriptTracked {
public:
    ObjectManager();
    ~ObjectManager() override;

    // The sparkle of the new objects, while the day plays and no cut-scene runs.
    void Update(int32_t elapsedMs) override;

    // Every preset of the layout under the object layer; the new upgrades
    // are marked seen, and the objects sorted by y.
    void LoadPresets(const Qor2::PropertyNode& layout, Qor2::GameNode* objectLayer, Qor2::GameNode* rugLayer);
    // Builds, files and places the element's object under the parent, then
    // its nested presets; null when it makes no object or the object is
    // rejected (an unlockable decoration not bought).
    B2Object* CreatePresetObject(const Qor2::PropertyNode& element, Qor2::GameNode* parent);
    B2Object* CreateObject(const B2ObjectDesc& description, Qor2::GameNode* parent);
    // Into the running level's object layer (script "addObject").
    B2Object* AddObject(const B2ObjectDesc& description);
    // Whether the decoration stands: a plain one always, an unlockable one
    // once bought. Bought ones are filed; newly bought ones are new objects.
    bool AddDecoration(Decoration* decoration);

    // The first object whose id, or else whose base name, is the name; null
    // for an empty name.
    B2Object* GetObject(const std::string& name) const;
    // The first appliance of that id; null for an empty id.
    Appliance* GetAppliance(const std::string& id) const;
    // The first appliance with a product of that name (script "getProduct").
    Appliance* FindApplianceWithProduct(const std::string& name) const;
    Product* FindProduct(const std::string& name) const;
    const std::vector<Qor2::SmartPtr<Appliance>>& GetAppliances() const { return m_Appliances; }
    Counter* GetCounter() const { return m_Counter.Get(); }
    ::Register* GetRegister() const { return m_Register.Get(); }
    Telephone* GetTelephone() const { return m_Telephone.Get(); }
    Chocolates* GetChocolates() const { return m_Chocolates.Get(); }
    Jukebox* GetJukebox() const { return m_Jukebox.Get(); }
    // The most chairs a table of the day has; 0 without tables.
    virtual int32_t GetMaxTableSize() const;
    // A table for a group of n, the first kind any table is, in a random
    // order: free and clean with n chairs, then with more; with cleanOnly
    // nothing else; then free with n chairs, free with more, any with at
    // least n, any at all. Free: neither reserved nor taken by a group.
    // Null without tables.
    Table* FindFreeTable(int32_t n, bool cleanOnly);
    // Null without tables.
    Table* GetRandomTable();
    // Null outside the list.
    Table* GetTable(int32_t index) const;
    const std::vector<Qor2::SmartPtr<Table>>& GetTables() const { return m_Tables; }

    const std::vector<Qor2::SmartPtr<B2Object>>& GetObjects() const { return m_Objects; }
    const std::vector<Qor2::SmartPtr<Decoration>>& GetDecorations() const { return m_Decorations; }
    const std::vector<Qor2::SmartPtr<B2Sprite>>& GetBlingSprites() const { return m_BlingSprites; }
    int32_t GetBlingDuration() const { return m_BlingDuration; }
    bool IsBlingSoundPending() const { return m_BlingSoundPending; }

private:
    void File(B2Object* object, bool& rejected);
    void Place(B2Object* object, Qor2::GameNode* parent);
    void AddBling(B2Sprite* sprite);
    void LayRugs(Qor2::GameNode* rugLayer);
    void ShuffleTables();
    // The appliance's products that came off the locked list today.
    void AddNewProducts(const Appliance& appliance);
    void Sparkle(int32_t elapsedMs);

    std::vector<Qor2::SmartPtr<B2Object>> m_Objects;
    std::vector<Qor2::SmartPtr<B2Object>> m_NewObjects;
    std::vector<Qor2::SmartPtr<Decoration>> m_Decorations;
    std::vector<Qor2::SmartPtr<Table>> m_Tables;
    std::vector<Qor2::SmartPtr<Appliance>> m_Appliances;
    // Counted, so a sprite removed during the sparkle is never touched freed.
    std::vector<Qor2::SmartPtr<B2Sprite>> m_BlingSprites;
    Qor2::SmartPtr<Counter> m_Counter;
    Qor2::SmartPtr<::Register> m_Register;
    Qor2::SmartPtr<Telephone> m_Telephone;
    Qor2::SmartPtr<Chocolates> m_Chocolates;
    Qor2::SmartPtr<Jukebox> m_Jukebox;
    int32_t m_BlingDuration = 0;
    int32_t m_BlingTick = 0;
    bool m_BlingSoundPending = false;
};

inline constexpr Qor2::InstanceHandle<ObjectManager> g_ObjectManager {};
