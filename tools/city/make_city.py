#!/usr/bin/env python3
"""Writes data/city/city.json: the coastal city's layout, deterministically.

Run from the repository root: python3 tools/city/make_city.py
The game reads only the JSON; this script is how it was authored.
"""
import json
import math
import random

R = random.Random(8)
GROUND = 20.0      # road surface and open ground
KERB = 0.15        # sidewalks stand this much above the road
SIDEWALK = 4.0
BLOCK_GROUND = GROUND + 0.05  # lawns inside the blocks
SQUARE = GROUND + 0.1         # paved squares and the park

# Street lines of the grid: x of north-south roads, z of east-west roads.
X_LINES = [200, 350, 500, 650, 800, 950, 1100]
Z_LINES = [345, 495, 645, 795, 945, 1095, 1245]
# Two-way roads; the others are one-way, in the direction given (+1 / -1).
X_TWO_WAY = {200, 650, 950, 1100}
Z_TWO_WAY = {345, 495, 795, 1095, 1245}
X_ONE_WAY_DIR = {350: +1, 500: -1, 800: +1}   # +1: towards +z
Z_ONE_WAY_DIR = {645: +1, 945: -1}            # +1: towards +x
AVENUES_X = {650, 950}
AVENUES_Z = {495, 795, 1095}
PERIMETER_X = {X_LINES[0], X_LINES[-1]}
PERIMETER_Z = {Z_LINES[0], Z_LINES[-1]}


def half_width_x(x):
    return 7.0 if x in AVENUES_X else (6.0 if x in X_TWO_WAY else 5.0)


def half_width_z(z):
    return 7.0 if z in AVENUES_Z else (6.0 if z in Z_TWO_WAY else 5.0)


def r2(v):
    return round(v, 2)


def rect(x0, z0, x1, z1):
    return {"min": [r2(min(x0, x1)), r2(min(z0, z1))], "max": [r2(max(x0, x1)), r2(max(z0, z1))]}


city = {"version": 1, "ground_height": GROUND, "kerb": KERB}

# ---- road surfaces: east-west roads run through the junctions, the
# north-south ones are cut between them (no overlapping surfaces) ----
roads = []
for x in X_LINES:
    hw = half_width_x(x)
    for k in range(len(Z_LINES) - 1):
        roads.append({**rect(x - hw, Z_LINES[k] + half_width_z(Z_LINES[k]), x + hw,
                             Z_LINES[k + 1] - half_width_z(Z_LINES[k + 1])),
                      "axis": "z", "two_way": x in X_TWO_WAY, "center": x})
for z in Z_LINES:
    hw = half_width_z(z)
    roads.append({**rect(X_LINES[0] - half_width_x(X_LINES[0]), z - hw, X_LINES[-1] + half_width_x(X_LINES[-1]), z + hw),
                  "axis": "x", "two_way": z in Z_TWO_WAY, "center": z})
city["roads"] = roads

# ---- blocks between the roads ----
blocks = []
for i in range(len(X_LINES) - 1):
    for j in range(len(Z_LINES) - 1):
        x0 = X_LINES[i] + half_width_x(X_LINES[i])
        x1 = X_LINES[i + 1] - half_width_x(X_LINES[i + 1])
        z0 = Z_LINES[j] + half_width_z(Z_LINES[j])
        z1 = Z_LINES[j + 1] - half_width_z(Z_LINES[j + 1])
        blocks.append((i, j, x0, z0, x1, z1))
city["blocks"] = [rect(b[2] + SIDEWALK, b[3] + SIDEWALK, b[4] - SIDEWALK, b[5] - SIDEWALK) for b in blocks]

PARK = (1, 4)          # x 350..500, z 945..1095
START_BLOCK = (3, 3)   # x 650..800, z 795..945: the start square
CENTRE_BLOCK = (4, 3)  # x 800..950, z 795..945: the apartment tower
DORM_BLOCK = (1, 1)    # x 350..500, z 495..645

sidewalks, crossings, plazas, parks = [], [], [], []
for (i, j, x0, z0, x1, z1) in blocks:
    s = SIDEWALK
    sidewalks += [rect(x0, z0, x1, z0 + s), rect(x0, z1 - s, x1, z1),
                  rect(x0, z0 + s, x0 + s, z1 - s), rect(x1 - s, z0 + s, x1, z1 - s)]

