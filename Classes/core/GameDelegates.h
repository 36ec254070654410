#pragma once

// What a play scene is told from outside. Nobody owns a scene through these.

namespace kelvora {

class Object;

// The answers of the ask-for-help dialog.
inline constexpr int DLG_RESULT_NO = 0;
inline constexpr int DLG_RESULT_YES = 1;

/// Registered with GameApplication::setGameDelegate. A delegate that goes away while it is still
/// the registered one takes the registration with it.
class KLVGameDelegate {
public:
    /// The sender is null when the application goes to the background.
    virtual void KLVGamePaused(Object* /*sender*/) {}

protected:
    ~KLVGameDelegate();
};

class KLVPauseSceneDelegate {
public:
    /// The dialog removes itself right after this call.
    virtual void KLVPauseSceneDismissed(Object* /*sender*/) {}

protected:
    ~KLVPauseSceneDelegate() = default;
};

class KLVAskForHelpDelegate {
public:
    /// The dialog's answer is read within this call; it removes itself right after.
    virtual void KLVAskForHelpDismissed(Object* /*sender*/) {}

protected:
    ~KLVAskForHelpDelegate() = default;
};

} // namespace kelvora
