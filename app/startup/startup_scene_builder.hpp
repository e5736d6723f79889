#pragma once
// Builds the start-up scene "Init": the company logo and headphone panels over a dark screen, the
// InitManager that runs the splash, and the long-lived objects.
namespace zen {

class InitManager;

class StartupSceneBuilder {
public:
    static void BuildScene();
    /// The InitManager of the last built start-up scene.
    static InitManager* Current();

private:
    /// The service clients from the installation settings and the components that start them.
    static void BuildServices();
};

}  // namespace zen
