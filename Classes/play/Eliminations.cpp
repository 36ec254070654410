#include "Classes/play/Eliminations.h"

#include "Classes/play/PlayScene.h"

#include <algorithm>

namespace kelvora {

void Eliminations::beginPass() {
    eliminateList.clear();
    fireProductList.clear();
    specialProductList.clear();
}

void Eliminations::addMatched(std::span<JewelsSprite* const> jewels) {
    eliminateList.insert(eliminateList.end(), jewels.begin(), jewels.end());
}

void Eliminations::endPass(int passTotal) {
    eliminateList = arrayRedundancyClear(eliminateList);
    specialProductList = arrayRedundancyClear(specialProductList);
    if (game.scoring.isFeverTime && game.input.isSwapPending)
        blastSwappedJewel(passTotal);
    weedFireProducts();
    letBurningSquareGo();

    eliminateListed();
    makeFireJewels();
    makeSpecialJewels();
    clearFoundMarks();

    if (passTotal != 0) {
        const bool isProductMade = !fireProductList.empty() || !specialProductList.empty();
        game.scoring.scorePass(passTotal, isProductMade);
        game.input.endMove();
        game.board.stopShining();
    }
    clearFallMarks();
}

void Eliminations::eliminate(JewelsSprite& jewel, bool defer) {
    if (defer)
        eliminateList.push_back(&jewel);
    else
        jewel.changeState(JewelsStateEliminate);
}

void Eliminations::collectItem(JewelsSprite& jewel) {
    if (jewel.getPropertyType() != game.rules.item)
        return;
    jewel.setPropertyType(PROPERTY_NONE);
    game.onItemCollected(game.board.cellOf(jewel));
}

void Eliminations::hideLeavingJewels() {
    for (JewelsSprite* jewel : eliminateList) {
        if (jewel->getState() == JewelsStateEliminate)
            jewel->setVisible(false);
    }
}

// In fever time the jewel that the player has moved goes off like a fire jewel. Its blast lists it
// again, so it leaves the list first, or its explosion would start twice.
void Eliminations::blastSwappedJewel(int passTotal) {
    const auto swapped = std::ranges::find_if(
        eliminateList, [this](auto& jewel) { return game.input.isSwapCell(ownCell(*jewel)); });
    if (swapped == eliminateList.end() || !game.blasts.canBlast(**swapped))
        return;
    const Ref<JewelsSprite> jewel = *swapped;
    eliminateList.erase(swapped);
    game.blasts.fireEliminate(*jewel, true, passTotal);
}

// A special jewel takes precedence over a fire jewel, and so does an item. A special jewel at the
// junction of a shape of them has no colour to burn in: it goes with the shape, for kept it would
// be carried to the next level's board and match there again.
void Eliminations::weedFireProducts() {
    fireProductList = arrayRedundancyClear(fireProductList);
    std::erase_if(fireProductList, [this](const Ref<JewelsSprite>& jewel) {
        return std::ranges::count(specialProductList, jewel) > 0 ||
               jewel->getPropertyType() == game.rules.item || jewel->getType() == jewels_special;
    });
}

// In a square of one colour every jewel is the junction of a shape, so all nine would go off and
// come back as fire jewels for ever.
void Eliminations::letBurningSquareGo() {
    constexpr int JEWELS_OF_SQUARE = 9;
    const auto isBurning = [](auto& jewel) { return jewel->getHasTurnToFireJew(); };
    if (std::ranges::count_if(fireProductList, isBurning) >= JEWELS_OF_SQUARE)
        std::erase_if(fireProductList, isBurning);
}

void Eliminations::eliminateListed() {
    for (JewelsSprite* jewel : eliminateList) {
        jewel->changeState(JewelsStateEliminate);
        collectItem(*jewel);
    }
}

void Eliminations::makeFireJewels() {
    for (JewelsSprite* jewel : fireProductList) {
        jewel->setScale(0);
        jewel->setHasTurnToFireJew(true);
        jewel->changeState(JewelsStateAppear);
    }
    if (!fireProductList.empty())
        playIfSoundsOn(&Sound::playSoundFireGenerate);
}

void Eliminations::makeSpecialJewels() {
    for (const JewelsSprite* jewel : specialProductList)
        game.board.replace(ownCell(*jewel), jewels_special);
    if (!specialProductList.empty())
        playIfSoundsOn(&Sound::playSoundSpecialGenerate);
}

void Eliminations::clearFoundMarks() {
    for (JewelsSprite* jewel : game.board.getAllJewels()) {
        jewel->setIsAlreadyAdd(false);
        jewel->setIsFiveFound_Row(false);
        jewel->setIsFiveFound_Col(false);
        jewel->setIsFourFound_Row(false);
        jewel->setIsFourFound_Col(false);
    }
}

// Jewels that are still falling keep the mark, so the runs that they complete count as cascades.
void Eliminations::clearFallMarks() {
    for (JewelsSprite* jewel : game.board.getAllJewels()) {
        if (jewel->getState() == JewelsStateIdle)
            jewel->setIsFallJewels(false);
    }
}

} // namespace kelvora
