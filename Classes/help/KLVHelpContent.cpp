/*
 * Runs the demonstration as a small state machine that update advances tick by tick.
 * initHelpContent deals the page and resets the cycle to waiting; showHelp makes the move and goes
 * to swapping or reshuffleDue. From there detectJewels or followUpMove leads to done, on the
 * freeze page by way of freezing, and fadeAndRestart comes back to initHelpContent. CheckAllOk
 * reads page, so the steps that wait for it may run only with a dealt board.
 */
#include "Classes/help/KLVHelpContent.h"

#include "Classes/core/Services.h"

namespace kelvora {
namespace {

constexpr int Z_MARKER = 1;
constexpr float FADE_DELAY_SECONDS = 1;
/// Where in its column a run leaves its fire or special jewel.
constexpr int PRODUCT_ROW = 2;

// The watch's page shows a Time Rush clock that stands at 36 seconds.
constexpr HelpCell WATCH_CELL{1, 0};
constexpr float CLOCK_SECONDS = 60;
constexpr float CLOCK_START_SECONDS = 36;
/// The move waits until the bar has been seen to drain.
constexpr float MOVE_BELOW_PROPORTION = 0.58f;
constexpr float FREEZE_SECONDS = 2;

constexpr Point WORKER_POSITION{295, 415};
constexpr int WORKER_FRAMES = 5;

/// Spares one jewel of a run, to be made into something better.
JewelsSprite& takeProduct(HelpBoard::Jewels& run) {
    // The run must hold at least three jewels; the pages that come here have four and five.
    // Erasing drops only the run's own reference: the board still holds the jewel, which keeps the
    // returned reference valid.
    JewelsSprite& product = *run[PRODUCT_ROW];
    run.erase(run.begin() + PRODUCT_ROW);
    return product;
}

void growAnew(JewelsSprite& jewel, void (Sound::*fanfare)()) {
    jewel.setScale(0);
    jewel.changeState(JewelsStateAppear);
    playIfSoundsOn(fanfare);
}

void makeFireJewel(JewelsSprite& jewel) {
    jewel.setHasTurnToFireJew(true);
    growAnew(jewel, &Sound::playSoundFireGenerate);
}

void makeSpecialJewel(JewelsSprite& jewel) {
    // A change of type clears the jewel's cell.
    const JewelsSaveString before = jewel.toSaved();
    jewel.setType(jewels_special);
    jewel.setCell(before.row, before.col);
    growAnew(jewel, &Sound::playSoundSpecialGenerate);
}

} // namespace

KLVHelpContent::KLVHelpContent() : SceneFileBindings("KLVHelpContent") {
    bindMembers({
        {"gemAnimateNode", gemAnimateNode, 97},
        {"barFreezing", barFreezing, 98},
        {"particleNode", particleNode, 99},
        {"spriteMinerHelp", spriteMinerHelp, 100},
    });
}

void KLVHelpContent::onNodeLoaded() {
    loadSheet("playpage_plist", "playpage_texture");
    loadSheet("particle_page_items_plist", "particle_page_items_texture");
    SpriteFrameCache::shared().addSheet("helpPageItems2.plist", "helpPageItems2.pvr.ccz");
    // The batches and the marker must exist before initHelpContent, which dereferences them.
    addBatches();
    initHelpContent();
    addWorker();
}

void KLVHelpContent::addBatches() {
    jewelBatch = make<SpriteBatch>();
    gemAnimateNode->addChild(jewelBatch);
    particleBatch = make<ParticleBatch>();
    particleNode->addChild(particleBatch);

    tapMarker = spriteFor("play_item_note_click");
    tapMarker->setVisible(false);
    jewelBatch->addChild(tapMarker, Z_MARKER);
}

void KLVHelpContent::addWorker() {
    std::vector<SpriteFrame*> frames;
    for (int number = 1; number <= WORKER_FRAMES; ++number) {
        frames.push_back(
            SpriteFrameCache::shared().getFrame(fillPattern("help_flash_worker%d.png", number)));
    }
    auto* worker = make<Sprite>();
    worker->setFrame(frames.front());
    worker->setPosition(WORKER_POSITION);
    worker->runAction(actions::repeatForever(
        actions::sequence({actions::animate(frames, 0.3f, actions::Afterwards::restoreFrame),
                           actions::delay(1.5f)})));
    spriteMinerHelp->addChild(worker);
}

void KLVHelpContent::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void KLVHelpContent::onExit() {
    Layer::onExit();
    unscheduleUpdate();
}

// Building a page

void KLVHelpContent::setHelpIndex(int index) {
    if (index == helpIndex)
        return;
    helpIndex = index;
    initHelpContent();
}

void KLVHelpContent::initHelpContent() {
    cycle = {};
    board.clear();
    if (timeBar)
        std::exchange(timeBar, nullptr)->removeFromParent();

    page = findHelpPage(helpIndex);
    if (page)
        board.deal(*page, *jewelBatch, *particleBatch);
    // The board is empty for a page without a script as well as for a missing picture. Past this
    // line page is not null.
    if (board.isEmpty())
        return;

    if (page->lesson == HelpLesson::freeze) {
        board.at(WATCH_CELL)->setPropertyType(PROPERTY_WATCH);
        addTimeBar();
    }
    tapMarker->setPosition(board.at(page->touched)->getPosition());
    tapMarker->setVisible(true);
    placeOnPage();
}

void KLVHelpContent::addTimeBar() {
    timeBar = BarSprite::create();
    timeBar->setPosition(itemPosition("pos_help_content_bar"));
    timeBar->setScaleX(0.3f);
    barFreezing->setScaleX(1.5f);
    barFreezing->addChild(timeBar);
    // The page slides in before its first step, and should not do so with a full bar.
    stepBar(0);
}

void KLVHelpContent::placeOnPage() {
    const Point corner{pageLeft(), 0};
    gemAnimateNode->setPosition(corner + itemPosition(page->positionKey));
    // The stars are placed by a jewel's own position, so both nodes need the same origin.
    particleNode->setPosition(gemAnimateNode->getPosition());
    barFreezing->setPosition(corner);
}

float KLVHelpContent::pageLeft() const {
    return winSize().width * static_cast<float>(helpIndex);
}

// Playing it

void KLVHelpContent::update(float dt) {
    // The scene scrolls to minus the width times the page, the same product as pageLeft, so the
    // exact comparison holds once the scroll has ended. At a width of 640, page 2 plays at x =
    // -1280.
    if (getPosition().x != -pageLeft()) {
        beginMove = true;
        return;
    }
    if (stepTimer.run(dt))
        beginMove = false;
    if (board.isEmpty())
        return;

    followUpMove();
    if (timeBar)
        stepBar(dt);
    // During a swap the board is held back, so that detectJewels judges the run before anything
    // can fall.
    if (!beginMove && cycle.phase != Phase::swapping)
        board.controlJewels();

    // In the second condition the timer stands before isMoveDue, so that it gets its poll even
    // when no move is due.
    if (cycle.phase == Phase::done)
        fadeAndRestart(dt);
    else if (stepTimer.run(dt) && isMoveDue())
        showHelp();
}

void KLVHelpContent::followUpMove() {
    if (cycle.phase == Phase::swapping && CheckAllOk()) {
        detectJewels();
    } else if (cycle.phase == Phase::reshuffleDue && CheckAllOk()) {
        board.noMoveJewels();
        cycle.phase = Phase::done;
    }
}

void KLVHelpContent::stepBar(float dt) {
    // drainTime stands still while the freeze shows, so the bar goes on from where it stopped. The
    // first step after the change to BAR_BING_FADE takes the other branch, which ends the freezing
    // phase.
    if (timeBar->getState() == BAR_BING_SHOW) {
        cycle.freezeTime += dt;
        if (cycle.freezeTime >= FREEZE_SECONDS)
            timeBar->changeState(BAR_BING_FADE);
    } else {
        cycle.drainTime += dt;
        timeBar->setProportion((CLOCK_START_SECONDS - cycle.drainTime) / CLOCK_SECONDS);
        if (cycle.phase == Phase::freezing)
            cycle.phase = Phase::done;
    }
    timeBar->update(dt);
}

bool KLVHelpContent::isMoveDue() const {
    const bool barIsReady = !timeBar || timeBar->getProportion() < MOVE_BELOW_PROPORTION;
    return cycle.phase == Phase::waiting && !beginMove && barIsReady && CheckAllOk();
}

void KLVHelpContent::fadeAndRestart(float dt) {
    if (!CheckAllOk())
        return;
    // The delay grows only while the board is settled. Once it is over, each such tick fades one
    // step, until a fresh deal resets the count.
    cycle.fadeDelay += dt;
    if (cycle.fadeDelay >= FADE_DELAY_SECONDS)
        board.changeDisappear();
    if (board.checkAllReady())
        initHelpContent();
}

// The move and its consequence

void KLVHelpContent::showHelp() {
    tapMarker->setVisible(false);
    if (page->lesson == HelpLesson::reshuffle) {
        board.at(page->touched)->changeState(JewelsStateEliminate);
        cycle.phase = Phase::reshuffleDue;
    } else {
        board.trade(page->touched, page->partner, JewelsStateExchange);
        cycle.phase = Phase::swapping;
    }
}

void KLVHelpContent::detectJewels() {
    HelpBoard::Jewels matched = board.column(page->runColumn, page->runLength);
    if (!HelpBoard::checkJewelsIsSameType(matched)) {
        cycle.phase = Phase::waiting;
        return;
    }

    // The usual outcome. Only the freeze replaces it, since stepBar has to end that phase.
    cycle.phase = Phase::done;
    switch (page->lesson) {
    case HelpLesson::fireJewel:
        makeFireJewel(takeProduct(matched));
        break;
    case HelpLesson::specialJewel:
        makeSpecialJewel(takeProduct(matched));
        break;
    case HelpLesson::freeze:
        timeBar->changeState(BAR_BING_SHOW);
        cycle.phase = Phase::freezing;
        break;
    case HelpLesson::fever:
        // After the trade the touched cell holds the jewel that completed the run, and the stars
        // start there.
        matched = fireEliminate(*board.at(page->touched));
        break;
    case HelpLesson::match:
    case HelpLesson::reshuffle:
        break;
    }
    for (JewelsSprite* jewel : matched)
        jewel->changeState(JewelsStateEliminate);
}

/// Bursts the stars at a jewel, and answers the jewels that explode with it: all of them.
HelpBoard::Jewels KLVHelpContent::fireEliminate(const JewelsSprite& source) {
    feverStars.addFeverTimeParticle(*particleBatch, source.getPosition());
    for (JewelsSprite* jewel : board.getJewels())
        jewel->setEffect(true);
    return board.getJewels();
}

} // namespace kelvora