# Crossings on every road arm next to a junction, in line with the corner sidewalks.
for x in X_LINES:
    for z in Z_LINES:
        hx, hz = half_width_x(x), half_width_z(z)
        for side in (-1, 1):
            # across the east-west road, west and east of the junction
            cx0 = x + side * hx
            cx1 = cx0 + side * SIDEWALK
            if X_LINES[0] <= min(cx0, cx1) and max(cx0, cx1) <= X_LINES[-1]:
                crossings.append({**rect(cx0, z - hz, cx1, z + hz), "across": "z"})
            cz0 = z + side * hz
            cz1 = cz0 + side * SIDEWALK
            if Z_LINES[0] <= min(cz0, cz1) and max(cz0, cz1) <= Z_LINES[-1]:
                crossings.append({**rect(x - hx, cz0, x + hx, cz1), "across": "x"})
city["sidewalks"] = sidewalks
city["crossings"] = crossings

# ---- lane markings ----
markings = []
def dashes(a0, a1, fixed, axis, width=0.15, dash=3.0, gap=6.0):
    t = a0
    while t + dash <= a1:
        if axis == "x":
            markings.append(rect(t, fixed - width / 2, t + dash, fixed + width / 2))
        else:
            markings.append(rect(fixed - width / 2, t, fixed + width / 2, t + dash))
        t += dash + gap

def solid(a0, a1, fixed, axis, width=0.15):
    if axis == "x":
        markings.append(rect(a0, fixed - width / 2, a1, fixed + width / 2))
    else:
        markings.append(rect(fixed - width / 2, a0, fixed + width / 2, a1))

for lines, other, hw_of, hw_other, two_way, axis in (
        (X_LINES, Z_LINES, half_width_x, half_width_z, X_TWO_WAY, "z"),
        (Z_LINES, X_LINES, half_width_z, half_width_x, Z_TWO_WAY, "x")):
    for c in lines:
        hw = hw_of(c)
        for k in range(len(other) - 1):
            a0 = other[k] + hw_other(other[k]) + SIDEWALK + 0.5
            a1 = other[k + 1] - hw_other(other[k + 1]) - SIDEWALK - 0.5
            if c in two_way:
                solid(a0, a1, c - 0.12, axis)
                solid(a0, a1, c + 0.12, axis)
            else:
                dashes(a0, a1, c - hw / 3, axis)
                dashes(a0, a1, c + hw / 3, axis)
            # stop lines just before the crossings
            for a in (a0 - 0.3, a1 + 0.3):
                if axis == "z":
                    markings.append(rect(c - hw + 0.3, a - 0.25, c + hw - 0.3, a + 0.25))
                else:
                    markings.append(rect(a - 0.25, c - hw + 0.3, a + 0.25, c + hw - 0.3))
city["markings"] = markings

# ---- open places: the start square, the park, courtyards ----
plazas.append({**rect(661, 806, 742, 878), "name": "start_square"})
plazas.append({**rect(810, 806, 880, 835), "name": "tower_forecourt"})
for (i, j, x0, z0, x1, z1) in blocks:
    if (i, j) == PARK:
        parks.append({**rect(x0 + SIDEWALK, z0 + SIDEWALK, x1 - SIDEWALK, z1 - SIDEWALK), "name": "city_park"})
city["plazas"] = plazas
city["parks"] = parks

# ---- the shore, the sea and the edges of the land ----
# The land is x 70..1400, z 200..1400: the beach along its west side runs
# into the sea; walls a car cannot cross close the other three sides. The
# sea fills the rest of the world box (x -500..2500, z -570..2500), so there
# is something under every point a fallen car or walker is put back over,
# except the walled ground around the rooms far from town.
LAND = (70, 200, 1400, 1400)
ROOMS_GROUND = (2060, 2060, 2340, 2340)
BEACH = rect(LAND[0], LAND[1], 194, LAND[3])
city["beach"] = BEACH
WORLD = (-500, -570, 2500, 2500)
rx0, rz0, rx1, rz1 = ROOMS_GROUND
city["sea"] = {"areas": [rect(WORLD[0], WORLD[1], LAND[0], WORLD[3]),   # west of the beach
                         rect(LAND[0], WORLD[1], WORLD[2], LAND[1]),    # south
                         rect(LAND[2], LAND[1], WORLD[2], rz0),         # east
                         rect(LAND[0], LAND[3], LAND[2], WORLD[3]),     # north
                         rect(LAND[2], rz0, rx0, WORLD[3]),             # west of the rooms
                         rect(rx0, rz1, rx1, WORLD[3]),                 # north of the rooms
                         rect(rx1, rz0, WORLD[2], WORLD[3])],           # east of the rooms
               # The water's surface, and the top of its solid body: a car
               # driving in meets it with its body, a walker stops at it.
               "level": 19.7, "top": GROUND + 1.4}
