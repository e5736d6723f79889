/*
 * Exercises pooling, singletons, the main-thread queue, random draws and resource lookup. The
 * global operator new is replaced for the whole program, but it counts only while gCounting is
 * set, which one pool test does around its spawn and despawn rounds. Templates, random seed and
 * resource roots are reached through static calls, so the tests that register templates or set
 * roots undo that at their end. Destruction is deferred, so the singleton tests step a frame
 * before they count or look again.
 */
#include "engine_fixture.hpp"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>

#include "platform/core/log.hpp"
#include "platform/core/pool.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "services/foundation/do_on_main_thread.hpp"
#include "services/foundation/singleton_mono.hpp"
#include "services/foundation/singleton_persistent.hpp"
#include "services/foundation/utils.hpp"

namespace {
// Atomic because operator new can be called from any thread. Constant initialization makes both
// variables ready before other static objects allocate.
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

// The replaced operators pair malloc with free; GCC cannot see that new and delete are both
// replaced here and warns about a mismatch that is not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (gCounting) ++gAllocations;
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call this sized form instead of the plain one, so both have to hand the memory
// back to free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace zen::test {

using Pools = EngineTest;

struct Piece : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST_F(Pools, ReusesCopiesWithDistinctNamesAndIgnoresDoubleGiveBack) {
    Templates::Register("Test/Piece", [] {
        auto* o = GameObject::Create("Piece");
        o->AddComponent<Piece>();
        return o;
    });
    Pool& pool = PoolManager::Get("Pool");
    // The pool derives a distinct name for each copy, although the template names every object
    // "Piece".
    auto* a = pool.Spawn("Test/Piece", {1, 2, 0});
    auto* b = pool.Spawn("Test/Piece", {3, 4, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->name(), b->name());
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 0}));
    pool.Despawn(a);
    pool.Despawn(a);  // twice: ignored
    EXPECT_EQ(pool.SpawnedCount(), 1);
    EXPECT_FALSE(a->activeSelf());
    // b is still out, so a is the only copy to reuse. Its count of 2 is one OnEnable per spawn,
    // which means that making the copy did not enable it an extra time.
    auto* again = pool.Spawn("Test/Piece", {5, 5, 0});
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->GetComponent<Piece>()->enables, 2);
    pool.DespawnAll();
    EXPECT_EQ(pool.SpawnedCount(), 0);
    LogCapture log;
    EXPECT_EQ(pool.Spawn("Test/Missing", {}), nullptr);
    EXPECT_TRUE(log.Contains("Template not found: Test/Missing"));
    Templates::Unregister("Test/Piece");
}

// The path has 35 characters, more than the usual std::string implementations store inline, so
// even a temporary string made from it would allocate and be counted.
TEST_F(Pools, APreloadedPoolSpawnsAndGivesBackWithoutHeapAllocation) {
    Templates::Register("Test/PieceWithALongResourcePathName", [] {
        auto* o = GameObject::Create("Piece");
        o->AddComponent<Piece>();
        return o;
    });
    Pool& pool = PoolManager::Get("Pool");
    pool.Preload("Test/PieceWithALongResourcePathName", 8);
    std::vector<GameObject*> out;
    // Reserving here keeps push_back from allocating during the counted rounds; clear() keeps the
    // capacity.
    out.reserve(8);
    // One warm-up round with a frame, so every copy has had its first frame.
    for (int i = 0; i < 8; ++i) out.push_back(pool.Spawn("Test/PieceWithALongResourcePathName", {}));
    Frames(1);
    for (auto* o : out) pool.Despawn(o);
    out.clear();
    gAllocations = 0;
    gCounting = true;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 8; ++i) out.push_back(pool.Spawn("Test/PieceWithALongResourcePathName", {0, float(i), 0}));
        for (auto* o : out) pool.Despawn(o);
        out.clear();
    }
    // Counting stops before the check, so that allocations by the test framework stay out of the
    // number.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    Templates::Unregister("Test/PieceWithALongResourcePathName");
}

class Solo : public SingletonMono<Solo> {};
// Overrides OnAwake instead of Awake; awoken shows that the base class calls this hook.
class Keeper : public SingletonPersistent<Keeper> {
public:
    void OnAwake() override { awoken = true; }
    bool awoken = false;
};

using Singletons = EngineTest;

