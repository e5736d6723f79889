/*
 * Assembles game objects in code: small helpers add one component at a time, and the Make
 * functions combine them into whole walls, tiles, diamonds and characters, storing pointers to the
 * parts in the component that drives them. RegisterTemplates files those functions under path
 * names, while BuildScene creates the standing objects of one scene and makes its first wall with
 * the same function as the track walls. Results are shared through the static context behind
 * Current, which BuildScene clears first and fills as it goes. The order matters: the controller
 * is created near the end, when the camera and scenery it depends on are in place.
 */
#include "game/game_scene_builder.hpp"

#include <string>

#include "game/boss_manager.hpp"
#include "game/despawn_object.hpp"
#include "game/game_controller.hpp"
#include "game/input_touch.hpp"
#include "game/obstacle_destroyer.hpp"
#include "game/player_manager.hpp"
#include "game/revival_wall.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/track_surface.hpp"
#include "game/tutorial_ready_go.hpp"
#include "game/wall_boss.hpp"
#include "game/wall_controller.hpp"
#include "game/world_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/reflection_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/sprites.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"

namespace zen {

namespace {

// A picture that does not load never stops the build: the plain white sprite takes its place.
// Callers set the size themselves, so the object then shows as a block of the intended dimensions.
SpritePtr Art(const std::string& path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

SpriteRenderer* AddSprite(GameObject* parent, const std::string& name, const std::string& art, Vec2 size, int order,
                          Color color = Color::White()) {
    GameObject* o = GameObject::Create(name, parent);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(Art(art));
    sr->SetSize(size);
    sr->SetSortingOrder(order);
    sr->SetColor(color);
    return sr;
}

// Sorting order 5 puts the text above the wall layers (−3 to 1), the tiles (0 to 2) and the
// diamond (3), but below the tap hand (6) and the character (9 to 12).
TextMesh* AddText(GameObject* parent, const std::string& name, Vec3 local, int px) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(local);
    auto* tm = o->AddComponent<TextMesh>();
    tm->SetFontSize(px);
    tm->SetSortingOrder(5);
    return tm;
}

BoxCollider2D* AddBox(GameObject* o, Vec2 size, Vec2 offset, bool trigger) {
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetIsTrigger(trigger);
    return box;
}

/// An ordinary wall (or a fever wall): bottom at the object's position, growing upwards.
GameObject* MakeWall(const std::string& name, bool fever) {
    GameObject* root = GameObject::Create(name);
    // Walls leave here inactive, so whoever takes one has to place it and then switch it on, as
    // BuildScene does with the first wall.
    root->SetActive(false);
    auto* w = root->AddComponent<WallController>();
    w->isFeverWall = fever;
    // The offset is half the height, so the box covers y 0 to 10 above the object's position. Its
    // half width, 0.85, is the same number BuildScene subtracts to find the wall's centre line;
    // change both together.
    w->solidBox = AddBox(root, {1.7f, 10.f}, {0, 5.f}, false);
    if (fever) {
        // This branch assigns neither spriteRenderer2 nor the glass, and the other one leaves out
        // spriteRendererPerfect, which is why the positioning loop below tests each pointer.
        w->spriteRenderer1 = AddSprite(root, "Base", "Walls/wall_fever_base", {2, 10}, -2);
        w->spriteRendererPerfect = AddSprite(root, "Rainbow", "Walls/wall_fever", {1, 10}, -1);
    } else {
        w->spriteRenderer1 = AddSprite(root, "Layer1", "Walls/wall_blue", {2, 10}, -2);
        w->spriteRenderer2 = AddSprite(root, "Layer2", "Walls/wall_blue", {2, 10}, -1);
        w->glassSpriteRenderer = AddSprite(root, "Glass", "Walls/wall_glass", {2, 10}, 0);
        // The glass shows the scene's reflection faintly (when the quality renders one).
        w->glassSpriteRenderer->gameObject().AddComponent<ReflectionRenderer>()->SetSortingOrder(0);
        GameObject* lights = GameObject::Create("Lights", root);
        lights->SetActive(false);
        w->lightTileObj = lights;
        // At 10.2 high and centred on y 5, a strip runs from −0.1 to 10.1. It overshoots the
        // 10-unit wall by 0.1 at both ends, so the strips of stacked walls overlap instead of
        // showing a seam.
        w->light1SR = AddSprite(lights, "Light1", "Walls/light_strip", {1, 10.2f}, 1);
        w->light1SR->transform().SetLocalPosition({-0.6f, 5, 0});
        w->light2SR = AddSprite(lights, "Light2", "Walls/light_strip", {1, 10.2f}, 1);
        w->light2SR->transform().SetLocalPosition({0.6f, 5, 0});
        GameObject* hint = GameObject::Create("TapHint", root);
        auto* hand = hint->AddComponent<SpriteRenderer>();
        hand->SetSprite(Art("UI/hand"));
        hand->SetSize({1.5f, 1.5f});
        hand->SetSortingOrder(6);
        hint->SetActive(false);
        w->tapTutorialObj = hint;
    }
    // The pictures stand on the wall's foot like its box; SetHeight keeps them there. The glass
    // reflects the scenery around the walls, not the column of walls it stands in (a mirrored
    // column would print bands of wall and gap onto every wall).
    for (SpriteRenderer* sr : {w->spriteRenderer1, w->spriteRenderer2, w->spriteRendererPerfect, w->glassSpriteRenderer})
        if (sr) {
            sr->transform().SetLocalPosition({0, 5, 0});
            sr->SetDrawnInReflections(false);
        }
    w->pointObj = GameObject::Create("Point", root);
    w->percentTM = AddText(root, "Percent", {0, 1, -0.1f}, 40);
    w->percentTM->gameObject().SetActive(false);
    w->nbTileTM = AddText(root, "Index", {0, 0.5f, -0.1f}, 20);
    // Here the text component is switched off and its object stays active, while the percent text
    // above is hidden by deactivating its object. Code that shows either one must undo the
    // matching switch.
    w->nbTileTM->SetEnabled(false);
    return root;
}

// Has the same 1.7 × 10 footprint as a track wall, but sits on its own layer, because BuildScene
// switches collisions off by layer pair: the character passes through while the boss still lands.
// All three pictures are always made, so the loop needs no null test.
GameObject* MakeWallBoss() {
    GameObject* root = GameObject::Create("WallBoss");
    root->SetActive(false);
    root->SetLayer(GameSceneBuilder::kLayerBossWall);
    auto* b = root->AddComponent<WallBoss>();
    b->solidBox = AddBox(root, {1.7f, 10.f}, {0, 5.f}, false);
    b->glassBg = AddSprite(root, "Glass", "Walls/wall_boss_glass", {2, 10}, -3);
    b->spriteRenderer1 = AddSprite(root, "Layer1", "Walls/wall_boss_a", {2, 10}, -2);
    b->spriteRenderer2 = AddSprite(root, "Layer2", "Walls/wall_boss_b", {2, 10}, -1);
    for (SpriteRenderer* sr : {b->glassBg, b->spriteRenderer1, b->spriteRenderer2}) {
        sr->transform().SetLocalPosition({0, 5, 0});
        sr->SetDrawnInReflections(false);
    }
    return root;
}

// A middle tile, centred on its perfect height. The character's box is 0.4 high in the middle
// layout, so a crossing touches the tile within ±(height / 2 + 0.2) of the perfect height: 2 units
// give ±1.2 against the perfect window of ±0.8, so a crossing is perfect, early or late (touched
// but outside the window) or a miss (the dead column), as the judging expects.
constexpr Vec2 kTileMiddleSize{2.4f, 2.f};

// The pictures are split between two children so that a hit can swap them by toggling two objects:
// On holds the untouched look, and Off, which starts inactive, holds the hit picture. The box is
// on the root and so is unaffected by that swap. The tag tells the two kinds apart in collision
// code.
GameObject* MakeTile(bool fever) {
    GameObject* root = GameObject::Create(fever ? "TileMiddleFever" : "TileMiddle");
    root->SetActive(false);
    root->SetTag(fever ? "tileMiddleFever" : "tileMiddle");
    auto* t = root->AddComponent<TileMiddleController>();
    GameObject* on = GameObject::Create("On", root);
    GameObject* off = GameObject::Create("Off", root);
    t->onObj = on;
    t->offObj = off;
    if (fever) {
        // The fever trigger is far wider than its pictures, x −3.5 to 3.5 against 1 unit, and
        // rises from the object's position to y 10. The ordinary tile below is centred on its
        // position instead, so the two kinds must be placed by different reference points.
        t->solidBox = AddBox(root, {7.f, 10.f}, {0, 5.f}, true);
        t->bgOn1SR = AddSprite(on, "Bg1", "Tiles/tile_fever", {1, 10}, 0);
        t->bgOn2SR = AddSprite(on, "Bg2", "Tiles/tile_fever", {1, 10}, 1);
        t->borderSR = AddSprite(on, "Border", "Tiles/tile_fever_border", {1, 10}, 2);
        t->bgAnimationHitSR = AddSprite(off, "Hit", "Tiles/tile_fever_hit", {1, 10}, 2);
        for (SpriteRenderer* sr : {t->bgOn1SR, t->bgOn2SR, t->borderSR, t->bgAnimationHitSR})
            sr->transform().SetLocalPosition({0, 5, 0});
    } else {
        t->solidBox = AddBox(root, kTileMiddleSize, {0, 0}, true);
        t->bgOn1SR = AddSprite(on, "Bg1", "Tiles/tile_middle", kTileMiddleSize, 0);
        t->bgOn2SR = AddSprite(on, "Bg2", "Tiles/tile_middle", kTileMiddleSize, 1);
        t->bgAnimationHitSR = AddSprite(off, "Hit", "Tiles/tile_middle_hit", kTileMiddleSize, 1);
    }
    off->SetActive(false);
    t->percentTM = AddText(root, "Percent", {0, 1, -0.1f}, 40);
    t->percentTM->gameObject().SetActive(false);
    t->nbTileTM = AddText(root, "Index", {0, 0, -0.1f}, 20);
    t->nbTileTM->SetEnabled(false);
    return root;
}

// No script is attached, so the diamond does nothing by itself: a component on another object has
// to recognise the tag and react to the trigger.
GameObject* MakeDiamond() {
    GameObject* root = GameObject::Create("Diamond");
    root->SetActive(false);
    root->SetTag("Point");
    AddBox(root, {1.f, 1.f}, {0, 0}, true);
    AddSprite(root, "Picture", "Items/diamond", {1, 1}, 3);
    return root;
}

// The id picks the art, so id 3 loads "Players/player3_body" and its siblings. Unlike the track
// templates, the character is returned active. The order in which the children are created is part
// of the contract, since the hit clip finds the body by index.
GameObject* MakeCharacter(int id) {
    const std::string n = std::to_string(id);
    GameObject* root = GameObject::Create("Player");
    root->SetTag("Player");
    root->SetLayer(GameSceneBuilder::kLayerPlayer);
    auto* body = root->AddComponent<Rigidbody2D>();
    // With no gravity and no rotation from physics, the body moves only as code or contacts move
    // it and its box stays upright.
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    // Continuous detection sweeps the box along its path, so a fast dash does not skip over a wall
    // between two physics steps.
    body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    auto* box = AddBox(root, {1.4f, 1.4f}, {0, 0}, false);
    auto* anim = root->AddComponent<Animator>();
    auto* trail = root->AddComponent<TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetWidth(0.8f, 0.f);
    auto* pm = root->AddComponent<PlayerManager>();
    pm->physicsBody = body;
    pm->solidBox = box;
    pm->animator = anim;
    pm->trailRenderer = trail;
    // Child 0: wheel; child 1: the body part that turns on each dash; child 2: death effect.
    GameObject* wheel = GameObject::Create("Wheel", root);
    wheel->transform().SetLocalPosition({0, -0.55f, 0});
    auto* ws = wheel->AddComponent<SpriteRenderer>();
    ws->SetSprite(Art("Players/player" + n + "_wheel"));
    ws->SetSize({0.7f, 0.7f});
    ws->SetSortingOrder(9);
    pm->wheelObj = wheel;
    GameObject* part = GameObject::Create("Body", root);
    GameObject* icon = GameObject::Create("Icon", part);
    auto* is = icon->AddComponent<SpriteRenderer>();
    is->SetSprite(Art("Players/player" + n + "_body"));
    is->SetSize({1.4f, 1.4f});
    is->SetSortingOrder(10);
    pm->iconPlayerObj = icon;
    // The crown hangs under the same part as the icon, so it turns and scales along with the body,
    // while the wheel, a child of the root, does not.
    GameObject* crown = GameObject::Create("Crown", part);
    crown->transform().SetLocalPosition({0, 0.95f, 0});
    auto* cs = crown->AddComponent<SpriteRenderer>();
    cs->SetSprite(Art("Players/player" + n + "_crown"));
    cs->SetSize({0.9f, 0.7f});
    cs->SetSortingOrder(11);
    crown->SetActive(false);
    pm->crownObj = crown;
    GameObject* dead = GameObject::Create("FxDead", root);
    auto* ds = dead->AddComponent<SpriteRenderer>();
    ds->SetSprite(Art("Players/player" + n + "_death"));
    ds->SetSize({2.5f, 2.5f});
    ds->SetSortingOrder(12);
    dead->SetActive(false);
    pm->fxDeadObj = dead;
    // The body swells at once and shrinks back during the clip: the scale is 1.2 at t = 0, 1.1 at
    // 0.075 and exactly 1 at 0.15, so it ends at normal size. The divisor must match the clip
    // length, or the body would finish at the wrong scale. GetChild(1) is the "Body" object;
    // inserting a child before it would make the clip scale something else.
    anim->AddClip("hit", 0.15f, [](GameObject& o, float t) {
        const float s = 1.f + 0.2f * (1.f - t / 0.15f);
        if (o.transform().childCount() > 1) o.transform().GetChild(1)->SetLocalScale({s, s, 1});
    });
    return root;
}

// Despite the name, the trigger argument decides whether the zone blocks or merely reports
// contact. The box is centred on the local position, and the zone moves with its parent. Left out,
// the layer is 0, which still meets the character.
GameObject* MakeSolidZone(const std::string& name, GameObject* parent, const std::string& tag, Vec3 local, Vec2 size,
                          bool trigger, int layer = 0) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetTag(tag);
    o->SetLayer(layer);
    o->transform().SetLocalPosition(local);
    AddBox(o, size, {0, 0}, trigger);
    return o;
}

}  // namespace

