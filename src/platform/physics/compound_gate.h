#pragma once
// Bullet's contact tests for compound shapes, passed over when they cannot
// find anything. A body standing in the city overlaps several of its static
// groups at once (the street, the pavement, the block of houses beside
// it), and a car's chassis rides over the road on its wheels: Bullet then
// walks both compounds' trees every step to find that no two children
// meet. The gated algorithms are Bullet's own, asked only when the pair
// keeps contacts from before, or when some child of a static group could
// meet the other side; otherwise Bullet's test would change nothing, so
// the contacts and their order stay exactly Bullet's.
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

class btCollisionDispatcher;

namespace eng::physics_detail {

// Bullet's configuration settings with room for the gated algorithms in
// its pool of pair algorithms.
btDefaultCollisionConstructionInfo RoomForCompoundGates();

// Registers the gated algorithms on the dispatcher for every shape pair
// that the configuration hands to Bullet's compound algorithms; none when
// its pool has no room for them.
bool UseCompoundGates(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

}  // namespace eng::physics_detail