WALL_H, WALL_T = 2.4, 1.0
# Walls stand just inside the edge, so nothing touching one touches the
# water beyond it.
def walls_inside(x0, z0, x1, z1, open_west=False):
    sides = [rect(x0, z0, x1, z0 + WALL_T),   # south
             rect(x0, z1 - WALL_T, x1, z1),   # north
             rect(x1 - WALL_T, z0 + WALL_T, x1, z1 - WALL_T)]  # east
    if not open_west:
        sides.append(rect(x0, z0 + WALL_T, x0 + WALL_T, z1 - WALL_T))
    return [{**w, "height": WALL_H} for w in sides]
city["edge_walls"] = walls_inside(*LAND, open_west=True) + walls_inside(*ROOMS_GROUND)
city["rooms_ground"] = rect(*ROOMS_GROUND)
city["sea_zone"] = {**rect(30, 280, 160, 1310), "bottom": 18.0, "top": 26.0}
# Open ground around the grid (grass fields), under the country house plot too.
city["fields"] = [rect(194, 200, 1400, 339), rect(194, 1251, 1400, 1400), rect(1106, 339, 1400, 1251)]

# ---- buildings ----
PALETTE = [[0.86, 0.80, 0.70], [0.78, 0.62, 0.50], [0.70, 0.72, 0.76], [0.93, 0.90, 0.82], [0.62, 0.66, 0.60],
           [0.85, 0.72, 0.55], [0.55, 0.58, 0.66], [0.90, 0.84, 0.74], [0.74, 0.52, 0.44], [0.80, 0.82, 0.86],
           [0.66, 0.74, 0.80], [0.96, 0.93, 0.88]]
ROOFS = [[0.35, 0.33, 0.32], [0.45, 0.30, 0.26], [0.30, 0.32, 0.36]]
buildings = []


def add_building(cx, cz, w, d, h, style=None, name=None, color=None):
    b = {"center": [r2(cx), r2(cz)], "size": [r2(w), r2(h), r2(d)],
         "color": color or R.choice(PALETTE), "roof": R.choice(ROOFS),
         "style": style or R.choice(["windows", "windows", "windows", "brick"])}
    if name:
        b["name"] = name
    buildings.append(b)
    return b


def height_at(cx, cz):
    # Taller towards the centre of town, low by the sea.
    d = math.hypot(cx - 850, cz - 850)
    top = max(10.0, 60.0 - d / 9.0)
    return R.uniform(8.0, top)


def line_of_lots(a0, a1, place):
    t = a0
    while a1 - t > 14:
        w = min(R.uniform(16, 34), a1 - t)
        place(t + w / 2, w)
        t += w + R.uniform(4, 8)   # alleys between houses lead to the courtyards


courtyard_spots = []
courtyards = []  # the lawns inside the rows of houses
for (i, j, x0, z0, x1, z1) in blocks:
    if (i, j) in (PARK, START_BLOCK):
        continue
    ix0, iz0, ix1, iz1 = x0 + SIDEWALK + 1, z0 + SIDEWALK + 1, x1 - SIDEWALK - 1, z1 - SIDEWALK - 1
    depth = R.uniform(16, 26)
    if (i, j) == CENTRE_BLOCK:
        add_building(915, 880, 40, 40, 72, "windows", "apartment_tower", [0.82, 0.84, 0.88])
        courtyard_spots.append((850, 900))
        continue
    line_of_lots(ix0 + depth, ix1 - depth, lambda c, w: add_building(c, iz0 + depth / 2, w, depth, height_at(c, iz0)))
    line_of_lots(ix0 + depth, ix1 - depth, lambda c, w: add_building(c, iz1 - depth / 2, w, depth, height_at(c, iz1)))
    line_of_lots(iz0, iz1, lambda c, w: add_building(ix0 + depth / 2, c, depth, w, height_at(ix0, c)))
    line_of_lots(iz0, iz1, lambda c, w: add_building(ix1 - depth / 2, c, depth, w, height_at(ix1, c)))
    courtyard_spots.append(((ix0 + ix1) / 2, (iz0 + iz1) / 2))
    courtyards.append((ix0 + depth + 5, iz0 + depth + 5, ix1 - depth - 5, iz1 - depth - 5))