GameSceneContext& GameSceneBuilder::Current() {
    // One object serves the whole program. BuildScene assigns over it in place, so a reference
    // kept across builds stays valid, but pointers copied out of it belong to the earlier scene.
    static GameSceneContext ctx;
    return ctx;
}

void GameSceneBuilder::RegisterTemplates() {
    // The wall's key stands for the whole set, since everything below is registered in the same
    // call. Registering that key anywhere else beforehand would leave the other templates out.
    if (Templates::Has("Prefabs/Track/Wall")) return;
    Templates::Register("Prefabs/Track/Wall", [] { return MakeWall("Wall", false); });
    Templates::Register("Prefabs/Track/WallFever", [] { return MakeWall("WallFever", true); });
    Templates::Register("Prefabs/Track/WallBoss", [] { return MakeWallBoss(); });
    Templates::Register("Prefabs/Track/TileMiddle", [] { return MakeTile(false); });
    Templates::Register("Prefabs/Track/TileMiddleFever", [] { return MakeTile(true); });
    Templates::Register("Prefabs/Track/Diamond", [] { return MakeDiamond(); });
    // The id is captured by value because the lambda outlives the loop variable. With
    // kCharacterCount at 10 the keys run from Player_0 to Player_9.
    for (int id = 0; id < kCharacterCount; ++id)
        Templates::Register("Prefabs/Players/Player_" + std::to_string(id), [id] { return MakeCharacter(id); });
}

