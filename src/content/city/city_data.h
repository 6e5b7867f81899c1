#pragma once
// The city layout as authored in data/city/city.json (written by
// tools/city/make_city.py): surfaces, buildings, props, the road network
// and the placements the rest of the game needs. Plain data, no engine.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math/math.h"

namespace city {

using eng::Vector3;

struct Rect {  // on the ground plane: x and z
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

struct Pose {
  Vector3 pos{0, 0, 0};
  float yaw = 0;
};

struct Box {  // a world box by centre and size
  Vector3 center{0, 0, 0}, size{1, 1, 1};
};

struct Road {
  Rect area;
  bool alongX = false;  // runs east-west
  bool twoWay = false;
  float centerLine = 0;  // z of an east-west road, x of a north-south one
};

struct Building {
  std::string name;  // empty for ordinary houses
  float x = 0, z = 0, width = 0, height = 0, depth = 0;
  Vector3 color{1, 1, 1}, roof{0.3f, 0.3f, 0.3f};
  bool brick = false;
};

struct Prop {
  std::string kind;  // lamp, tree, palm, bench, bin, sign, fence, kiosk, fountain, lifeguard
  Pose pose;
};

// One road of the traffic network between two junctions. Nodes are named
// "1", "2", ... in order; node 1's previous and the last node's next are the
// start and end junctions. Cars on a one-way path drive from node 1 on.
struct RoadPath {
  std::string name;
  std::vector<Vector3> nodes;
  bool twoWay = false;
  float width = 5;  // half-width of the road
  int start = -1, end = -1;  // junction indices
};

struct JunctionWay {
  int path = -1;
  bool first = true;  // the path's node "1" (else its last node)
  int mode = 0;       // 1 two-way road, 0 one-way
};

struct LightPost {
  int way = 1;  // 1-based way it shows
  Pose pose;
};

struct Junction {
  std::string name;
  Vector3 pos{0, 0, 0};
  std::vector<JunctionWay> ways;  // at most 4, in the order way1 .. way4
  bool lights = false;
  std::vector<int> phases;  // bit masks of ways per phase
  float greenTime = 0;
  std::vector<LightPost> lightPosts;
};

// Steps rising evenly from the floor at `bottom` to the upper floor's height
// at `top` (points on the ground plane, y unused), then a landing `landing`
// metres long.
struct Stair {
  Vector3 bottom, top;
  float width = 1.5f, landing = 1.5f;
};

struct Interior {
  std::string name;
  Rect floor;
  std::optional<Rect> upperFloor;
  std::optional<Stair> stair;  // up to the upper floor
  float upperY = 0, height = 3.2f;
  std::vector<Vector3> lights;
  Box doorIn, doorOut;            // trigger volumes: in the city, inside
  Vector3 arriveIn, arriveOut;    // where each doorway puts the player
};

struct House {
  int count_this_house = 0;
  std::string building, interior;
  Vector3 salePoint;
  Pose plaque;
};

struct Drop {
  std::string name;
  int id = 0;  // drop identifier 1..6
  Vector3 pos;
};

struct Pack {
  int pack_nomber = 0;
  Vector3 pos;
};

struct PromptVolume {
  std::string name;
  int number = 0;
  Box box;
};

struct GarageRoom {
  Vector3 origin;
  Rect floor;
  Vector3 cameraPos, cameraEuler;
  Vector3 displayParent, displayLocal;
  float displayYaw = 0;
};

struct Placements {
  Pose carStart, playerStart;
  Vector3 playerRescue, carRescue;
  Rect worldBounds;
  Pose houseAgent;
  std::vector<PromptVolume> prompts;
  std::vector<Vector3> coins;
  std::vector<Pack> packs;
  std::vector<Drop> drops;
  std::vector<Interior> interiors;
  std::vector<House> houses;
  GarageRoom garage;
  std::vector<Pose> ratingTerminals;  // yaw: the kiosk faces its open side
  std::vector<Pose> carFinderPoints;
  struct TalkingSpot {
    Pose a, b;  // each faces the other
  };
  std::vector<TalkingSpot> talkingSpots;
};

struct CityData {
  float groundHeight = 20, kerb = 0.15f;
  std::vector<Road> roads;
  std::vector<Rect> blocks, sidewalks, crossings, plazas, parks, fields, markings;
  std::vector<bool> crossingsAcrossX;  // per crossing: stripes run along x
  Rect beach, seaZone;
  std::vector<Rect> sea;  // the water around the land
  float seaLevel = 19.7f, seaTop = 21.4f, seaZoneBottom = 18, seaZoneTop = 26;
  struct Wall {
    Rect area;
    float height = 0;
  };
  std::vector<Wall> edgeWalls;  // along the land's edges without a shore, and around the rooms' ground
  Rect roomsGround;             // under the rooms far from town
  std::vector<Building> buildings;
  std::vector<Prop> props;
  std::vector<RoadPath> paths;
  std::vector<Junction> junctions;
  Placements placements;

  // Parses the JSON; nothing (and a log line) when the file is missing or malformed.
  static std::optional<CityData> Load(const std::filesystem::path& file);
  // city/city.json in the game's data folder (eng::DataFolder).
  static std::filesystem::path DefaultFile();
};

}  // namespace city
