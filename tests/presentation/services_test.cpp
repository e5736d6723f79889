/*
 * Drives the scene loader and the share manager frame by frame in the fixture's engine. The loader
 * tests step the engine and then tick SceneManager in each round, because a load moves forward
 * through both: the coroutine side covers the screen and the scene side builds. The share test
 * also needs a headless render host, so that there is a picture to save, and sends the cache path
 * to a temporary folder until its last line.
 */
#include "services/sharing/share_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/render_host.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/external_links.hpp"
#include "services/scene_loading/scene_loader_async.hpp"
#include "presentation_fixture.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::test {

using Services = PresentationTest;

TEST_F(Services, SceneLoaderRunsTheBlackScreenStepOnceBeforeTheScene) {
    int built = 0;
    SceneManager::Register("Game", [&] {
        ++built;
        GameObject::Create("GameRoot");
    });
    auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoaderAsync>();
    GameObject::Create("OldScene");
    int actions = 0;
    // Impossible start values: an action that never ran cannot pass the checks on alpha and build
    // count.
    float alphaAtAction = -1;
    int builtAtAction = -1;
    EXPECT_TRUE(loader->LoadScene("Game", [&] {
        ++actions;
        alphaAtAction = loader->loadingCG->alpha();
        builtAtAction = built;
    }));
    // The limit of 300 rounds turns a load that never finishes into failed checks instead of a
    // hang.
    for (int i = 0; i < 300 && loader->isLoading(); ++i) {
        engine->Step(kDt);
        SceneManager::Tick();  // the driver advances background loads once per frame
    }
    EXPECT_EQ(actions, 1);
    EXPECT_FLOAT_EQ(alphaAtAction, 1);
    EXPECT_EQ(builtAtAction, 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(GameObject::Find("OldScene"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_FALSE(loader->loadingCG->gameObject().activeSelf());
    EXPECT_EQ(SceneLoaderAsync::Instance(), loader);  // the loader survived its own scene change
}

TEST_F(Services, SceneLoaderRefusesAnUnregisteredSceneAndStaysPut) {
    int built = 0;
    SceneManager::Register("Game", [&] { ++built; });
    auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoaderAsync>();
    GameObject::Create("OldScene");
    int actions = 0;
    LogCapture log;
    EXPECT_FALSE(loader->LoadScene("Nowhere", [&] { ++actions; }));
    EXPECT_TRUE(log.Contains("Scene Nowhere is not registered; staying in the current scene"));
    // The two-step route does not go through LoadScene, so it has to refuse the unknown name by
    // itself after the cover is already up.
    loader->ShowLoading();
    loader->LoadSceneAfterShowLoading("Nowhere");
    for (int i = 0; i < 120; ++i) {
        engine->Step(kDt);
        SceneManager::Tick();
    }
    EXPECT_EQ(actions, 0);
    // Game is registered, so this count would show a fallback to some other known scene.
    EXPECT_EQ(built, 0);
    EXPECT_FALSE(loader->isLoading());
    EXPECT_NE(GameObject::Find("OldScene"), nullptr);
    EXPECT_FALSE(loader->loadingCG->gameObject().activeSelf());  // the black cover was lifted again
}

TEST_F(Services, TwoSharePressesInOneFrameWriteOneScreenshotOfTheScreenSize) {
    // Declared before the host, so the folder is removed only after the host has been destroyed.
    const testing::TempFolder cache{"zen-share-"};  // the saved picture goes with it
    AppPaths::SetTemporaryCachePath(cache.path());
    RenderHostOptions ro;
    ro.headless = true;
    ro.width = 180;
    ro.height = 320;
    std::string error;
    auto host = RenderHost::Create(*engine, ro, &error);
    ASSERT_TRUE(host) << error;
    auto* share = ShareManager::Instance();
    Frames(2);
    // The picture loaded below can then only come from this share.
    std::filesystem::remove(ShareManager::ScreenshotPath());
    share->Share("Zentrova", "#Zentrova");
    // No frame has run since the first press, so that one is still being processed. This press is
    // dropped: one sheet opens and the title stays with the first caller.
    share->Share("Other", "ignored");
    EXPECT_TRUE(share->is_processing);
    Frames(1);
    EXPECT_FALSE(share->is_processing);
    EXPECT_EQ(share->sheetsOpened, 1);
    EXPECT_EQ(share->title, "Zentrova");
    auto img = PngIO::Load(ShareManager::ScreenshotPath());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 180);
    EXPECT_EQ(img->height, 320);
    // The desktop's sheet: the saved picture, its path to the clipboard, its folder opened.
    ExternalLinks::ClearHistory();
    EXPECT_TRUE(GameObject::Find("sharedImg"));
    GameObject::Find("copyPathBtn")->GetComponent<Button>()->Invoke();
    GameObject::Find("openFolderBtn")->GetComponent<Button>()->Invoke();
    EXPECT_EQ(ExternalLinks::history(),
              (std::vector<std::string>{"clipboard " + ShareManager::ScreenshotPath().string(),
                                        "folder " + ShareManager::ScreenshotPath().parent_path().string()}));
    GameObject::Find("closeBtn")->GetComponent<Button>()->Invoke();
    Frames(1);
    EXPECT_FALSE(GameObject::Find("ShareSheet"));
    // The objects go while the render host still exists; the cache path is reset next, because it
    // is static and would outlive the folder.
    engine->DestroyAll();
    AppPaths::SetTemporaryCachePath({});
}

}  // namespace zen::test
