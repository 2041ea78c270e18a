#pragma once
#include "game/world/GridElement.h"

#include <cstdint>
#include <string>
#include <vector>

class Product;
class Table;

// The facing of a person; none gives no direction suffix.
enum B2PersonDirection : int32_t {
    DIRECTION_UP = 0,
    DIRECTION_DOWN = 1,
    DIRECTION_LEFT = 2,
    DIRECTION_RIGHT = 3,
    DIRECTION_NONE = 4,
};

// A walking person on the grid: the heroine, the cleaner, entertainers,
// scripted guests and customers. Its pictures are named from a base name,
// the animation, the facing and an optional appearance. The Q commands hand
// their work to the scheduler as tasks of this person, so they run in queue
// order. Away from its home cells, an idle person walks home after its
// return-home time.
class B2Person : public GridElement {
public:
    explicit B2Person(const std::string& baseName);
    // Frees any waiting-line place the person still holds.
    ~B2Person() override;

    void Update(int32_t elapsedMs) override;
    std::string CalcImageName(const std::string& name) override;
    using GridElement::SetPosition;
    // Stands on the cell; visible unless the cell is an entry or exit.
    void SetPosition(GridNode* node) override;
    // The cell the walk has reached, without moving the sprite.
    void SetCurrentNode(GridNode* node) { m_Node = node; }

    B2Person* AsPerson() override { return this; }
    B2Task* NewWalkToWork(GridNode* workNode) override;
    virtual bool IsWalking() const;
    bool IsSitting() const { return m_Table != nullptr; }
    bool IsFacingLeft() const { return m_Direction == DIRECTION_LEFT; }
    bool IsFacingRight() const { return m_Direction == DIRECTION_RIGHT; }
    bool IsFacingDown() const { return m_Direction == DIRECTION_DOWN; }
    bool IsFacingUp() const { return m_Direction == DIRECTION_UP; }

    // Walk commands; a missing cell or target queues nothing.
    void QWalkTo(ActorTarget* target);
    virtual void QWalkToNodeAfter(GridNode* node, int32_t delayMs);
    void QWalkToNodeTask(GridNode* node, bool stopWhenTasksWait);
    void QWalkToNode(GridNode* node);
    void QWalkToXYAfter(int32_t x, int32_t y, int32_t delayMs);
    void QWalkToXY(int32_t x, int32_t y);
    void QWalkToCounter();
    void QWalkToRegister();
    void QWalkToTelephone();
    void QWalkToLeftOf(const B2Person& other);
    void QWalkToRightOf(const B2Person& other);
    void QWorkOn(ActorTarget* target);
    // Serving or cleaning the table (nothing for no table), the register's
    // payments and the telephone, as this person's own work.
    void QWorkOnTable(Table* table);
    void QReceivePay();
    void QAnswerPhone();
    // Walks to the chair's cell, then sits down on it; a chair drawn at
    // random for QSit. A table without that chair (or any) queues nothing.
    void QSitAt(Table* table, int32_t chair);
    void QSit(Table* table);
    // Stands up from the table it sits at (cancelled when standing).
    void QStand();
    // Clicks the product on the person's behalf at once: the click queues
    // its work as a player's click does, behind what is queued already.
    void QWorkOnProduct(Product* product);
    // In turn: the setter of the same name.
    void QSetAppearance(const std::string& appearance);
    void QSetReturnHome(bool returnHome);
    void QSetPosition(GridNode* node);
    void QSetDirection(B2PersonDirection direction);
    void QSetWalkTimePerNode(int32_t ms);
    void QSetBaseName(const std::string& baseName);

    // Called by the people manager once the person is made: its walking
    // pictures are loaded before the first walk.
    virtual void OnCreate();
    virtual void OnPlace() { }
    virtual void OnTick(int32_t) { }
    // The image key of the seated legs.
    virtual std::string CalcLegsName();
    // A walk of this person ended.
    virtual void OnWalkFinished() { }
    // The person has just sat down at a table, or stood up from one.
    virtual void OnSit() { }
    virtual void OnStand() { }
    // The register collected this listed person's payment.
    virtual void OnPay() { }
    // Drops a selection made by clicking the person; false (nothing done)
    // when the person cannot be deselected now. Only entertainers have one.
    virtual bool Deselect() { return false; }
    // "_UP", "_DOWN", "_LEFT", "_RIGHT"; none for no direction.
    static const char* DirectionSuffix(B2PersonDirection direction);

    void OnTaskStart(B2Task* task) override;
    void OnTaskDone(B2Task* task) override;
    bool OnWorkStart(ActorTask* task) override;
    // The cell one row below the person's; null outside the grid.
    GridNode* GetWorkNode() override;

    const std::string& GetBaseName() const { return m_BaseName; }
    void SetBaseName(const std::string& baseName);
    const std::string& GetAppearance() const { return m_Appearance; }
    void SetAppearance(const std::string& appearance);
    int32_t GetWalkTimePerNode() const { return m_WalkTimePerNode; }
    void SetWalkTimePerNode(int32_t ms) { m_WalkTimePerNode = ms; }
    B2PersonDirection GetDirection() const { return m_Direction; }
    void SetDirection(B2PersonDirection direction) { m_Direction = direction; }
    int32_t GetReturnHomeTime() const { return m_ReturnHomeTime; }
    void SetReturnHomeTime(int32_t ms);
    bool IsReturnHome() const { return m_ReturnHome; }
    void SetReturnHome(bool returnHome);
    float GetButtX() const { return m_ButtOffsetX; }
    void SetButtX(float x);
    float GetButtY() const { return m_ButtOffsetY; }
    void SetButtY(float y);
    void AddHomeNode(GridNode* node);
    bool HasHomeNode() const { return !m_HomeNodes.empty(); }
    bool IsAtHomeNode(const GridNode* node) const;
    // One of the home cells drawn at random; null without any.
    GridNode* GetHomeNode() const;
    Table* GetTable() const { return m_Table; }
    int32_t GetChairIndex() const { return m_ChairIndex; }
    // Set by the table the person sits down at or stands up from.
    void SetSeat(Table* table, int32_t chair);

protected:
    // Shows the current animation again, so a new name shows at once.
    void ReplayAnimation();

private:
    void WalkHomeWhenIdle(int32_t elapsedMs);

    std::string m_BaseName;
    std::string m_Appearance;
    int32_t m_WalkTimePerNode;
    int32_t m_ReturnHomeTime = 0;
    int32_t m_ReturnHomeCountdown = 0;
    bool m_ReturnHome = true;
    B2PersonDirection m_Direction = DIRECTION_NONE;
    std::vector<GridNode*> m_HomeNodes;
    Table* m_Table = nullptr;
    float m_ButtOffsetX = 0.0f;
    float m_ButtOffsetY = 0.0f;
    int32_t m_ChairIndex = -1;
};
