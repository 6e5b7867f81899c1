#pragma once
// The rating kiosk template: a pillar with a screen, a canopy and a lit star
// sign, solid and kept clear by walkers; its host beside it; and its
// interface on the game screen, pinned over the kiosk: the display (title and
// the four dialogue buttons), the no-connection and success displays, the
// host's speech bubble, and the dim veil that takes touches until the player
// is within 6.5 m. Keys: R rate (or change one's mind), N not, X remove,
// P go to Google Play, acting only when a finger could.
#include "platform/core/prefab.h"

namespace content {

eng::Prefab RatingKiosk();

}  // namespace content