# The start block: the square on its south-west, low shops around the rest.
add_building(772, 840, 36, 60, 14, "windows", "start_shops")
add_building(700, 912, 70, 26, 18, "brick", "square_north_row")
add_building(772, 912, 36, 26, 22, "windows")

# The dorm, in its own block (buildings of that block were placed above;
# drop the ones the dorm stands on).
DORM = {"center": [425.0, 570.0], "size": [30.0, 16.0, 20.0]}
buildings[:] = [b for b in buildings
                if abs(b["center"][0] - DORM["center"][0]) * 2 > b["size"][0] + DORM["size"][0] + 4
                or abs(b["center"][1] - DORM["center"][1]) * 2 > b["size"][2] + DORM["size"][2] + 4]
add_building(425, 570, 30, 20, 16, "brick", "dorm", [0.78, 0.60, 0.48])
city["buildings"] = buildings

# The country house at the east edge of town, on its own plot.
COUNTRY = {"center": [1200.0, 1190.0], "size": [16.0, 8.0, 12.0]}
add_building(1200, 1190, 16, 12, 8, "windows", "country_house", [0.94, 0.90, 0.80])

# ---- road network: one path per road piece between junctions ----
def junction_name(x, z):
    return "junction_%d_%d" % (x, z)

junctions = {}
for x in X_LINES:
    for z in Z_LINES:
        junctions[(x, z)] = {"name": junction_name(x, z), "pos": [x, GROUND + 0.5, z], "ways": [],
                             "lights": x in AVENUES_X and z in AVENUES_Z}
paths = []
road_half_width = []  # per path, the road's half-width
LANE_MARGIN = 1.5


def add_path(name, a, b, axis, fixed, two_way, width, direction):
    """a, b: the two junction keys, a before b along +axis."""
    ja, jb = (a, b) if direction > 0 else (b, a)
    pa = ja[0] if axis == "x" else ja[1]
    pb = jb[0] if axis == "x" else jb[1]
    hw_a = half_width_z(ja[1]) if axis == "z" else half_width_x(ja[0])
    hw_b = half_width_z(jb[1]) if axis == "z" else half_width_x(jb[0])
    sgn = 1 if pb > pa else -1
    start = pa + sgn * (hw_a + SIDEWALK + 3)
    end = pb - sgn * (hw_b + SIDEWALK + 3)
    count = max(2, int(round(abs(end - start) / 25.0)) + 1)
    nodes = []
    for k in range(count):
        t = start + (end - start) * k / (count - 1)
        nodes.append([r2(t), GROUND + 0.5, fixed] if axis == "x" else [fixed, GROUND + 0.5, r2(t)])
    index = len(paths)
    road_half_width.append(width)
    # "width" is the room a car's centre may use either side of the road
    # line: the half-width less a car's half-width and a margin to the kerb.
    paths.append({"name": name, "nodes": nodes, "two_way": two_way, "width": width - LANE_MARGIN,
                  "start": junctions[ja]["name"], "end": junctions[jb]["name"]})
    junctions[ja]["ways"].append({"path": index, "end": "first", "mode": 1 if two_way else 0})
    if two_way:
        junctions[jb]["ways"].append({"path": index, "end": "last", "mode": 1})


for x in X_LINES:
    for k in range(len(Z_LINES) - 1):
        a, b = (x, Z_LINES[k]), (x, Z_LINES[k + 1])
        two = x in X_TWO_WAY
        add_path("road_x%d_%d" % (x, k + 1), a, b, "z", x, two, half_width_x(x), 1 if two else X_ONE_WAY_DIR[x])
for z in Z_LINES:
    for k in range(len(X_LINES) - 1):
        a, b = (X_LINES[k], z), (X_LINES[k + 1], z)
        two = z in Z_TWO_WAY
        add_path("road_z%d_%d" % (z, k + 1), a, b, "x", z, two, half_width_z(z), 1 if two else Z_ONE_WAY_DIR[z])


def way_side(j, way):
    """Compass side of the junction on which the way's node lies: 0 W, 1 E, 2 S, 3 N."""
    p = paths[way["path"]]
    n = p["nodes"][0] if way["end"] == "first" else p["nodes"][-1]
    dx, dz = n[0] - j["pos"][0], n[2] - j["pos"][2]
    if abs(dx) > abs(dz):
        return 0 if dx < 0 else 1
    return 2 if dz < 0 else 3


