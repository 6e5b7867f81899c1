/*
 * Reads the city's JSON file into a CityData. Load opens and parses the file, Parse fills the
 * surfaces and buildings, and ReadRoadNetwork and ReadPlacements fill the rest. Keys read with
 * at() are required: a missing one throws, and Load turns the exception into a log line and an
 * empty result, so callers never get a half-filled city. The few optional keys are tested with
 * contains or read through value().
 */
#include "content/city/city_data.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"

namespace city {
namespace {

using nlohmann::json;

// Corners are [x, z] pairs. Other keys in the object are ignored, which lets roads, walls and the
// sea zone keep their extra values beside min and max.
Rect ReadRect(const json& j) {
  return {j.at("min")[0].get<float>(), j.at("min")[1].get<float>(), j.at("max")[0].get<float>(),
          j.at("max")[1].get<float>()};
}
Vector3 ReadVec(const json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }
Pose ReadPose(const json& j) { return {ReadVec(j.at("pos")), j.at("yaw").get<float>()}; }
Box ReadBox(const json& j) { return {ReadVec(j.at("center")), ReadVec(j.at("size"))}; }
// Keeps the file's order, which Parse relies on to match crossings with their stripe directions.
std::vector<Rect> ReadRects(const json& j) {
  std::vector<Rect> out;
  for (const json& r : j) out.push_back(ReadRect(r));
  return out;
}

Interior ReadInterior(const json& j) {
  Interior in;
  in.name = j.at("name");
  in.floor = ReadRect(j.at("floor"));
  in.height = j.at("height");
  // Without this key upperY stays 0. BuildCity also raises the stair to upperY, so an interior
  // with a stair needs an upper floor too.
  if (j.contains("upper_floor")) {
    in.upperFloor = ReadRect(j["upper_floor"]);
    in.upperY = j["upper_floor"].at("y");
  }
  if (j.contains("stair")) {
    const json& s = j["stair"];
    // Stair points are [x, z] pairs, unlike the triples ReadVec takes: [12, 5] becomes (12, 0, 5).
    auto xz = [](const json& p) { return Vector3{p.at(0).get<float>(), 0, p.at(1).get<float>()}; };
    // A landing left out is as long as the stair is wide.
    in.stair = Stair{xz(s.at("bottom")), xz(s.at("top")), s.at("width"), s.value("landing", s.at("width").get<float>())};
  }
  for (const json& l : j.at("lights")) in.lights.push_back(ReadVec(l));
  in.doorIn = ReadBox(j.at("door_in"));
  in.doorOut = ReadBox(j.at("door_out"));
  in.arriveIn = ReadVec(j.at("arrive_in"));
  in.arriveOut = ReadVec(j.at("arrive_out"));
  return in;
}

Placements ReadPlacements(const json& j) {
  Placements p;
  p.carStart = ReadPose(j.at("car_start"));
  p.playerStart = ReadPose(j.at("player_start"));
  p.playerRescue = ReadVec(j.at("player_rescue"));
  p.carRescue = ReadVec(j.at("car_rescue"));
  p.worldBounds = ReadRect(j.at("world_bounds"));
  p.houseAgent = ReadPose(j.at("house_agent"));
  for (const json& v : j.at("prompt_volumes"))
    p.prompts.push_back({v.at("name"), v.at("number"), {ReadVec(v.at("center")), ReadVec(v.at("size"))}});
  for (const json& c : j.at("coins")) p.coins.push_back(ReadVec(c));
  for (const json& k : j.at("secret_packs")) p.packs.push_back({k.at("pack_nomber"), ReadVec(k.at("pos"))});
  for (const json& d : j.at("drops")) p.drops.push_back({d.at("name"), d.at("id"), ReadVec(d.at("pos"))});
  for (const json& i : j.at("interiors")) p.interiors.push_back(ReadInterior(i));
  // The plaque's position sits under "plaque" rather than "pos", so its pose is put together here
  // instead of by ReadPose.
  for (const json& h : j.at("houses"))
    p.houses.push_back({h.at("count_this_house"), h.at("building"), h.at("interior"), ReadVec(h.at("sale_point")),
                        {ReadVec(h.at("owned").at("plaque")), h.at("owned").at("yaw").get<float>()}});
  const json& g = j.at("garage_room");
  // Filled by position, in the order GarageRoom declares its members. Several neighbours are
  // vectors, so reordering them there would swap values without a compile error.
  p.garage = {ReadVec(g.at("origin")), ReadRect(g.at("floor")), ReadVec(g.at("camera").at("pos")),
              ReadVec(g.at("camera").at("euler")), ReadVec(g.at("display_car").at("parent_pos")),
              ReadVec(g.at("display_car").at("local")), g.at("display_car").at("yaw").get<float>()};
  for (const json& t : j.at("rating_terminals")) p.ratingTerminals.push_back(ReadPose(t));
  for (const json& f : j.at("car_finder_points")) p.carFinderPoints.push_back(ReadPose(f));
  for (const json& s : j.at("talking_spots")) p.talkingSpots.push_back({ReadPose(s.at("a")), ReadPose(s.at("b"))});
  return p;
}

// Paths name their junctions, so the names are gathered first and turned into indices. The
// junctions themselves are stored last, from the same array in the same order, which keeps those
// indices valid for c.junctions.
void ReadRoadNetwork(const json& j, CityData& c) {
  std::vector<std::string> names;
  for (const json& jn : j.at("junctions")) names.push_back(jn.at("name"));
  // The first match wins if a name occurs twice; an unknown name gives -1, the same as an unset
  // start or end.
  auto index = [&](const std::string& n) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == n) return int(i);
    return -1;
  };
  for (const json& jp : j.at("paths")) {
    RoadPath p;
    p.name = jp.at("name");
    for (const json& n : jp.at("nodes")) p.nodes.push_back(ReadVec(n));
    p.twoWay = jp.at("two_way");
    p.width = jp.at("width");
    p.start = index(jp.at("start"));
    p.end = index(jp.at("end"));
    c.paths.push_back(std::move(p));
  }
  for (const json& jn : j.at("junctions")) {
    Junction jc;
    jc.name = jn.at("name");
    jc.pos = ReadVec(jn.at("pos"));
    // The path is a number taken straight from the file, not looked up by name as junctions are.
    // An "end" other than "first" means the path's last node.
    for (const json& w : jn.at("ways"))
      jc.ways.push_back({w.at("path"), w.at("end") == "first", w.at("mode")});
    jc.lights = jn.at("lights");
    // Only a junction with lights needs phases, green_time and light_posts; elsewhere they may be
    // left out and the defaults stay.
    if (jc.lights) {
      jc.phases = jn.at("phases").get<std::vector<int>>();
      jc.greenTime = jn.at("green_time");
      for (const json& l : jn.at("light_posts"))
        jc.lightPosts.push_back({l.at("way"), {ReadVec(l.at("pos")), l.at("yaw").get<float>()}});
    }
    c.junctions.push_back(std::move(jc));
  }
}

