/*
 * Registers one factory for each effect path the board names. Most effects are described by a
 * Look, from which the shared builder makes a root with the despawn timer, an animated picture
 * and, if asked for, a burst of sparks. The combo label has a factory of its own, with a text mesh
 * and a root that follows the camera. FxGameManager finds the sprite or text through the root's
 * first child, so the order in which children are created matters.
 */
#include "presentation/fx_templates.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sorting_layers.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/sprites.hpp"
#include "platform/render/text_anchor.hpp"
#include "platform/render/text_mesh.hpp"
#include "presentation/despawn_fx.hpp"
#include "presentation/fx_animate.hpp"
#include "presentation/fx_game_manager.hpp"
#include "presentation/follow_camera_height.hpp"

namespace zen {

namespace {
// The registrations below fill this by position, so moving or inserting a field shifts their
// values. A row that stops early keeps the defaults: the jump puff ends at the blend mode, so its
// burst stays 0 and it gets no sparks.
struct Look {
    std::string sprite;
    Color tint = Color::White();
    float size = 1;      // world units
    float life = 0.5f;   // seconds
    float scaleFrom = 0.5f, scaleTo = 1.3f, rise = 0, spin = 0;
    BlendMode blend = BlendMode::Additive;
    int burst = 0;       // particles
    Color burstColor = Color::White();
    float burstSpeed = 4;
};

// A picture that cannot be loaded becomes a plain circle, so the effect still shows.
SpritePtr Pic(const std::string& path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::Circle();
}

GameObject* Build(const Look& look, const char* name) {
    GameObject* root = GameObject::Create(name);
    // Slightly longer than the picture's life, so the fade can finish: a life of 0.45 s gives 0.5
    // s.
    root->AddComponent<DespawnFx>()->timeDelay = look.life + 0.05f;
    GameObject* pic = GameObject::Create("Picture", root);  // first child: the tinted sprite
    auto* sr = pic->AddComponent<SpriteRenderer>();
    sr->SetSprite(Pic(look.sprite));
    sr->SetSize({look.size, look.size});
    sr->SetColor(look.tint);
    sr->SetBlend(look.blend);
    sr->SetSortingLayerName("Fx");
    auto* anim = pic->AddComponent<FxAnimate>();
    anim->duration = look.life;
    anim->scaleFrom = look.scaleFrom;
    anim->scaleTo = look.scaleTo;
    anim->rise = look.rise;
    anim->spin = look.spin;
    // The fade starts at 30 percent of the life, for example 0.15 s into 0.5 s.
    anim->fadeDelay = look.life * 0.3f;
    if (look.burst > 0) {
        // Placed beside the picture, not under it, so the picture's scaling and spin do not act on
        // the sparks. FxAnimate reaches them through the root to replay them.
        GameObject* sparks = GameObject::Create("Sparks", root);
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->SetLooping(false);
        // With no steady emission, all the sparks come from the single burst at time 0, and the
        // particle limit below is just that burst's size.
        ps->SetEmissionRate(0);
        ps->SetBursts({{0, look.burst}});
        ps->SetDuration(look.life);
        // Sparks live between half and all of the effect's life, so they are gone before the
        // root's slightly longer delay ends.
        ps->SetStartLifetime(look.life * 0.5f, look.life);
        ps->SetStartSpeed(look.burstSpeed * 0.5f, look.burstSpeed);
        ps->SetStartSize(0.08f, 0.2f);
        ps->SetStartColor(look.burstColor, Color::White());
        ps->SetSizeOverLifetime(0.2f);
        ps->SetFadeOut(true);
        ps->SetSprite(Sprites::Circle());
        ps->SetBlend(BlendMode::Additive);
        ps->SetSimulationSpace(SimulationSpace::World);
        ps->SetMaxParticles(look.burst);
        ps->SetSortingLayerName("Fx");
    }
    return root;
}

void Add(const std::string& path, Look look, const char* name) {
    // The first registration of a path wins; a second call, or two fields naming the same path,
    // changes nothing.
    if (Templates::Has(path)) return;
    // The factory can run long after this call, so it holds its own copy of the look. The name is
    // kept as a bare pointer and must be a string literal or live as long.
    Templates::Register(path, [look, name] {
        return Build(look, name);
    });
}
}  // namespace

void RegisterFxTemplates(const FxGameManager& b) {
    // The three arrays share one index, in the order FxJumpToWall uses for colour sets 0 to 3.
    const Color sets[4] = {Color::Rgb8(47, 168, 255), Color::Rgb8(255, 201, 60), Color::Rgb8(53, 242, 138),
                           Color::Rgb8(255, 79, 210)};
    const char* names[4] = {"blue", "yellow", "green", "pink"};
    const std::string* hits[4] = {&b.hitBlueTemplate, &b.hitYellowTemplate, &b.hitGreenTemplate, &b.hitPinkTemplate};

    // Read in Look's order: size 1.1, life 0.35 s, scale from 0.4 to 1.2, no rise, no spin. It is
    // the one picture here blended by alpha instead of added light.
    Add(b.fxJumpTemplate, {"Effects/puff", Color::White(), 1.1f, 0.35f, 0.4f, 1.2f, 0, 0, BlendMode::Alpha}, "FxJump");
    for (int i = 0; i < 4; ++i)
        Add(*hits[i], {std::string("Effects/spark_") + names[i], Color::White(), 1.4f, 0.4f, 0.5f, 1.3f, 0, 40,
                       BlendMode::Additive, 10, sets[i], 5},
            "FxHit");
    Add(b.hitWallBossTemplate, {"Effects/spark_boss", Color::White(), 1.8f, 0.45f, 0.5f, 1.4f, 0, -30,
                                BlendMode::Additive, 12, Color::Rgb8(255, 90, 60), 6},
        "FxHitBoss");
    Add(b.hitCrazyTemplate, {"Effects/spark_crazy", Color::White(), 1.6f, 0.4f, 0.5f, 1.4f, 0, 60,
                             BlendMode::Additive, 12, Color::Rgb8(255, 120, 255), 6},
        "FxHitCrazy");
    Add(b.fxHitDiamondTemplate, {"Effects/burst", Color::Rgb8(120, 240, 255), 1.6f, 0.5f, 0.3f, 1.6f, 0, 0,
                                 BlendMode::Additive, 14, Color::Rgb8(140, 250, 255), 5},
        "FxDiamond");
    Add(b.fxPerfectMiddle, {"Effects/ring", Color::White(), 2.2f, 0.45f, 0.3f, 1.5f, 0, 0, BlendMode::Additive, 8,
                            Color::Rgb8(255, 240, 160), 4},
        "FxPerfectMiddle");
    // The white tint is replaced on spawn, when ChangeColor applies the new set's colour.
    Add(b.fxChangeColorObj, {"Effects/flash", Color::White(), 7.f, 0.6f, 0.4f, 1.6f, 0, 0, BlendMode::Additive},
        "FxChangeColor");
    Add(b.fxChangeColorFeverObj, {"Effects/flash_fever", Color::White(), 8.f, 0.7f, 0.4f, 1.8f, 0, 90,
                                  BlendMode::Additive, 16, Color::Rgb8(255, 100, 240), 7},
        "FxChangeColorFever");

    // Combo label: the first child is a text mesh reading "x" and the combo.
    if (!Templates::Has(b.fxPerfect)) {
        Templates::Register(b.fxPerfect, [] {
            GameObject* root = GameObject::Create("FxPerfectCombo");
            // The label's 0.7 s animation plus the same 0.05 s margin as the other effects.
            root->AddComponent<DespawnFx>()->timeDelay = 0.75f;
            // Rises beside the character, not down the screen into the spectrum bars.
            root->AddComponent<FollowCameraHeight>();
            // The camera follower moves the root while FxAnimate moves this child locally, so the
            // two movements add up instead of overwriting each other.
            GameObject* label = GameObject::Create("Label", root);
            auto* tm = label->AddComponent<TextMesh>();
            tm->SetFontSize(72);
            tm->SetCharacterSize(1.5f);  // about a unit tall: readable at a glance mid-dash
            tm->SetColor(Color::Rgb8(255, 244, 170));
            tm->SetAnchor(TextAnchor::MiddleCenter);
            tm->SetFont("Fonts/DejaVuSans-Bold");
            tm->SetSortingLayerName("Fx");
            auto* anim = label->AddComponent<FxAnimate>();
            anim->duration = 0.7f;
            anim->scaleFrom = 0.6f;
            anim->scaleTo = 1.f;
            anim->rise = 1.2f;
            // Stays opaque for the first half of its life, so the number can be read before it
            // fades.
            anim->fadeDelay = 0.35f;
            return root;
        });
    }
}

}  // namespace zen