for key, j in junctions.items():
    j["ways"].sort(key=lambda w: way_side(j, w))
    if j["lights"]:
        assert len(j["ways"]) == 4
        j["phases"] = [3, 12]       # ways 1+2 (east-west), then 3+4 (north-south)
        j["green_time"] = 12.0
        lights = []
        for k, way in enumerate(j["ways"]):
            p = paths[way["path"]]
            n = p["nodes"][0] if way["end"] == "first" else p["nodes"][-1]
            side = way_side(j, way)
            # On the kerb to the right of cars arriving from that side.
            hw = road_half_width[way["path"]]
            if side == 0:
                pos, yaw = [j["pos"][0] - half_width_x(key[0]) - 1.0, j["pos"][2] - hw - 1.0], -90
            elif side == 1:
                pos, yaw = [j["pos"][0] + half_width_x(key[0]) + 1.0, j["pos"][2] + hw + 1.0], 90
            elif side == 2:
                pos, yaw = [j["pos"][0] + hw + 1.0, j["pos"][2] - half_width_z(key[1]) - 1.0], 180
            else:
                pos, yaw = [j["pos"][0] - hw - 1.0, j["pos"][2] + half_width_z(key[1]) + 1.0], 0
            lights.append({"way": k + 1, "pos": [r2(pos[0]), GROUND + KERB, r2(pos[1])], "yaw": yaw})
        j["light_posts"] = lights
city["road_network"] = {"paths": paths, "junctions": list(junctions.values())}

# ---- placements ----
P = {}
P["car_start"] = {"pos": [696.4, 20.65, 799.6], "yaw": -90.1}
P["player_start"] = {"pos": [695.7, 20.8, 828.14], "yaw": -179.5}
P["player_rescue"] = [676.1, 21.0, 857.7]
P["car_rescue"] = [686.4, 21.0, 855.6]
P["world_bounds"] = {"min": [-500, -570], "max": [2500, 2500]}
P["house_agent"] = {"pos": [712.0, SQUARE, 842.0], "yaw": -140.0}
P["prompt_volumes"] = [
    {"name": "prompt_trigger_start", "number": 0, "center": [695.7, 21.5, 830.0], "size": [12.0, 4.0, 10.0]},
    {"name": "prompt_trigger_nearcar", "number": 1, "center": [696.4, 21.5, 806.5], "size": [14.0, 4.0, 5.0]},
]

# Coins: along sidewalks, on the square, in the park and on the beach.
coins = []
for k in range(40):
    kind = k % 4
    if kind == 0:
        x = R.choice(X_LINES[1:-1])
        x += R.choice([-1, 1]) * (half_width_x(x) + 2)
        z = R.uniform(360, 1230)
    elif kind == 1:
        z = R.choice(Z_LINES[1:-1])
        z += R.choice([-1, 1]) * (half_width_z(z) + 2)
        x = R.uniform(215, 1085)
    elif kind == 2:
        x, z = R.uniform(370, 480), R.uniform(965, 1075)
    else:
        x, z = R.uniform(110, 180), R.uniform(320, 1280)
    coins.append((x, z))
# Spots the draws put where a pickup cannot stay: on a road, where traffic
# (tagged as cars too) would take it, or against a tree. Nudged here, after
# the draws, so every other spot and the demos stay where they were.
# The two that lay on roads go to the start square, so a new player meets
# one early: a few steps past the house agent, and on the square's west
# side. Their number stays, and with it every seeded run's draws.
coins[4] = (343.0, 952.0)      # at the road's edge by a junction: onto the pavement
coins[17] = (718.0, 838.0)     # in a junction
coins[29] = (850.0, 1104.0)    # 0.6 m from an avenue tree
coins[36] = (680.0, 840.0)     # on the avenue by the park


def surface_at(x, z):
    """Height of the walkable top at (x, z): pavements, squares and the park,
    lawns, or the open ground of the fields and the beach."""
    def inside(r):
        return r["min"][0] <= x <= r["max"][0] and r["min"][1] <= z <= r["max"][1]
    if any(inside(r) for r in sidewalks):
        return GROUND + KERB
    if any(inside(r) for r in plazas + parks):
        return SQUARE
    if any(inside(r) for r in city["blocks"]):
        return BLOCK_GROUND
    return GROUND


P["coins"] = [[r2(x), r2(surface_at(x, z)), r2(z)] for (x, z) in coins]

