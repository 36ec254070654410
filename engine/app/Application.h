#pragma once

namespace kelvora {

/// The program that runs on the engine. There is one at a time; the host tells it of its life.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// Null before the application is made and after it is gone.
    static Application* shared();

    /// Launches the application; from then on the host drives the director.
    bool run() { return onLaunch(); }

    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

} // namespace kelvora