CityData Parse(const json& j) {
  CityData c;
  c.groundHeight = j.at("ground_height");
  c.kerb = j.at("kerb");
  for (const json& r : j.at("roads"))
    c.roads.push_back({ReadRect(r), r.at("axis") == "x", r.at("two_way"), r.at("center")});
  c.blocks = ReadRects(j.at("blocks"));
  c.sidewalks = ReadRects(j.at("sidewalks"));
  c.crossings = ReadRects(j.at("crossings"));
  // Second pass over the same array, giving one flag per rectangle; Markings reads both lists with
  // one index.
  for (const json& x : j.at("crossings")) c.crossingsAcrossX.push_back(x.at("across") == "x");
  c.plazas = ReadRects(j.at("plazas"));
  c.parks = ReadRects(j.at("parks"));
  c.fields = ReadRects(j.at("fields"));
  c.markings = ReadRects(j.at("markings"));
  c.beach = ReadRect(j.at("beach"));
  c.sea = ReadRects(j.at("sea").at("areas"));
  c.seaLevel = j.at("sea").at("level");
  c.seaTop = j.at("sea").at("top");
  for (const json& w : j.at("edge_walls")) c.edgeWalls.push_back({ReadRect(w), w.at("height")});
  c.roomsGround = ReadRect(j.at("rooms_ground"));
  c.seaZone = ReadRect(j.at("sea_zone"));
  c.seaZoneBottom = j.at("sea_zone").at("bottom");
  c.seaZoneTop = j.at("sea_zone").at("top");
  for (const json& b : j.at("buildings")) {
    Building B;
    B.name = b.value("name", "");
    // The centre is [x, z] but the size is [width, height, depth], so index 1 means z in one and
    // height in the other.
    B.x = b.at("center")[0];
    B.z = b.at("center")[1];
    B.width = b.at("size")[0];
    B.height = b.at("size")[1];
    B.depth = b.at("size")[2];
    B.color = ReadVec(b.at("color"));
    B.roof = ReadVec(b.at("roof"));
    // Any other style leaves brick false, and KindOf then goes by height and hash.
    B.brick = b.at("style") == "brick";
    c.buildings.push_back(std::move(B));
  }
  for (const json& p : j.at("props")) c.props.push_back({p.at("kind"), ReadPose(p)});
  ReadRoadNetwork(j.at("road_network"), c);
  c.placements = ReadPlacements(j.at("placements"));
  return c;
}

}  // namespace

std::optional<CityData> CityData::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    eng::Log("city: cannot read " + file.string());
    return std::nullopt;
  }
  // Covers both broken JSON and the missing keys or wrong types that Parse meets; the partly
  // filled CityData is dropped as the exception leaves Parse.
  try {
    return Parse(json::parse(in));
  } catch (const std::exception& e) {
    eng::Log("city: " + file.string() + " is malformed: " + e.what());
    return std::nullopt;
  }
}

std::filesystem::path CityData::DefaultFile() { return eng::DataFolder::File("city/city.json"); }

}  // namespace city
