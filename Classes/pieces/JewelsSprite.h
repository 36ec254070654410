#pragma once

#include "Classes/core/TimeContrl.h"
#include "Classes/pieces/JewelsSaveString.h"
#include "Classes/pieces/SteppedSprite.h"
#include "engine/scene/ParticleSystem.h"

namespace kelvora {

class FireSprite;
class MaskSprite;
class PropertySprite;

/// Every state but Idle and Selected ends by itself, in Idle.
enum JewelsState : int {
    JewelsStateAppear,    ///< grows to full size in its cell
    JewelsStateIdle,      ///< is put back into its cell on every step
    JewelsStateEliminate, ///< shrinks away; a hidden idle piece is a gap in the board
    JewelsStateFall,      ///< drops to the end cell
    JewelsStateExchange,  ///< slides to the end cell, or there and back
    JewelsStateSelected,  ///< bobs
    JewelsStateMask,      ///< flashes once
    JewelsStateShift,     ///< slides to the end column, and waits a moment
};

/// A piece of a board. It knows no rules: its owner sets a destination, enters a state and polls.
class JewelsSprite : public SteppedSprite {
public:
    /// The sides of a swap, for setMoveLayer.
    static constexpr int MOVE_LAYER_NONE = 0;
    static constexpr int MOVE_LAYER_MOVED = 1;
    static constexpr int MOVE_LAYER_PARTNER = 2;

    /// Null for a type without a picture. Without a batch the piece shows no explosion.
    static JewelsSprite* create(jewels_type type, ParticleBatch* batch);
    static JewelsSprite* create(const JewelsSaveString& saved, ParticleBatch* batch);
    /// Null for a text that JewelsSaveString::parse refuses.
    static JewelsSprite* create(std::string_view text, ParticleBatch* batch);

    ~JewelsSprite() override;

    JewelsSaveString toSaved() const;
    std::string toString() const { return toSaved().toString(); }

    JewelsState getState() const { return life.state; }
    /// Enters the state, and tells the game state that the jewels have changed.
    void changeState(JewelsState next);
    /// Only stores the state.
    void setState(JewelsState next) { life.state = next; }
    /// Idle or selected.
    bool isAtRest() const;

    jewels_type getType() const { return type; }
    /// Another type makes a new piece of this one: cell, state, fire, item and marks are cleared.
    /// The same type only starts an animation again that an elimination has stopped.
    void setType(jewels_type newType);

    bool getHasTurnToFireJew() const { return life.onFire; }
    void setHasTurnToFireJew(bool on);
    PROPERTY_TYPE getPropertyType() const { return life.item; }
    /// The badge appears on the next step; the item is lost when the badge's time is over.
    void setPropertyType(PROPERTY_TYPE item) { life.item = item; }

    float getRow() const { return life.row; }
    void setRow(float row) { life.row = row; }
    float getCol() const { return life.col; }
    void setCol(float col) { life.col = col; }
    void setCell(int row, int col);

    // The destination of the next fall, exchange or shift.
    float getEndRow() const { return life.endRow; }
    void setEndRow(float row) { life.endRow = row; }
    float getEndCol() const { return life.endCol; }
    void setEndCol(float col) { life.endCol = col; }
    void setEndCell(int row, int col);

    /// Set when a fall starts. Until the owner clears it, a further fall jumps to its end cell.
    bool getIsFallJewels() const { return life.fallStarted; }
    void setIsFallJewels(bool started) { life.fallStarted = started; }
    /// Whether the next exchange is refused, and so goes there and back.
    bool getBackToFirst() const { return life.backToFirst; }
    void setBackToFirst(bool refused) { life.backToFirst = refused; }
    /// Decides which piece of a refused swap passes in front.
    int getMoveLayer() const { return moveLayer; }
    void setMoveLayer(int layer) { moveLayer = layer; }
    /// Whether the next elimination explodes. It wears off after a second at rest.
    bool getEffect() const { return life.effect; }
    void setEffect(bool explode) { life.effect = explode; }
    ParticleBatch* getParticleBatchNode() const { return particleBatch; }
    void setParticleBatchNode(ParticleBatch* batch) { particleBatch = batch; }
    /// Gives the explosion the shards of the present type; a change of type alone keeps the old.
    void changeParticleTexture();
    /// Ends the explosion's emission. The shards in flight live on.
    void stopParticle();

    // The owner's marks, for match detection. The piece only clears them with a change of type.
    bool getIsAlreadyAdd() const { return life.alreadyAdded; }
    void setIsAlreadyAdd(bool mark) { life.alreadyAdded = mark; }
    bool getIsFiveFound_Row() const { return life.fiveInRow; }
    void setIsFiveFound_Row(bool mark) { life.fiveInRow = mark; }
    bool getIsFiveFound_Col() const { return life.fiveInCol; }
    void setIsFiveFound_Col(bool mark) { life.fiveInCol = mark; }
    bool getIsFourFound_Row() const { return life.fourInRow; }
    void setIsFourFound_Row(bool mark) { life.fourInRow = mark; }
    bool getIsFourFound_Col() const { return life.fourInCol; }
    void setIsFourFound_Col(bool mark) { life.fourInCol = mark; }
    bool getIsSpecialDec() const { return life.inShape; }
    void setIsSpecialDec(bool mark) { life.inShape = mark; }

    void update(float dt) override;

private:
    /// Everything that starts afresh when the piece changes its type.
    struct Life {
        JewelsState state = JewelsStateAppear;
        float row = 0;
        float col = 0;
        float endRow = 0;
        float endCol = 0;
        PROPERTY_TYPE item = PROPERTY_NONE;
        bool onFire = false;
        bool effect = false;
        bool backToFirst = false;

        bool fallStarted = false;
        bool exchanging = false;
        bool flashBegun = false;
        bool animating = false;
        Ref<Action> exchangeMove;
        Ref<Action> fallMove;
        Ref<Action> bobMove;
        Ref<Action> shiftMove;

        // Children of the piece, or null.
        FireSprite* fire = nullptr;
        PropertySprite* badge = nullptr;
        MaskSprite* flash = nullptr;
        Sprite* glow = nullptr;

        bool alreadyAdded = false;
        bool fiveInRow = false;
        bool fiveInCol = false;
        bool fourInRow = false;
        bool fourInCol = false;
        bool inShape = false;
    };

    bool initWithJewelsType(jewels_type firstType, ParticleBatch* batch);
    void resetVariable();
    bool changeTexture();
    void runAnimateSpecialRearrangement();
    void addOverlay(Node* overlay, int z = 0);

    void beginElimination();
    void stepState(float dt);
    void grow(float dt);
    void rest(float dt);
    void shrink();
    void fallGem();
    void fallGemFinished();
    void exchangePosition();
    Action* refusedSwap();
    void swapZorder();
    void exchangeFinished();
    void floatGem();
    void shine();
    void leftRightMove();
    void stepBadge(float dt);

    void initParticleSytem();
    void startParticle();

    Point cellPosition() const;
    Point endPosition() const;

    Life life;
    jewels_type type = jewels_blue;
    int moveLayer = MOVE_LAYER_NONE;
    int savedZOrder = 0;
    TimeContrl appearTimer{0.035f};
    TimeContrl effectTimer{1.0f};
    ParticleBatch* particleBatch = nullptr;
    Ref<ParticleSystem> explosion;
};

} // namespace kelvora
