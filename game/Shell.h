#pragma once
// The long-lived objects every scene brings: the base controller with its
// overlay panels, the coin wallet with its counter, the sound cues and the
// advertising controller. Only the first copy of each stays; the copies a
// later scene brings destroy themselves.
namespace lumo {
class Engine;
}

namespace game {

void build_shell(lumo::Engine& engine);

}  // namespace game
