/*
 * Steps one piece of the board through its states: appearing, resting, selected, falling,
 * swapping, shifting, flashing and being eliminated. update() calls the handler of the present
 * state; those that travel start their move once, wait until the action is over, then settle the
 * piece's cell and return to idle. The idle step puts the piece on its cell and at full size, so
 * that cell must be right before the next update. Flames, badge, flash and glow are children held
 * in the life record, whereas the explosion lives in the batch.
 */
#include "Classes/pieces/JewelsSprite.h"

#include "Classes/core/Services.h"
#include "Classes/pieces/FireSprite.h"
#include "Classes/pieces/JewelArt.h"
#include "Classes/pieces/MaskSprite.h"
#include "Classes/pieces/PropertySprite.h"

namespace kelvora {
namespace {

constexpr float GROW_STEP = 0.5f;
constexpr float SHRINK_STEP = 0.15f;

// A fall overshoots its cell and rebounds a little; the first idle step lifts it the rest.
constexpr float FALL_SECONDS = 0.3f;
constexpr float FALL_EASING = 2;
constexpr Point FALL_OVERSHOOT{0, -3};
constexpr float REBOUND_SECONDS = 0.02f;
constexpr Point REBOUND{0, 1};

constexpr float SWAP_SECONDS = 0.15f;
constexpr float REFUSAL_PAUSE_SECONDS = 0.1f;
constexpr int Z_PASSING_IN_FRONT = 3;
constexpr int Z_PASSING_BEHIND = 2;

constexpr float BOB_SECONDS = 0.7f;
constexpr Point BOB{0, 2};

constexpr float SHIFT_SECONDS = 0.8f;
constexpr float SHIFT_PAUSE_SECONDS = 0.5f;
constexpr float NO_COLUMN = -1;

constexpr std::string_view GLOW_KEY = "play_fire_guang";
constexpr int SPECIAL_FRAMES = 30;
constexpr int Z_GLOW = 1;
/// The badge's place, as a share of the piece's size.
constexpr float BADGE_CORNER = 0.75f;

Action* loop(std::string_view key, int frames, float secondsPerFrame) {
    return actions::repeatForever(actions::animate(numberedFrames(key, 1, frames), secondsPerFrame,
                                                   actions::Afterwards::restoreFrame));
}

// A move that was stopped counts too, or its state would never end.
bool isOver(const Action* move) {
    return move && !move->isRunning();
}

template <class Overlay>
void drop(Overlay*& overlay) {
    if (overlay)
        std::exchange(overlay, nullptr)->removeFromParent();
}

SpriteFrame* randomShard(jewels_type type) {
    const int variant = Config::getRandomNumber(2, 5);
    return SpriteFrameCache::shared().getFrame(numberedFrameName(artOf(type).explosion, variant));
}

ParticleSettings explosionOf(int shards, float shardHeight) {
    const float scale = JEWELS_GLOBAL_SCALE;
    return {.totalParticles = shards,
            .duration = 0.1f,
            .emissionRate = shards * 50.0f,
            .gravity = {0, -500 * scale},
            .speed = {200 * scale, 100 * scale},
            .angle = {90, 90},
            .positionVariance = {10, 10},
            .life = {1, 0.25f},
            .startSize = {shardHeight / 2, shardHeight / 5},
            .endSize = {0, shardHeight / 5}};
}

} // namespace

JewelsSprite* JewelsSprite::create(jewels_type type, ParticleBatch* batch) {
    auto* jewel = make<JewelsSprite>();
    return jewel->initWithJewelsType(type, batch) ? jewel : nullptr;
}

JewelsSprite* JewelsSprite::create(const JewelsSaveString& saved, ParticleBatch* batch) {
    JewelsSprite* jewel = create(saved.type, batch);
    if (!jewel)
        return nullptr;
    jewel->setCell(saved.row, saved.col);
    jewel->setHasTurnToFireJew(saved.fire);
    jewel->setPropertyType(saved.item);
    return jewel;
}

JewelsSprite* JewelsSprite::create(std::string_view text, ParticleBatch* batch) {
    const std::optional<JewelsSaveString> saved = JewelsSaveString::parse(text);
    return saved ? create(*saved, batch) : nullptr;
}

JewelsSprite::~JewelsSprite() {
    // The batch outlives its pieces, and would gather the explosions of all that have gone.
    if (explosion)
        explosion->removeFromParent();
}

bool JewelsSprite::initWithJewelsType(jewels_type firstType, ParticleBatch* batch) {
    type = firstType;
    particleBatch = batch;
    if (!changeTexture())
        return false;
    if (batch)
        initParticleSytem();
    return true;
}

// Saves the cell that the piece holds, not the one it is heading for: a piece in mid-fall is
// stored where it started.
JewelsSaveString JewelsSprite::toSaved() const {
    return {static_cast<int>(life.row), static_cast<int>(life.col), type, life.onFire, life.item};
}

// Cells

void JewelsSprite::setCell(int row, int col) {
    life.row = static_cast<float>(row);
    life.col = static_cast<float>(col);
}

void JewelsSprite::setEndCell(int row, int col) {
    life.endRow = static_cast<float>(row);
    life.endCol = static_cast<float>(col);
}

Point JewelsSprite::cellPosition() const {
    return cellCentre(life.row, life.col);
}

Point JewelsSprite::endPosition() const {
    return cellCentre(life.endRow, life.endCol);
}

// Looks

void JewelsSprite::setType(jewels_type newType) {
    // A new type wipes the whole life record, cell, state and item included, so the caller has to
    // set them again. The wipe comes first because changeTexture() writes the new glow and the
    // animating flag into that record.
    if (newType != type) {
        resetVariable();
        type = newType;
        changeTexture();
    } else if (!isColour(type) && !life.animating) {
        // Setting the same type restarts a loop that beginElimination() has stopped.
        changeTexture();
    }
}

void JewelsSprite::resetVariable() {
    stopAllActions();
    // The overlays have to go before the record is emptied; afterwards nothing in it would lead to
    // them, yet they would still hang on the piece.
    drop(life.fire);
    drop(life.badge);
    drop(life.flash);
    drop(life.glow);
    life = {};
}

bool JewelsSprite::changeTexture() {
    if (!isPiece(type))
        return false;
    const std::string_view key = artOf(type).picture;
    if (isColour(type))
        return showFrame(resourceName(key));
    if (!showFrame(numberedFrameName(key, 1)))
        return false;
    runAnimateSpecialRearrangement();
    return true;
}

void JewelsSprite::runAnimateSpecialRearrangement() {
    life.animating = true;
    if (type == jewels_rearrangement) {
        runAction(loop(artOf(type).picture, 2, 0.5f));
        return;
    }
    runAction(loop(artOf(type).picture, SPECIAL_FRAMES, 0.02f));
    life.glow = Sprite::fromFrame(numberedFrameName(GLOW_KEY, 1));
    addOverlay(life.glow, Z_GLOW);
    life.glow->runAction(loop(GLOW_KEY, SPECIAL_FRAMES, 0.3f));
}

void JewelsSprite::setHasTurnToFireJew(bool on) {
    life.onFire = on;
    if (!on) {
        drop(life.fire);
        return;
    }
    if (!life.fire) {
        life.fire = make<FireSprite>(type);
        addOverlay(life.fire);
    }
    life.fire->startFireAction();
}

void JewelsSprite::addOverlay(Node* overlay, int z) {
    overlay->setPosition(getContentSize().centre());
    addChild(overlay, z);
}

// States

bool JewelsSprite::isAtRest() const {
    return life.state == JewelsStateIdle || life.state == JewelsStateSelected;
}

void JewelsSprite::changeState(JewelsState next) {
    // Leaving the selected state does not count as a change of the board, nor does setting the
    // state that already holds.
    if (life.state != JewelsStateSelected && next != life.state)
        states().setJewelsHasChanged(true);
    setState(next);

    if (next == JewelsStateEliminate)
        beginElimination();
    if (next == JewelsStateMask)
        life.flashBegun = false;
    if (next == JewelsStateMask || next == JewelsStateAppear)
        setPosition(cellPosition());

    // Each change clears the way for a new swap and ends the bob, which would otherwise repeat for
    // ever and pull at the piece.
    life.exchanging = false;
    stopAction(std::exchange(life.bobMove, nullptr));
}

void JewelsSprite::beginElimination() {
    if (life.effect)
        startParticle();
    if (life.glow) {
        drop(life.glow);
        life.animating = false;
        // This stops the picture's loop too, hence the cleared flag, by which setType() knows to
        // start it again.
        stopAllActions();
    }
}

void JewelsSprite::update(float dt) {
    stepState(dt);
    stepBadge(dt);
    if (life.flash)
        life.flash->update(dt);
}

void JewelsSprite::stepState(float dt) {
    switch (life.state) {
    case JewelsStateAppear:
        return grow(dt);
    case JewelsStateIdle:
        return rest(dt);
    case JewelsStateEliminate:
        return shrink();
    case JewelsStateFall:
        fallGem();
        if (isOver(life.fallMove))
            fallGemFinished();
        return;
    case JewelsStateExchange:
        exchangePosition();
        if (isOver(life.exchangeMove))
            exchangeFinished();
        return;
    case JewelsStateSelected:
        return floatGem();
    case JewelsStateMask:
        return shine();
    case JewelsStateShift:
        return leftRightMove();
    }
}

void JewelsSprite::grow(float dt) {
    if (!appearTimer.run(dt))
        return;
    // Growth goes in halves at each firing of the timer: from 0 to 0.5, then 1, and the firing
    // after that ends the state.
    if (getScale() < 1) {
        setScale(getScale() + GROW_STEP);
        return;
    }
    setScale(1);
    changeState(JewelsStateIdle);
}

// This runs at each idle step, so a position or scale set from outside lasts only until the next
// update; to move a piece, change its cell or its state.
void JewelsSprite::rest(float dt) {
    if (life.effect && effectTimer.run(dt))
        life.effect = false;
    drop(life.flash);
    life.flashBegun = false;
    life.backToFirst = false;
    setScale(1);
    setPosition(cellPosition());
}

void JewelsSprite::shrink() {
    if (type != jewels_rearrangement) {
        // From full size, six steps of 0.15 leave 0.1 and the seventh is held at 0.
        setScale(std::max(getScale() - SHRINK_STEP, 0.0f));
        if (getScale() > 0)
            return;
    }
    // Hiding is what keeps the piece off the screen: the next idle step sets its scale back to 1.
    setVisible(false);
    setHasTurnToFireJew(false);
    changeState(JewelsStateIdle);
}

void JewelsSprite::fallGem() {
    if (std::exchange(life.fallStarted, true))
        return;
    // For a cell centred at height 100 the piece drops to 97 and rebounds to 98; rest() then sets
    // it to 100.
    const Point bottom = endPosition() + FALL_OVERSHOOT;
    life.fallMove = runAction(
        actions::sequence({actions::easeIn(actions::moveTo(FALL_SECONDS, bottom), FALL_EASING),
                           actions::moveTo(REBOUND_SECONDS, bottom + REBOUND)}));
}

void JewelsSprite::fallGemFinished() {
    playIfSoundsOn(&Sound::playSoundJewelsDown);
    changeState(JewelsStateIdle);
    // Without the end cell taken over here, rest() would put the piece back where the fall began.
    life.row = life.endRow;
    life.col = life.endCol;
    setScale(1);
}

void JewelsSprite::exchangePosition() {
    if (life.exchanging || (life.row == life.endRow && life.col == life.endCol))
        return;
    life.exchanging = true;
    // An accepted swap takes 0.15 seconds one way; a refused one takes 0.5 with its way back and
    // both pauses.
    if (!life.backToFirst) {
        life.exchangeMove = runAction(actions::moveTo(SWAP_SECONDS, endPosition()));
        return;
    }
    if (moveLayer != MOVE_LAYER_NONE) {
        savedZOrder = getZOrder();
        setZOrder(moveLayer == MOVE_LAYER_MOVED ? Z_PASSING_IN_FRONT : Z_PASSING_BEHIND);
    }
    life.exchangeMove = runAction(refusedSwap());
}

Action* JewelsSprite::refusedSwap() {
    // Both targets are worked out now, while the piece still holds its first cell, so the last
    // move leads back there.
    return actions::sequence({
        actions::moveTo(SWAP_SECONDS, endPosition()),
        actions::delay(REFUSAL_PAUSE_SECONDS),
        actions::call([this] { swapZorder(); }),
        actions::moveTo(SWAP_SECONDS, cellPosition()),
        actions::delay(REFUSAL_PAUSE_SECONDS),
    });
}

// On the way back it is the partner that passes in front.
void JewelsSprite::swapZorder() {
    if (moveLayer != MOVE_LAYER_NONE)
        setZOrder(moveLayer == MOVE_LAYER_MOVED ? Z_PASSING_BEHIND : Z_PASSING_IN_FRONT);
}

void JewelsSprite::exchangeFinished() {
    changeState(JewelsStateIdle);
    setZOrder(savedZOrder);
    // changeState() leaves backToFirst alone, so it can still be read here; rest() clears it on
    // the next step. A refused piece takes its own cell as end cell, which leaves
    // exchangePosition() nothing to start.
    if (life.backToFirst) {
        life.endRow = life.row;
        life.endCol = life.col;
        return;
    }
    life.row = life.endRow;
    life.col = life.endCol;
    setPosition(cellPosition());
}

void JewelsSprite::floatGem() {
    if (life.bobMove)
        return;
    // Both ends are reckoned from the cell, not from the present position, so the bob does not
    // drift: after a first leg of 2 points it swings over 4.
    life.bobMove = runAction(actions::repeatForever(
        actions::sequence({actions::moveTo(BOB_SECONDS, cellPosition() - BOB),
                           actions::moveTo(BOB_SECONDS, cellPosition() + BOB)})));
}

void JewelsSprite::shine() {
    // The first step shows the flash; later ones wait until it has become invisible, which is the
    // sign that it is done.
    if (!std::exchange(life.flashBegun, true)) {
        if (!life.flash) {
            life.flash = make<MaskSprite>(type);
            addOverlay(life.flash);
        }
        life.flash->setVisible(true);
    } else if (!life.flash || !life.flash->isVisible()) {
        drop(life.flash);
        changeState(JewelsStateIdle);
    }
}

void JewelsSprite::leftRightMove() {
    // Only the column is taken over at the end, though endPosition() reads the end row too, so the
    // end row must be the piece's own.
    if (!life.shiftMove && life.endCol != NO_COLUMN && life.endCol != life.col) {
        life.shiftMove = runAction(actions::sequence(
            {actions::moveTo(SHIFT_SECONDS, endPosition()), actions::delay(SHIFT_PAUSE_SECONDS)}));
    }
    if (isOver(life.shiftMove)) {
        life.shiftMove = nullptr;
        life.col = life.endCol;
        changeState(JewelsStateIdle);
    }
}

// An item is used up once its badge reports getIsShow(), and the badge goes in the same step.
// Otherwise the badge is made in the first step that finds an item, so a change of item shows at
// the next update.
void JewelsSprite::stepBadge(float dt) {
    if (life.badge && life.badge->getIsShow())
        life.item = PROPERTY_NONE;
    if (life.item == PROPERTY_NONE) {
        drop(life.badge);
        return;
    }
    if (!life.badge) {
        const Size corner = getContentSize() * BADGE_CORNER;
        life.badge = make<PropertySprite>(life.item);
        life.badge->setPosition({corner.width, corner.height});
        life.badge->setIsFirstShow(true);
        addChild(life.badge);
    }
    life.badge->update(dt);
}

// Explosion

void JewelsSprite::initParticleSytem() {
    SpriteFrame* shard = randomShard(type);
    const int shards = Config::getRandomNumber(3, 7);
    explosion = makeRef<ParticleSystem>(shard, explosionOf(shards, shard ? shard->size.height : 0));
    if (particleBatch)
        particleBatch->addChild(explosion);
}

void JewelsSprite::startParticle() {
    if (!explosion)
        initParticleSytem();
    // The explosion is no child of the piece, so the piece's position is copied at the start of
    // each burst; the batch has to share the coordinates of the piece's parent.
    explosion->setPosition(getPosition());
    explosion->restart();
}

void JewelsSprite::stopParticle() {
    if (explosion)
        explosion->stop();
}

// setType() does not touch the explosion, so without this call the shards keep the old type's
// picture.
void JewelsSprite::changeParticleTexture() {
    if (explosion)
        explosion->setFrame(randomShard(type));
    else
        initParticleSytem();
}

} // namespace kelvora
