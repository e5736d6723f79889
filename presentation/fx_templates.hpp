#pragma once
// The looks of the game scene's pooled effects (jump puff, hit sparks, diamond burst, combo label,
// perfect ring, colour-change flashes), registered as templates for the pool "PoolFx".
namespace zen {

class FxGameManager;

/// Registers every effect template named by the board's fields (once per process).
void RegisterFxTemplates(const FxGameManager& board);

}  // namespace zen