// The two bases treat duplicates differently. SingletonMono logs and returns the first object,
// while SingletonPersistent destroys all copies and makes a new object named after the class.
TEST_F(Singletons, DuplicatesAreReportedWithTheirExactTexts) {
    GameObject::Create("one")->AddComponent<Solo>();
    GameObject::Create("two")->AddComponent<Solo>();
    LogCapture log;
    Solo* s = Solo::Instance();
    EXPECT_EQ(&s->gameObject(), GameObject::Find("one"));
    EXPECT_TRUE(log.Contains("There is more than one Solo in the scene."));

    GameObject::Create("k1")->AddComponent<Keeper>();
    GameObject::Create("k2")->AddComponent<Keeper>();
    Keeper* k = Keeper::Instance();
    EXPECT_TRUE(log.Contains("Class Keeper exists multiple times in violation of singleton pattern. Destroying all copies"));
    EXPECT_EQ(k->gameObject().name(), "Keeper");
    EXPECT_TRUE(k->awoken);
    // The destroyed copies go away only with a frame; after it the new Keeper is the one left.
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_TRUE(k->gameObject().persistent());
}

TEST_F(Singletons, MadeOnTheSpotWhenMissingAndForgottenWhenDestroyed) {
    // IsNull must be asked before Instance, since Instance creates the object when there is none.
    EXPECT_TRUE(Solo::IsNull());
    Solo* s = Solo::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "Solo");
    GameObject::Destroy(&s->gameObject());
    Frames(1);
    EXPECT_TRUE(Solo::IsNull());
}

TEST_F(Singletons, MainThreadQueueRunsActionsFromWorkerThreadsInOrder) {
    // Creates the queue's object on the main thread before a worker uses it. The actions run in
    // Frames on this thread, so order needs no lock.
    DoOnMainThread::Instance();
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) DoOnMainThread::QueueOnMainThread([&order, i] { order.push_back(i); });
    });
    worker.join();
    // An action queued by a running action still runs in the same frame: 9 arrives after a single
    // step.
    DoOnMainThread::QueueOnMainThread([&] { DoOnMainThread::QueueOnMainThread([&] { order.push_back(9); }); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
    EXPECT_EQ(GameObject::Find("[@DoOnMainThread]") != nullptr, true);
}

TEST(UtilsTest, SeededDrawsRepeatAndStayInRange) {
    Utils::Seed(42);
    std::vector<float> a;
    for (int i = 0; i < 5; ++i) a.push_back(Utils::RandomValue());
    Utils::Seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Utils::RandomValue(), a[i]);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound of the integer form is excluded, so the possible values are -2, -1, 0, 1
        // and 2: the five expected below. An empty range such as (4, 4) returns its lower bound.
        const int v = Utils::RandomRange(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        ints.insert(v);
        const float f = Utils::RandomRange(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LT(f, 2.5f);
    }
    EXPECT_EQ(ints.size(), 5u);
    EXPECT_EQ(Utils::RandomRange(4, 4), 4);
}

TEST(ResourcesTest, OverlayWinsExtensionsAreFoundAndEscapesAreRefused) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("zen_res_" + std::to_string(::getpid()));
    fs::create_directories(base / "main/Beats");
    fs::create_directories(base / "over/Beats");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(base / "main/Beats/alpha.txt") << "main";
    std::ofstream(base / "main/Beats/beta.tsv") << "beta";
    std::ofstream(base / "over/Beats/alpha.txt") << "over";
    Resources::SetRoots({base / "main"});
    Resources::AddOverlay(base / "over");
    EXPECT_EQ(Resources::LoadText("Beats/alpha").value_or(""), "over");
    EXPECT_EQ(Resources::LoadText("Beats/beta").value_or(""), "beta");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Beats/none").has_value());
    EXPECT_EQ(log.Count("Resource not found: Beats/none"), 1);
    // Resolved against the main root this path would reach an existing file, so the empty result
    // comes from the refusal to leave the root, not from a missing file.
    EXPECT_FALSE(Resources::LoadText("../main/Beats/alpha").has_value());
    EXPECT_FALSE(Resources::FindFile("/etc/passwd", {""}).has_value());
    EXPECT_EQ(Resources::ListFolder("Beats", Resources::kTextExtensions),
              (std::vector<std::string>{"Beats/alpha", "Beats/beta"}));
    Resources::ResetRoots();
    fs::remove_all(base);
}

}  // namespace zen::test