void GameSceneBuilder::BuildScene() {
    GameSceneContext& ctx = Current();
    // Resets every field to its default, the presentation ones included, so no pointer to an
    // object of a previous scene survives into this one.
    ctx = GameSceneContext{};
    // These counters are static and outlive a scene, so each build has to start them from zero.
    GameController::countObjectActive = 0;
    GameController::maxCountObjectActive = 0;

    // Without a physics world the pairs are skipped and the build carries on.
    if (PhysicsWorld* w = PhysicsWorld::current()) {
        w->IgnoreLayerCollision(kLayerBossWall, kLayerPlayer);
        // The travelling zones are meant for track objects; this pair keeps the character, which
        // is always inside the view, from setting them off. The dead walls and the dead column
        // stay on layer 0 and so still touch it.
        w->IgnoreLayerCollision(kLayerPlayer, kLayerZone);
        // Layer 0 holds the track walls, tiles and dead walls. With this and the next two pairs
        // ignored, boss walls are what remains for the boss to collide with.
        w->IgnoreLayerCollision(kLayerBoss, 0);
        w->IgnoreLayerCollision(kLayerBoss, kLayerPlayer);
        w->IgnoreLayerCollision(kLayerBoss, kLayerZone);
    }

    GameObject* root = GameObject::Create("GameScene");
    ctx.sceneRoot = root;
    auto* world = GameObject::Create("WorldManager")->AddComponent<WorldManager>();
    ctx.worldManager = world;

    // Camera rig: the follow object keeps the character 5.5 units below the view's centre.
    GameObject* follow = GameObject::Create("MainObjectCameraFollow");
    // The depth of −10 sets the camera back from the track. Zones parented directly to this object
    // use a local z of 10 to return to depth 0.
    follow->transform().SetPosition({0, 5.5f, -10});
    ctx.mainObjectCameraFollow = follow;
    GameObject* camObj = GameObject::Create("Main Camera", follow);
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(kCameraHalfHeight);
    cam->SetBackgroundColor(Color::Rgb8(0x0B, 0x0E, 0x1A));
    ctx.cameraObj = camObj;
    ctx.cameraHalfHeight = kCameraHalfHeight;
    ctx.cameraAspect = cam->aspect();
    ctx.screenWidthWorld = 2 * kCameraHalfHeight * ctx.cameraAspect;
    // Subtracting half the wall box's width puts its outer face exactly on the edge of the view:
    // 4.775 + 0.85 = 5.625, half of the 11.25 units at 1080 × 1920.
    ctx.posXTileScreen = ctx.screenWidthWorld / 2 - 0.85f;
    const float halfW = ctx.screenWidthWorld / 2;

    // Zones travelling with the view (local to the follow object; the character sits at −5.5).
    MakeSolidZone("ActionZone", follow, "triggerActionWall", {0, -1.5f, 10}, {30, 4}, true, kLayerZone);
    // A tile enters the miss zone only once the character has climbed past every height at which a
    // late crossing still touches it (the tile's half height and the character's, with room to spare).
    MakeSolidZone("CheckMissTile", follow, "checkMissTile", {0, -9.5f, 10}, {30, 2}, true, kLayerZone);
    // Centred at −13 and 6 high, the zone covers local y −16 to −10, so its top edge lies on the
    // bottom edge of the 20-unit-high view.
    GameObject* despawn = MakeSolidZone("DespawnZone", follow, "Untagged", {0, -13.f, 10}, {60, 6}, true, kLayerZone);
    despawn->AddComponent<DespawnObject>();
    // Centred on the view's edge and 1 wide, a dead wall has its inner face at 5.625 − 0.5 = 5.125
    // on the native frame. A track wall on the centre line reaches in to 4.775 − 0.85 = 3.925, so
    // the character meets that wall first and hits the dead wall where there is a gap.
    GameObject* deadL = MakeSolidZone("WallDeadLeft", follow, "tileDead", {-halfW, 0, 10}, {1, 44}, false);
    GameObject* deadR = MakeSolidZone("WallDeadRight", follow, "tileDead", {halfW, 0, 10}, {1, 44}, false);
    deadL->AddComponent<ObstacleDestroyer>();
    deadR->AddComponent<ObstacleDestroyer>();

    // Normal layout scenery: the first wall of each pass.
    GameObject* normal = GameObject::Create("NormalMode", root);
    ctx.normalObj = normal;
    GameObject* first = MakeWall("WallFirst", false);
    first->transform().SetParent(&normal->transform(), false);
    first->SetTag("wallLeft");
    // Switched on last, once the parent and tag are set, because MakeWall returns the wall
    // inactive.
    first->SetActive(true);

    // Middle layout scenery, travelling with the view: fixed side walls and the dead column.
    GameObject* middle = GameObject::Create("MiddleMode", follow);
    middle->transform().SetLocalPosition({0, 0, 10});
    ctx.middleObj = middle;
    // These walls are centred on the view and reach 22 units up and down against the view's 10, so
    // their ends stay out of sight. They travel with the camera and need no stacking. The second
    // layer starts fully transparent, so the first shows alone.
    auto makeSide = [&](bool left) {
        GameObject* o = GameObject::Create(left ? "WallMiddleLeft" : "WallMiddleRight", middle);
        o->SetTag(left ? "wallLeft" : "wallRight");
        o->transform().SetLocalPosition({left ? -ctx.posXTileScreen : ctx.posXTileScreen, 0, 0});
        auto* w = o->AddComponent<WallController>();
        w->isLeft = left;
        w->isAnimationHideWall = false;
        w->solidBox = AddBox(o, {1.7f, 44.f}, {0, 0}, false);
        w->spriteRenderer1 = AddSprite(o, "Layer1", "Walls/wall_blue", {2, 44}, -2);
        w->spriteRenderer2 = AddSprite(o, "Layer2", "Walls/wall_blue", {2, 44}, -1, Color::White().WithAlpha(0));
        w->glassSpriteRenderer = AddSprite(o, "Glass", "Walls/wall_glass", {2, 44}, 0);
        return o;
    };
    GameObject* sideL = makeSide(true);
    GameObject* sideR = makeSide(false);
    // The dead column waits above the view and slides down when a middle pass starts.
    GameObject* deadColumn = MakeSolidZone("TileMiddleDead", middle, "tileDead", {0, 50, 10}, {0.3f, 44}, true);
    AddSprite(deadColumn, "Line", "Walls/light_strip", {0.15f, 44}, -5, Color(1, 0.3f, 0.4f, 0.6f));
    middle->SetActive(false);

    // The wall a revived character lands on, drawn like a track wall where none stands.
    GameObject* revive = GameObject::Create("WallRevive", root);
    revive->SetTag("wallRevive");
    auto* reviveWall = revive->AddComponent<RevivalWall>();
    // The offset is 4 rather than half the height, so this box spans y −1 to 9: a character placed
    // at the object's position has a unit of wall below it, not just the wall's foot.
    reviveWall->solidBox = AddBox(revive, {1.7f, 10.f}, {0, 4.f}, false);
    for (int i = 0; i < 2; ++i)
        reviveWall->pieces.emplace_back(AddSprite(revive, "Layer" + std::to_string(i), "Walls/wall_blue", {2, 10}, -2),
                                        AddSprite(revive, "Glass" + std::to_string(i), "Walls/wall_glass", {2, 10}, 0));
    revive->SetActive(false);

    // The boss: hidden until a boss section shows it.
    GameObject* boss = GameObject::Create("Boss", root);
    boss->SetLayer(kLayerBoss);
    auto* bossBody = boss->AddComponent<Rigidbody2D>();
    bossBody->SetGravityScale(0);
    bossBody->SetFreezeRotation(true);
    bossBody->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    AddBox(boss, {1.4f, 1.4f}, {0, 0}, false);
    auto* bossAnim = boss->AddComponent<Animator>();
    auto* bossManager = boss->AddComponent<BossManager>();
    bossManager->physicsBody = bossBody;
    bossManager->animator = bossAnim;
    AddSprite(boss, "Wheel", "Players/boss_wheel", {0.7f, 0.7f}, 9)->transform().SetLocalPosition({0, -0.55f, 0});
    GameObject* bossPart = GameObject::Create("Body", boss);
    AddSprite(bossPart, "Icon", "Players/boss", {1.5f, 1.5f}, 10);
    boss->SetActive(false);
    ctx.bossManager = bossManager;

    // Overlay canvas: score, tap to start, black panel.
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 0);
    canvas->gameObject().SetTag("Canvas");
    ctx.canvasObj = &canvas->gameObject();
    Canvas* overlay = UiBuilder::CreateCanvas("CanvasOverlay", 10);  // popups and notices
    ctx.canvasOverlayObj = &overlay->gameObject();
    Label* score = UiBuilder::CreateLabel("scoreTxt", ctx.canvasObj, "0", 96, {0.5f, 1.f}, {0, -160}, {600, 140});
    ctx.scoreLabelObj = &score->gameObject();
    GameObject* tap = UiBuilder::CreatePanel("tapTutorialCg", ctx.canvasObj);
    tap->AddComponent<FadeGroup>();
    UiBuilder::CreateLabel("Text", tap, "TAP TO START", 72, {0.5f, 0.5f}, {0, -300}, {900, 120});
    ctx.tapToStartObj = tap;
    GameObject* black = UiBuilder::CreatePanel("blackPanelCG", ctx.canvasObj);
    // The image is much larger than the 1080 × 1920 frame, so it still covers the screen on wider
    // or taller shapes.
    UiBuilder::CreateImage("Black", black, Sprites::White(), {0.5f, 0.5f}, {0, 0}, {4000, 8000}, Color::Black());
    // The panel is hidden twice, by zero alpha and by being inactive. Showing it takes both
    // activating the object and raising the alpha.
    black->AddComponent<FadeGroup>()->SetAlpha(0);
    black->SetActive(false);
    ctx.blackPanelObj = black;

    GameObject* ready = GameObject::Create("TutorialReadyGo", root);
    ready->AddComponent<TutorialReadyGo>();
    GameObject::Create("InputTouch", root)->AddComponent<InputTouch>();
    GameObject::Create("TrackSurface", root)->AddComponent<TrackSurface>();

    // The controller last among gameplay objects: its creation reads the camera and makes the character.
    GameObject* gcObj = GameObject::Create("GameController", root);
    // The fields below are filled after AddComponent returns, so code that runs while the
    // component is being created cannot read them. It can use Current(), where the camera, boss
    // and layout roots are already set.
    auto* gc = gcObj->AddComponent<GameController>();
    gc->normalObj = normal;
    gc->middleObj = middle;
    gc->wallLeftModeMiddleTf = sideL;
    gc->wallRightModeMiddleTf = sideR;
    gc->wallDeadLeftObj = deadL;
    gc->wallDeadRightObj = deadR;
    gc->bossManager = bossManager;
    gc->tapTutorialCg = tap;
    gc->wallFirstObj = first;
    gc->scoreTxt = ctx.scoreLabelObj;
    gc->wallRevivalObj = revive;
    gc->tileMiddleDeadObj = deadColumn;
    gc->blackPanelCG = black;
    gc->mainObjectCameraFollow = follow;
    gc->cameraHalfHeightDefault = kCameraHalfHeight;
    ctx.gameController = gc;
    // The world manager was created long before the controller, so its link back can be made only
    // now.
    world->gameController = gc;
}

}  // namespace zen