# Secret packs: courtyards behind the houses, alleys, the beach ends, the
# country house garden.
spots = list(courtyard_spots)
R.shuffle(spots)
pack_spots = [(s[0] + R.uniform(-8, 8), s[1] + R.uniform(-8, 8)) for s in spots[:15]]
pack_spots += [(95, 290), (95, 1300), (1260, 1240), (1130, 360), (420, 1088)]
# The dorm was placed after the courtyard spots were drawn and stands on
# pack 5's: it lies behind the dorm instead. Pack 20 lay on the avenue by
# the park: it lies inside the park's fence.
pack_spots[4] = (425.0, 592.0)
pack_spots[19] = (420.0, 1079.0)
P["secret_packs"] = [{"pack_nomber": n + 1, "pos": [r2(x), r2(surface_at(x, z)), r2(z)]}
                     for n, (x, z) in enumerate(pack_spots)]

# The six part drops; drop identifiers 1..6 give wheel 3, 4, 5, spoiler 2, 3, wheel 6.
P["drops"] = [
    {"name": "Drop_wheel03", "id": 1, "pos": [160.0, GROUND + 0.6, 560.0]},
    {"name": "Drop_wheel04", "id": 2, "pos": [1250.0, GROUND + 0.6, 420.0]},
    {"name": "Drop_wheel05", "id": 3, "pos": [575.0, GROUND + 0.6, 1265.0]},
    {"name": "Drop_spoiler02", "id": 4, "pos": [1060.0, GROUND + 0.6, 300.0]},
    {"name": "Drop_spoiler03", "id": 5, "pos": [1300.0, GROUND + 0.6, 1330.0]},
    {"name": "Drop_wheel06", "id": 6, "pos": [130.0, GROUND + 0.6, 1200.0]},
]

# Interiors, far from town; doorways lead in and out.
def interior(name, origin, size, city_door, yaw_out):
    ox, oz = origin
    w, d = size
    return {"name": name, "floor": rect(ox - w / 2, oz - d / 2, ox + w / 2, oz + d / 2), "height": 3.2,
            "lights": [[ox - w / 4, GROUND + 2.8, oz], [ox + w / 4, GROUND + 2.8, oz]],
            "door_in": {"center": [city_door[0], GROUND + 1.2, city_door[1]], "size": [2.0, 2.4, 1.0]},
            "arrive_in": [ox, GROUND + 0.3, oz - d / 2 + 2.0],
            "door_out": {"center": [ox, GROUND + 1.2, oz - d / 2 + 0.4], "size": [2.0, 2.4, 0.8]},
            "arrive_out": [city_door[0] + 3.0 * math.sin(math.radians(yaw_out)), GROUND + 0.5,
                           city_door[1] + 3.0 * math.cos(math.radians(yaw_out))]}

P["interiors"] = [
    interior("country_house_inside", (2100, 2100), (14, 10), (1200, 1183.5), 180),
    interior("apartment_15", (2200, 2100), (12, 9), (915, 859.5), 180),
    interior("dorm_room_4", (2300, 2100), (7, 6), (425, 559.5), 180),
]
# The country house has an upper floor over its back half, reached by a
# stair of kerb-high steps along the hall beside it, ending on a landing
# that runs on to the east wall beside the floor; the front half is a hall
# open to the roof. One lamp
# hangs in the hall, one over the upper floor, both below the roof.
country = P["interiors"][0]
country["upper_floor"] = {**rect(2093, 2100, 2107, 2105), "y": GROUND + 3.2}
country["stair"] = {"bottom": [2094.0, 2099.25], "top": [2102.0, 2099.25], "width": 1.5, "landing": 5.0}
country["lights"] = [[2097.0, GROUND + 3.6, 2097.5], [2104.0, GROUND + 5.6, 2102.5]]

P["houses"] = [
    {"count_this_house": 1, "building": "country_house", "sale_point": [1200.0, GROUND, 1176.0],
     "owned": {"plaque": [1205.0, GROUND + 1.6, 1183.9], "yaw": 180}, "interior": "country_house_inside"},
    {"count_this_house": 2, "building": "apartment_tower", "sale_point": [905.0, BLOCK_GROUND, 854.0],
     "owned": {"plaque": [920.0, GROUND + 1.8, 859.9], "yaw": 180}, "interior": "apartment_15"},
    {"count_this_house": 3, "building": "dorm", "sale_point": [432.0, BLOCK_GROUND, 554.0],
     "owned": {"plaque": [430.0, GROUND + 1.8, 559.9], "yaw": 180}, "interior": "dorm_room_4"},
]
P["garage_room"] = {"origin": [2200.0, GROUND, 2300.0], "floor": rect(2185, 2288, 2215, 2312),
                    "camera": {"pos": [2196.0, GROUND + 2.2, 2292.0], "euler": [12.0, 25.0, 0.0]},
                    "display_car": {"local": [-6.35, -1.5, 0.3], "parent_pos": [2206.35, GROUND + 1.5, 2300.0], "yaw": 90}}
