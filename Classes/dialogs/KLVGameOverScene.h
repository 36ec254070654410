#pragma once

#include "Classes/core/SceneFileBindings.h"
#include "Classes/core/ScoreEntry.h"
#include "Classes/dialogs/KeyboardNotificationLayer.h"
#include "engine/app/Notifications.h"
#include "engine/scene/TextField.h"

namespace kelvora {

/// The panel that closes a game, and the root of "gameoverScene.scnb". Each of its three ways out
/// enters the score under the typed name and replaces the running scene; only the first counts.
/// Going to the background enters the score too. Where the entry was made before, as the game makes
/// it when its end is decided, the layer only renames it.
class KLVGameOverScene : public KeyboardNotificationLayer,
                         public SceneFileBindings,
                         public TextFieldDelegate {
public:
    KLVGameOverScene();

    void btnRestartPressed(Object* sender);
    void btnSubmitPressed(Object* sender);
    void btnMenuPressed(Object* sender);
    void onBackKey() override { btnMenuPressed(this); }
    /// That of the game, entered before the layer came.
    void setScoreEntry(ScoreEntry entry) { scoreEntry = std::move(entry); }

    void onEnter() override;
    void onExit() override;

    bool mayAttach(TextField& field) override;
    bool mayDetach(TextField& field) override;
    bool mayInsert(TextField& field, std::string_view text) override;

private:
    void onNodeLoaded() override;
    void enlargeFonts();
    void showActionResult();
    void showTimeRushResult();
    void showScores(int best, bool newRecord);
    void settlePositions();

    void addNameField();
    void onClickTrackNode(bool inside) override;
    const std::string& getEnteredName() const;

    /// False when a way out has been taken already.
    bool beginLeaving();
    /// Enters the score under the name in the field, once; a later name renames the entry.
    void saveScore();
    static void RestartGame();

    static constexpr int maxNameLength = 20;

    TextField* nameField = nullptr;
    Ref<Action> blinkAction;
    bool isBlinking = false;
    bool isLeaving = false;

    ScoreEntry scoreEntry;
    /// The system may end the application in the background, so the score is saved there.
    NotificationObserver backgroundObserver;

    Ref<Sprite> bgAcSprite;
    Ref<Sprite> bgTrSprite;
    Ref<Sprite> newGameScore;
    Ref<Sprite> iconJew;
    Ref<Sprite> iconBall;
    Ref<Label> labelBallCount;
    Ref<Label> labelJewCount;
    Ref<Label> labelBestScore;
    Ref<Label> labelScore;
    Ref<Label> labelLevel;
    Ref<Layer> contentLayer;
    Ref<MenuItem> btnSubmit;
    Ref<MenuItem> btnMenu;
    Ref<MenuItem> btnRestart;
    /// Those of the menu and of a new game, for its ways out.
    PictureReserve whatFollows;
};

using KLVGameOverSceneLoader = LayerLoader<KLVGameOverScene>;

} // namespace kelvora
