/*
 * Keeps a boss wall's two picture layers, glass and solid box at one height and fades between the
 * layers when the colour set changes. Setup shows one layer and hides the other, and ChangeColor
 * relies on that hidden layer to fade in from nothing. Recording the height makes the wall part of
 * a column, whose pictures TrackSurface clips.
 */
#include "game/wall_boss.hpp"

#include "game/track_palette.hpp"
#include "game/game_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/tween.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace zen {

WallBoss::WallBoss() { colorTransparent.a = 0; }

void WallBoss::Setup(TrackPalette* ccm) {
    changeColorManager = ccm;
    isChangingColor = false;
    if (!spriteRenderer1 || !spriteRenderer2) return;
    SpriteRenderer* on = TrackPalette::Current().CurrentIndexObjectSetColor() == 0 ? spriteRenderer1 : spriteRenderer2;
    SpriteRenderer* off = on == spriteRenderer1 ? spriteRenderer2 : spriteRenderer1;
    // Only the visible layer needs the current picture; the hidden one receives its own when
    // ChangeColor brings it in.
    on->SetSprite(TrackPalette::Current().GetSpriteWall());
    on->SetColor(colorWhite);
    off->SetColor(colorTransparent);
}

void WallBoss::SetHeight(float h, float widthSprite, float widthCollider) {
    surfaceHeight = h;
    for (SpriteRenderer* sr : {spriteRenderer1, spriteRenderer2, glassBg}) {
        if (!sr) continue;
        sr->SetSize({widthSprite, h});
        StandOnFoot(sr, h);
    }
    if (solidBox) {
        solidBox->SetSize({widthCollider, h});
        solidBox->SetOffset({0, h / 2.f});
    }
}

void WallBoss::SurfacePictures(std::vector<Renderer*>& out) {
    for (SpriteRenderer* sr : {glassBg, spriteRenderer1, spriteRenderer2})
        if (sr) out.push_back(sr);
}

void WallBoss::ChangeColor(int index) {
    if (!changeColorManager || isChangingColor || !spriteRenderer1 || !spriteRenderer2) return;
    SpriteRenderer* next = index == 0 ? spriteRenderer2 : spriteRenderer1;
    SpriteRenderer* old = next == spriteRenderer1 ? spriteRenderer2 : spriteRenderer1;
    isChangingColor = true;
    next->SetSprite(TrackPalette::Current().GetSpriteWall());
    // The fades run one after the other, so one layer is opaque when the other starts to go. With
    // a duration of 1 s the new picture is full at 1 s and the old one gone at 2 s.
    next->DoFade(1.f, durationChangeColor).OnComplete([this, old] {
        old->DoFade(0.f, durationChangeColor);
        isChangingColor = false;
    });
}

void WallBoss::ResetForReuse() {
    for (SpriteRenderer* sr : {spriteRenderer1, spriteRenderer2})
        if (sr) Tweens::Kill(sr);
    Tweens::Kill(&transform());
    // Killing the fade may skip its completion step, so the flag is cleared by hand.
    isChangingColor = false;
}

}  // namespace zen