# Each kiosk faces where a player comes from: the start square's middle; the
# park's open east side, off the road, and its middle (its back to the fence
# along the avenue); the road beyond the beach.
P["rating_terminals"] = [{"pos": [735.0, SQUARE, 868.0], "yaw": -135.0},
                         {"pos": [470.0, SQUARE, 1078.0], "yaw": 135.0},
                         {"pos": [150.0, GROUND, 800.0], "yaw": 90.0}]

# Car-finder points: at the side of the road, in the direction of traffic.
finder = []
for index, p in enumerate(paths):
    nodes = p["nodes"]
    for k in range(0, len(nodes) - 1, 2):
        a, b = nodes[k], nodes[k + 1]
        dx, dz = b[0] - a[0], b[2] - a[2]
        L = math.hypot(dx, dz)
        ux, uz = dx / L, dz / L
        off = road_half_width[index] / 2 if p["two_way"] else 0.0
        # right of the direction of travel: (uz, -ux) in a left-handed x/z plane
        finder.append({"pos": [r2(a[0] + uz * off), GROUND + 0.6, r2(a[2] - ux * off)],
                       "yaw": r2(math.degrees(math.atan2(ux, uz)))})
R.shuffle(finder)
P["car_finder_points"] = finder[:90]

# Talking spots: two people 1.2 m apart, facing each other along the spot's
# yaw; most round the start square (one beside the way to the car, none on the
# way to the square's terminal), a few in the park.
def talking_spot(x, z, yaw, y=SQUARE):
    dx, dz = 0.6 * math.sin(math.radians(yaw)), 0.6 * math.cos(math.radians(yaw))
    return {"a": {"pos": [r2(x - dx), y, r2(z - dz)], "yaw": r2(yaw)},
            "b": {"pos": [r2(x + dx), y, r2(z + dz)], "yaw": r2(yaw - 180)}}

P["talking_spots"] = [talking_spot(*spot) for spot in [
    (700.5, 816.0, 90), (680.0, 836.0, 90), (668.0, 826.0, 90), (686.0, 870.0, 45), (712.0, 812.0, 0),
    (676.0, 814.0, 0), (672.0, 864.0, 30), (684.0, 849.0, 120),
    (668.0, 804.0, 90, GROUND + KERB),  # on the pavement along the car's road, west of it
    (405.0, 1040.0, 90), (445.0, 998.0, 60), (425.0, 968.0, 0)]]
city["placements"] = P

# ---- props ----
props = []
def prop(kind, x, z, yaw=0.0, y=None):
    props.append({"kind": kind, "pos": [r2(x), r2(GROUND + KERB if y is None else y), r2(z)], "yaw": r2(yaw)})

for x in X_LINES:
    hw = half_width_x(x)
    for k in range(len(Z_LINES) - 1):
        z0 = Z_LINES[k] + half_width_z(Z_LINES[k]) + SIDEWALK + 4
        z1 = Z_LINES[k + 1] - half_width_z(Z_LINES[k + 1]) - SIDEWALK - 4
        z = z0
        while z <= z1:
            for side in (-1, 1):
                if not (x == X_LINES[0] and side < 0) and not (x == X_LINES[-1] and side > 0):
                    prop("lamp", x + side * (hw + 0.6), z, 90 if side < 0 else -90)
            z += 32
for z in Z_LINES:
    hw = half_width_z(z)
    for k in range(len(X_LINES) - 1):
        x0 = X_LINES[k] + half_width_x(X_LINES[k]) + SIDEWALK + 4
        x1 = X_LINES[k + 1] - half_width_x(X_LINES[k + 1]) - SIDEWALK - 4
        x = x0 + 16
        while x <= x1:
            for side in (-1, 1):
                if not (z == Z_LINES[0] and side < 0) and not (z == Z_LINES[-1] and side > 0):
                    prop("lamp", x, z + side * (hw + 0.6), 180 if side > 0 else 0)
            x += 32
