/*
 * Exercises the helpers that need a live scene: popup loading and closing, notices, scaling,
 * outside clicks and image downloads. The fixture supplies a canvas, a sound manager, a popup
 * template and a temporary cache folder, and undoes the static registrations afterwards.
 * Animations are checked a little before and a little after their end by counting frames.
 * Downloads run as coroutines against small local servers, each answering on its own thread, so
 * that loop also has to let real time pass.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/png_io.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/ui/canvas.hpp"
#include "tests/storage/temp_folder.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/notice_popup.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"
#include "presentation_fixture.hpp"

namespace zen::test {

/// Serves one canned HTTP answer per connection on 127.0.0.1 until destroyed.
class TinyHttpServer {
public:
    // The port stays 0 in the zeroed address, so the system picks a free one and getsockname reads
    // it back for Url. The thread starts last, when the socket is listening and the answer is
    // stored.
    explicit TinyHttpServer(std::string answer) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 4);
        thread_ = std::thread([this] {
            while (true) {
                int c = ::accept(fd_, nullptr, nullptr);
                // accept fails once the destructor shuts the socket down, and that ends the
                // thread.
                if (c < 0) return;
                // The request is read once and ignored, so every path gets the same answer.
                // MSG_NOSIGNAL turns a client that has already hung up into a failed send instead
                // of a signal that would end the test program.
                char buf[2048];
                (void)::recv(c, buf, sizeof buf, 0);
                (void)::send(c, answer_.data(), answer_.size(), MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    // The shutdown wakes the thread if it is blocked in accept; without it the join could wait
    // forever. The join is needed because destroying a std::thread that is still joinable ends the
    // program.
    ~TinyHttpServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // The length is the byte count of the string, so binary bodies with zero bytes, such as a PNG,
    // are sent whole.
    static std::string Ok(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    std::string answer_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class UtilitiesUi : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        AppPaths::SetTemporaryCachePath(cache.path());
        canvas = &UiBuilder::CreateCanvas("CanvasOverlay")->gameObject();
        sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
        Templates::Register("Test/Popup", [] {
            GameObject* o = GameObject::Create("Popup");
            // Offset, size and a scale of 2 are all wrong for a popup that fills its parent, so
            // the test can see LoadObject reset them.
            o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {10, 10}, {300, 200});
            o->transform().SetLocalScale({2, 2, 2});
            o->AddComponent<FadeGroup>();
            return o;
        });
    }
    void TearDown() override {
        // The template registry and the cache path are static and outlive the fixture, so both are
        // put back here.
        Templates::Unregister("Test/Popup");
        PresentationTest::TearDown();
        AppPaths::SetTemporaryCachePath({});
    }
    testing::TempFolder cache{"zen-pres-"};  // removed with the fixture
    // An empty component whose only use is to start coroutines.
    struct Host : Component {};
    GameObject* canvas = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(UtilitiesUi, PopupLoaderFillsTheParentFadesInAndCloserDestroysAfterItsFade) {
    int loaded = 0, closed = 0;
    GameObject* p = Utilities::LoadObject("Test/Popup", &canvas->transform(), [&] { ++loaded; });
    ASSERT_NE(p, nullptr);
    auto* rt = p->GetComponent<RectTransform>();
    EXPECT_EQ(rt->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(rt->offsetMax(), Vec2(0, 0));
    EXPECT_EQ(p->transform().localScale(), Vec3::One());
    EXPECT_FLOAT_EQ(p->GetComponent<FadeGroup>()->alpha(), 0);
    // The fade in ends between frames 17 and 19, about 0.3 seconds at 60 frames per second, and
    // only then does the callback run.
    Frames(17);
    EXPECT_EQ(loaded, 0);
    Frames(2);
    EXPECT_EQ(loaded, 1);
    // The pointer is dead once the closer has destroyed the object, so the later lookup goes by
    // id.
    const auto id = p->id();
    Utilities::UnloadObject(p, [&] { ++closed; }, 0.2f, 0.1f);
    // The two times given to the closer add up to 0.3 seconds, or 18 frames at 60 per second:
    // nothing is closed one frame before, and all is done one frame after.
    Frames(17);
    EXPECT_EQ(closed, 0);
    Frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GameObject::FromId(id), nullptr);
    // Without a fade group the closer leaves the object alone.
    GameObject* plain = GameObject::Create("Plain");
    Utilities::UnloadObject(plain, [&] { ++closed; });
    Frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(GameObject::FromId(plain->id()), nullptr);
    EXPECT_EQ(Utilities::LoadObject("Test/Missing", &canvas->transform()), nullptr);
}

TEST_F(UtilitiesUi, NoticeShowsTextPlaysItsSoundAndRemovesItself) {
    Utilities::ShowNotice("NOT ENOUGH GEMS", 1.5f);
    auto notices = FindObjectsOfType<NoticePopup>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->desTxt->text(), "NOT ENOUGH GEMS");
    // The canvas was never passed in; the notice found its own parent.
    EXPECT_EQ(notices[0]->gameObject().parent(), canvas);
    EXPECT_EQ(sound->fxChannels[0]->clip(), sound->audioList[int(AUDIOLIST::popup_show)]);
    // 1.5 seconds are 90 frames at 60 per second. The notice is still there at 95 and gone by 115,
    // so its removal takes a little longer than the time asked for.
    Frames(95);
    EXPECT_EQ(FindObjectsOfType<NoticePopup>().size(), 1u);
    Frames(20);
    EXPECT_TRUE(FindObjectsOfType<NoticePopup>().empty());
}

TEST_F(UtilitiesUi, SetActiveAndScaleHelpers) {
    GameObject* o = UiBuilder::CreatePanel("O", canvas);
    auto* fg = o->AddComponent<FadeGroup>();
    fg->SetAlpha(0.4f);
    o->SetActive(false);
    Utilities::ActiveObjectScale(o);
    EXPECT_TRUE(o->activeSelf());
    // The zero scale is set at once, before any frame, so the object does not flash at full size
    // when it turns active.
    EXPECT_EQ(o->transform().localScale(), Vec3::Zero());
    Frames(20);
    EXPECT_NEAR(o->transform().localScale().x, 1, 1e-4);
    // The fade group is brought up to full as well, from the 0.4 set above.
    EXPECT_NEAR(fg->alpha(), 1, 1e-4);
    Utilities::DeactiveObjectScale(o);
    Frames(13);
    EXPECT_FALSE(o->activeSelf());
    Utilities::SetActive(nullptr, true);  // harmless
}

TEST_F(UtilitiesUi, ClickOutsideTellsInsideFromOutsideOnlyOnThePressFrame) {
    GameObject* panel = UiBuilder::CreateBox("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // Taps are given in screen pixels, so the middle of the panel is converted from canvas units
    // first.
    const Vec2 centre = panel->GetComponent<RectTransform>()->canvas()->CanvasToScreen({540, 960});
    const struct {
        Vec2 at;
        bool press, active;
        // The last two cases both aim at the panel and expect no call: one has no press, the other
        // an inactive panel.
        int inside, outside;
    } cases[] = {{centre, true, true, 1, 0}, {{1, 1}, true, true, 0, 1}, {centre, false, true, 0, 0},
                 {centre, true, false, 0, 0}};
    for (const auto& c : cases) {
        int in = 0, out = 0;
        panel->SetActive(c.active);
        // Clears the tap of the case before. The new tap has to be injected ahead of BeginFrame to
        // count as pressed in this frame.
        Input::Reset();
        if (c.press) Input::InjectTap(c.at);
        Input::BeginFrame();
        Utilities::CheckClickedOutSide(panel, [&] { ++out; }, [&] { ++in; });
        Utilities::CheckClickedOutSide(panel);  // missing callbacks are skipped
        EXPECT_EQ(in, c.inside);
        EXPECT_EQ(out, c.outside);
    }
}

TEST_F(UtilitiesUi, ImageDownloadTakesHttpPngsOnlyAndReportsFailures) {
    // Three by two pixels at four bytes each; unequal sides would reveal a swapped width and
    // height.
    RgbaImage img{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200)};
    const auto file = AppPaths::TemporaryCachePath() / "fixture.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(PngIO::SaveRgba(file, img));
    std::ifstream in(file, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    TinyHttpServer good(TinyHttpServer::Ok(png));
    TinyHttpServer notImage(TinyHttpServer::Ok("<html>hello</html>"));
    TinyHttpServer missing("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");

    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    // The last two addresses are refused for their scheme, so no server stands behind them.
    const struct {
        std::string url;
        bool sprite;
        const char* logged;
    } cases[] = {{good.Url("/a.png"), true, ""},
                 {notImage.Url("/a.png"), false, "not a PNG"},
                 {missing.Url("/a.png"), false, "404"},
                 {"file:///etc/passwd", false, "only http and https"},
                 {"ftp://127.0.0.1/x.png", false, "only http and https"}};
    for (const auto& c : cases) {
        // A new capture for each case, so a warning from an earlier download cannot satisfy this
        // one.
        LogCapture log;
        int calls = 0;
        SpritePtr got;
        host->StartCoroutine(Utilities::DownLoadImageFromURL(c.url, [&](SpritePtr s) {
            ++calls;
            got = s;
        }));
        // Engine steps alone would use up the 300 rounds almost at once. The 2 ms sleeps give the
        // server thread and the transfer at least 0.6 seconds of real time before the case counts
        // as failed.
        for (int i = 0; i < 300 && calls == 0; ++i) {
            engine->Step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The callback also runs when the download fails, then with a null sprite, so a caller is
        // not left waiting.
        EXPECT_EQ(calls, 1) << c.url;
        EXPECT_EQ(got != nullptr, c.sprite) << c.url;
        if (got) {
            EXPECT_EQ(got->rect().width, 3);
            EXPECT_EQ(got->rect().height, 2);
            EXPECT_EQ(got->pivot(), Vec2(0, 0));
        } else {
            bool found = false;
            for (auto& t : log.Texts(LogLevel::Warning)) found |= t.find(c.logged) != std::string::npos;
            EXPECT_TRUE(found) << c.url;
        }
    }
}

}  // namespace zen::test