# Street furniture on the sidewalks, trees along the avenues.
for (i, j, x0, z0, x1, z1) in blocks:
    for _ in range(3):
        kind = R.choice(["bench", "bin", "bin", "sign"])
        side = R.randrange(4)
        if side == 0:
            prop(kind, R.uniform(x0 + 10, x1 - 10), z0 + SIDEWALK - 0.7, 0)
        elif side == 1:
            prop(kind, R.uniform(x0 + 10, x1 - 10), z1 - SIDEWALK + 0.7, 180)
        elif side == 2:
            prop(kind, x0 + SIDEWALK - 0.7, R.uniform(z0 + 10, z1 - 10), 90)
        else:
            prop(kind, x1 - SIDEWALK + 0.7, R.uniform(z0 + 10, z1 - 10), -90)
for z in AVENUES_Z:
    for x in range(230, 1090, 24):
        if any(abs(x - xl) < 18 for xl in X_LINES):
            continue
        prop("tree", x, z - half_width_z(z) - 2.6)
        prop("tree", x, z + half_width_z(z) + 2.6)
# The square: benches round its edge, planters, a kiosk.
for x in range(668, 740, 12):
    prop("bench", x, 874.5, 180, SQUARE)
for z in (815, 860):
    prop("tree", 666, z, 0, SQUARE)
    prop("tree", 737, z, 0, SQUARE)
prop("kiosk", 730, 815, -90, SQUARE)
# The park: two fountains, trees, benches and a fence.
park = parks[0]
(px0, pz0), (px1, pz1) = park["min"], park["max"]
prop("fountain", (px0 + px1) / 2 - 25, (pz0 + pz1) / 2, 0, SQUARE)
prop("fountain", (px0 + px1) / 2 + 25, (pz0 + pz1) / 2, 0, SQUARE)
for _ in range(45):
    x, z = R.uniform(px0 + 3, px1 - 3), R.uniform(pz0 + 3, pz1 - 3)
    if abs(z - (pz0 + pz1) / 2) < 12:
        continue
    prop("tree", x, z, R.uniform(0, 360), SQUARE)
for x in range(int(px0) + 6, int(px1) - 4, 14):
    prop("bench", x, (pz0 + pz1) / 2 - 9, 0, SQUARE)
    prop("bench", x, (pz0 + pz1) / 2 + 9, 180, SQUARE)
t = px0 + 1
while t < px1 - 3:
    if abs(t - (px0 + px1) / 2) > 4:
        prop("fence", t + 1.5, pz0 + 0.4, 0, SQUARE)
        prop("fence", t + 1.5, pz1 - 0.4, 0, SQUARE)
    t += 3.2
# The beach: palms and a lifeguard tower, fence pieces at the dune.
for z in range(300, 1300, 40):
    prop("palm", R.uniform(150, 180), z + R.uniform(-8, 8), R.uniform(0, 360), GROUND)
prop("lifeguard", 110, 800, 90, GROUND)
prop("lifeguard", 110, 500, 90, GROUND)
for z in range(290, 1300, 4):
    if z % 100 < 60:
        prop("fence", 189.5, z, 90, GROUND)
# Courtyard lawns: a few trees and benches, clear of the spot in the middle
# where pickups lie. A generator of their own keeps the rest of the town as it was.
Y = random.Random(11)
for (cx0, cz0, cx1, cz1) in courtyards:
    if cx1 - cx0 < 12 or cz1 - cz0 < 12:
        continue
    mx, mz = (cx0 + cx1) / 2, (cz0 + cz1) / 2
    for _ in range(int((cx1 - cx0) * (cz1 - cz0) / 900) + 3):
        x, z = Y.uniform(cx0, cx1), Y.uniform(cz0, cz1)
        if (x - mx) ** 2 + (z - mz) ** 2 < 64:
            continue
        prop("tree", x, z, Y.uniform(0, 360), BLOCK_GROUND)
    prop("bench", mx - 6, mz, 90, BLOCK_GROUND)
    prop("bench", mx + 6, mz, -90, BLOCK_GROUND)
# On the pavement west of the car's start, before the talking pair there: a
# bin and a piece of fence across the way (the people demo drives through
# them into the pair). Placed last, so nothing else moves.
prop("bin", 680.5, 802.6, 180)
prop("fence", 676.5, 803.8, 90)
city["props"] = props

with open("data/city/city.json", "w") as f:
    json.dump(city, f, separators=(",", ":"))
print("city: %d buildings, %d paths, %d junctions (%d with lights), %d props, %d finder points"
      % (len(buildings), len(paths), len(junctions), sum(1 for j in junctions.values() if j["lights"]),
         len(props), len(P["car_finder_points"])))
