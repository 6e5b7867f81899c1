"""The player's saloon: a lofted body with rounded ends and wheel arches, a
cabin with sloped windscreen and rear window, a dark underside and trim,
head and tail lamps, and an interior (floor, seats, dashboard, steering
wheel) seen through the glass.

One mesh skinned to the car's moving parts: every face follows the root
("car") or one of the hinged elements the game turns (the boot lid, the
bonnet, the four doors) or the steering wheel, and the faces of different
parts share no vertices, so a part opens cleanly. Six materials: paint,
trim (vertex-coloured: underside, grille, interior), head lamps, tail
lamps, windows and the windscreen. The game draws the car in one call per
material.

    blender -b -P tools/models/car.py
writes data/models/car.glb.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402
from common import game  # noqa: E402

# Car-local measures of the game's car template, in metres: origin at the
# wheel-centre height in the middle, +z forward, the ground at y -0.4.
AXLES = (1.35, -1.3)
ARCH = 0.47          # wheel arch radius (the tyre's is 0.4)
FRONT, REAR = 2.25, -2.25
END_ROUND = 0.22     # radius of the rounded nose and tail
BOTTOM = -0.14
BELT = 0.57          # top of the lower body
ROOF = 1.1
HALF_WIDTH = 0.9

# The hinged elements as the game hangs them: where each pivot stands and
# the part of the body it carries.
BONES = {
    "car": (0, 0, 0),
    "car_bonnet": (0, 0.56, 2.2),
    "car_baggage": (0, 0.56, -2.2),
    "car_FR_door": (0.92, 0.22, 0.9),
    "car_BR_door": (0.92, 0.22, -0.15),
    "car_BL_door": (-0.92, 0.22, -0.15),
    "car_driver_door": (-0.92, 0.22, 0.9),
    "steering_wheel": (-0.4, 0.75, 0.55),
}
FRONT_DOORS = (-0.15, 0.9)   # z span of the front doors
REAR_DOORS = (-1.05, -0.15)
BONNET_FROM = 1.0            # the bonnet lid from here to the nose
BOOT_TO = -1.4               # the boot lid from the tail to here

MATERIALS = ["paint", "trim", "head_lamps", "tail_lamps", "windows", "front_glass"]
DARK = (0.07, 0.07, 0.08)
SEAT = (0.28, 0.26, 0.24)
DASH = (0.12, 0.12, 0.13)


class Shell:
    """One bmesh with a bone, a material and a colour per face. Vertices
    are shared only between faces of the same bone and material, so parts
    come apart at their seams."""

    def __init__(self):
        self.bm = bmesh.new()
        self.deform = self.bm.verts.layers.deform.verify()
        self.color = self.bm.loops.layers.color.new("Col")
        self.bones = list(BONES)
        self.cache = {}

    def vert(self, p, bone, material, key=None):
        k = (bone, material, key) if key is not None else None
        if k is not None and k in self.cache:
            return self.cache[k]
        v = self.bm.verts.new(game(*p))
        v[self.deform][self.bones.index(bone)] = 1.0
        if k is not None:
            self.cache[k] = v
        return v

    def face(self, verts, material, color=(1, 1, 1), out=None, smooth=True):
        """A face turned towards the car-space direction `out`."""
        f = self.bm.faces.new(verts)
        f.material_index = MATERIALS.index(material)
        f.smooth = smooth
        for loop in f.loops:
            loop[self.color] = (*color, 1.0)
        if out is not None:
            f.normal_update()
            if f.normal.dot(game(*out)) < 0:
                f.normal_flip()
        return f

    def box(self, size, centre, bone, material, color=(1, 1, 1), euler=(0, 0, 0), inward=False):
        """A box in car space (turned by euler degrees about its centre:
        x, then y), its faces out (or in)."""
        sx, sy, sz = (s / 2 for s in size)
        ax, ay = math.radians(euler[0]), math.radians(euler[1])

        def at(x, y, z):
            y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
            x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
            return (centre[0] + x, centre[1] + y, centre[2] + z)

        c = [at(x, y, z) for x in (-sx, sx) for y in (-sy, sy) for z in (-sz, sz)]
        verts = [self.vert(p, bone, material) for p in c]
        faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
        made = []
        for f in faces:
            mid = [sum(c[i][k] for i in f) / 4 - centre[k] for k in range(3)]
            out = [-m for m in mid] if inward else mid
            made.append(self.face([verts[i] for i in f], material, color, out=out, smooth=False))
        return made


def arch_height(z):
    """How far the body's bottom rises over a wheel at z."""
    h = BOTTOM
    for axle in AXLES:
        d = z - axle
        if abs(d) < ARCH:
            h = max(h, math.sqrt(ARCH * ARCH - d * d))
    return h


def top_height(z):
    if z > BONNET_FROM:
        return BELT - 0.08 * ((z - BONNET_FROM) / (FRONT - END_ROUND - BONNET_FROM)) ** 1.5
    if z < BOOT_TO:
        return BELT + 0.03 * min(1.0, (BOOT_TO - z) / 0.3)
    return BELT


def half_width(z):
    return HALF_WIDTH - 0.04 * (abs(z) / (FRONT - END_ROUND)) ** 2


def ring(w, t, b):
    """The lower body's right half from the top centre round to the bottom
    centre: top, lid edge, shoulder, upper side, side, sill, bottom corner,
    bottom."""
    side = b + min(0.14, 0.5 * max(t - 0.09 - b, 0.0))
    return [(0, t), (0.5 * w, t), (0.82 * w, t - 0.008), (0.95 * w, t - 0.035), (w, t - 0.09), (w, side),
            (0.97 * w, b + 0.03), (0.85 * w, b), (0, b)]


def body_stations():
    """(z, inset) along the car: the rounded ends inset every side."""
    mid = {BOOT_TO, REAR_DOORS[0], REAR_DOORS[1], FRONT_DOORS[1], BONNET_FROM, -0.6, 0.4}
    for axle in AXLES:
        for i in range(13):
            mid.add(round(axle - ARCH + 2 * ARCH * i / 12, 4))
    inner_front, inner_rear = FRONT - END_ROUND, REAR + END_ROUND
    stations = [(z, 0.0) for z in sorted(mid) if inner_rear < z < inner_front]
    for deg in (0, 35, 60, 80, 90):
        a = math.radians(deg)
        inset = END_ROUND * (1 - math.cos(a))
        stations.append((inner_front + END_ROUND * math.sin(a), inset))
        stations.append((inner_rear - END_ROUND * math.sin(a), inset))
    return sorted(stations)


def body_part(z, row, side):
    """The bone and material of the lower body's face between stations at
    mid-length z, on ring row `row` (0 top … 7 bottom), side +1 right or -1
    left."""
    if row >= 6:
        return "car", "trim"
    if row <= 1 and BONNET_FROM < z < FRONT - END_ROUND:
        return "car_bonnet", "paint"
    if row <= 1 and REAR + END_ROUND < z < BOOT_TO:
        return "car_baggage", "paint"
    if 3 <= row <= 5:
        if FRONT_DOORS[0] < z < FRONT_DOORS[1]:
            return ("car_FR_door" if side > 0 else "car_driver_door"), "paint"
        if REAR_DOORS[0] < z < REAR_DOORS[1]:
            return ("car_BR_door" if side > 0 else "car_BL_door"), "paint"
    return "car", "paint"


def loft(shell, name, stations, rings, part, closed_ends=True):
    """Faces between consecutive rings (right half rings, mirrored to the
    left), each face's bone and material from part(z, row, side)."""
    for side in (1, -1):
        for i in range(len(stations) - 1):
            z0, z1 = stations[i], stations[i + 1]
            r0, r1 = rings[i], rings[i + 1]
            for j in range(len(r0) - 1):
                bone, material = part((z0 + z1) / 2, j, side)
                corners = [(side * r0[j][0], r0[j][1], z0), (side * r1[j][0], r1[j][1], z1),
                           (side * r1[j + 1][0], r1[j + 1][1], z1), (side * r0[j + 1][0], r0[j + 1][1], z0)]
                keys = [(side if corners[0][0] else 0, i, j), (side if corners[1][0] else 0, i + 1, j),
                        (side if corners[2][0] else 0, i + 1, j + 1), (side if corners[3][0] else 0, i, j + 1)]
                keys = [(name,) + k for k in keys]
                # Out of the ring's segment (it runs clockwise from the top
                # seen from the front), and along z at the rounded ends.
                dx, dy = r0[j + 1][0] - r0[j][0] + r1[j + 1][0] - r1[j][0], r0[j + 1][1] - r0[j][1] + r1[j + 1][1] - r1[j][1]
                along = 1 if z1 > FRONT - END_ROUND + 1e-4 else (-1 if z0 < REAR + END_ROUND - 1e-4 else 0)
                out = (side * -dy, dx, along * 0.5) if (dx or dy) else (0, 1, along)
                verts = [shell.vert(p, bone, material, k) for p, k in zip(corners, keys)]
                shell.face(verts, material, out=out)
    if closed_ends:
        for i in (0, len(stations) - 1):
            z = stations[i]
            r = rings[i]
            half = [(x, y) for x, y in r]
            outline = half + [(-x, y) for x, y in reversed(half[1:-1])]
            bone, material = "car", "paint"
            verts = [shell.vert((x, y, z), bone, material, (name, "end", i, k)) for k, (x, y) in enumerate(outline)]
            shell.face(verts, material, out=(0, 0, 1 if i else -1))


def build_body(shell):
    stations = body_stations()
    zs = [z for z, _ in stations]
    rings = []
    for z, inset in stations:
        zc = min(max(z, REAR + END_ROUND), FRONT - END_ROUND)
        t, b, w = top_height(zc), arch_height(zc), half_width(zc)
        rings.append(ring(w - inset, t - inset, b + inset))
    loft(shell, "body", zs, rings, body_part)


# The cabin: stations along z, the windscreen and rear window sloping.
CABIN_BACK, CABIN_FRONT = -1.35, 0.95
SCREEN_TOP, REAR_TOP = 0.35, -0.95
CABIN_STATIONS = [-1.35, -1.32, -1.15, -1.05, -0.98, -0.95, -0.7, -0.4, -0.2, -0.15, -0.1, 0.2, 0.35, 0.38,
                  0.55, 0.75, 0.85, 0.9, 0.92, 0.95]


def cabin_height(z):
    if z > SCREEN_TOP:
        return (CABIN_FRONT - z) / (CABIN_FRONT - SCREEN_TOP)
    if z < REAR_TOP:
        return (z - CABIN_BACK) / (REAR_TOP - CABIN_BACK)
    return 1.0


def cabin_ring(z):
    """Right half from the roof's centre down to the waist: roof, roof
    edge, upper frame, window, lower frame."""
    base = BELT - 0.01
    top = base + (ROOF - base) * cabin_height(z) ** 0.8
    h = top - base
    return [(0, top), (0.55, top), (0.66, top - min(0.015, h)), (0.70, top - min(0.06, h)),
            (0.80, base + min(0.06, h)), (0.84, base)]


def cabin_part(z, row, side):
    if row <= 1:
        if SCREEN_TOP + 0.03 < z < CABIN_FRONT - 0.03 and row == 0:
            return "car", "front_glass"
        if CABIN_BACK + 0.03 < z < REAR_TOP - 0.03 and row == 0:
            return "car", "windows"
        return "car", "paint"
    if row == 2:
        return "car", "paint"
    door = None
    if FRONT_DOORS[0] < z < FRONT_DOORS[1]:
        door = "car_FR_door" if side > 0 else "car_driver_door"
    elif REAR_DOORS[0] < z < REAR_DOORS[1]:
        door = "car_BR_door" if side > 0 else "car_BL_door"
    glass = row == 3 and (-0.98 < z < -0.2 or -0.1 < z < 0.85)
    return door or "car", "windows" if glass else "paint"


def build_cabin(shell):
    rings = [cabin_ring(z) for z in CABIN_STATIONS]
    loft(shell, "cabin", CABIN_STATIONS, rings, cabin_part, closed_ends=False)


def build_details(shell):
    # Lamps on the rounded nose and tail.
    for side in (1, -1):
        shell.box((0.42, 0.11, 0.08), (side * 0.58, 0.35, FRONT - 0.03), "car", "head_lamps")
        shell.box((0.44, 0.12, 0.08), (side * 0.58, 0.36, REAR + 0.03), "car", "tail_lamps")
        shell.box((0.14, 0.08, 0.07), (side * 0.28, 0.36, REAR + 0.03), "car", "trim", color=(0.85, 0.85, 0.85))
    # Grille, bumper strips, number plates, exhausts.
    shell.box((0.9, 0.14, 0.06), (0, 0.2, FRONT - 0.005), "car", "trim", color=DARK)
    shell.box((1.5, 0.1, 0.08), (0, -0.02, FRONT - 0.06), "car", "trim", color=DARK)
    shell.box((1.5, 0.1, 0.08), (0, -0.02, REAR + 0.06), "car", "trim", color=DARK)
    shell.box((0.5, 0.12, 0.03), (0, 0.12, REAR + 0.005), "car", "trim", color=(0.9, 0.9, 0.85))
    for side in (1, -1):
        shell.box((0.08, 0.08, 0.25), (side * 0.5, -0.2, REAR + 0.1), "car", "trim", color=(0.3, 0.3, 0.32))
    # Mirrors and handles on the doors.
    for side, front, back in ((1, "car_FR_door", "car_BR_door"), (-1, "car_driver_door", "car_BL_door")):
        shell.box((0.16, 0.1, 0.14), (side * 0.93, 0.66, 0.78), front, "trim", color=DARK)
        shell.box((0.03, 0.04, 0.16), (side * 0.915, 0.4, 0.05), front, "trim", color=DARK)
        shell.box((0.03, 0.04, 0.16), (side * 0.915, 0.4, -0.95), back, "trim", color=DARK)
    build_interior(shell)


def build_interior(shell):
    # A tub facing in, so an open door shows the cabin, not the far side.
    shell.box((1.74, 0.66, 2.36), (0, 0.2, -0.22), "car", "trim", color=DASH, inward=True)
    shell.box((1.7, 0.05, 2.3), (0, -0.1, -0.22), "car", "trim", color=(0.18, 0.18, 0.19))
    for x in (-0.4, 0.4):
        shell.box((0.5, 0.14, 0.5), (x, 0.0, -0.25), "car", "trim", color=SEAT)
        shell.box((0.5, 0.62, 0.12), (x, 0.36, -0.55), "car", "trim", color=SEAT, euler=(-12, 0))
        shell.box((0.28, 0.18, 0.1), (x, 0.78, -0.62), "car", "trim", color=SEAT, euler=(-12, 0))
    shell.box((1.5, 0.14, 0.45), (0, 0.0, -1.05), "car", "trim", color=SEAT)
    shell.box((1.5, 0.5, 0.12), (0, 0.3, -1.28), "car", "trim", color=SEAT, euler=(-10, 0))
    # Dashboard under the windscreen, a console between the seats.
    shell.box((1.62, 0.2, 0.4), (0, 0.48, 0.78), "car", "trim", color=DASH, euler=(-8, 0))
    shell.box((0.3, 0.3, 0.5), (0, 0.15, 0.45), "car", "trim", color=DASH)
    build_steering_wheel(shell)


def build_steering_wheel(shell):
    """A rim, three spokes and a column, round the steering node's local z
    (tilted back 20 degrees like the node)."""
    cx, cy, cz = BONES["steering_wheel"]
    tilt = math.radians(-20)

    def at(x, y, z):  # node space to car space
        y, z = y * math.cos(tilt) - z * math.sin(tilt), y * math.sin(tilt) + z * math.cos(tilt)
        return (cx + x, cy + y, cz + z)

    radius, tube, n, m = 0.18, 0.022, 20, 6
    verts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        row = []
        for k in range(m):
            b = 2 * math.pi * k / m
            r = radius + tube * math.cos(b)
            row.append(shell.vert(at(r * math.cos(a), r * math.sin(a), tube * math.sin(b)), "steering_wheel", "trim"))
        verts.append(row)
    for i in range(n):
        for k in range(m):
            i2, k2 = (i + 1) % n, (k + 1) % m
            a, b = 2 * math.pi * (i + 0.5) / n, 2 * math.pi * (k + 0.5) / m
            tube_out = (math.cos(b) * math.cos(a), math.cos(b) * math.sin(a), math.sin(b))
            centre, ahead = Vector(at(0, 0, 0)), Vector(at(*tube_out))
            shell.face([verts[i][k], verts[i][k2], verts[i2][k2], verts[i2][k]], "trim", DARK,
                       out=tuple(ahead - centre))
    for a in (90, 210, 330):
        r = math.radians(a)
        mid = radius / 2
        centre = at(mid * math.cos(r), mid * math.sin(r), 0)
        faces = shell.box((radius, 0.035, 0.02), centre, "steering_wheel", "trim", color=DARK,
                          euler=(-20, 0))
        # Turn the spoke in the wheel's plane: rotate its vertices about the hub.
        hub = Vector(game(cx, cy, cz))
        axis = Vector(game(0, math.sin(-tilt), math.cos(tilt))).normalized()
        rot = Matrix.Rotation(-r, 4, axis)
        for v in {v for f in faces for v in f.verts}:
            v.co = hub + rot @ (v.co - hub)
    shell.box((0.08, 0.08, 0.06), (cx, cy, cz), "steering_wheel", "trim", color=DARK, euler=(-20, 0))
    shell.box((0.06, 0.06, 0.3), at(0, 0, 0.18), "car", "trim", color=DASH, euler=(-20, 0))


def main():
    common.clean_scene()
    mats = {
        "paint": common.material("paint", (1, 1, 1), roughness=0.4),
        "trim": common.material("trim", (1, 1, 1), roughness=0.8),
        "head_lamps": common.material("head_lamps", (1, 0.97, 0.85), emission=(1, 0.95, 0.8)),
        "tail_lamps": common.material("tail_lamps", (0.9, 0.05, 0.05), emission=(0.75, 0.04, 0.04)),
        "windows": common.material("windows", (0, 0, 0), alpha=0.35, roughness=0.1),
        "front_glass": common.material("front_glass", (0, 0, 0), alpha=0.35, roughness=0.1),
    }
    shell = Shell()
    build_body(shell)
    build_cabin(shell)
    build_details(shell)

    mesh = common.to_mesh(shell.bm, "car_shell")
    for name in MATERIALS:
        mesh.materials.append(mats[name])
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(40)

    arm_data = bpy.data.armatures.new("car_rig")
    rig = common.new_object("car_rig", arm_data)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for name, at in BONES.items():
        eb = arm_data.edit_bones.new(name)
        eb.head = game(*at)
        eb.tail = game(at[0], at[1] + 0.2, at[2])
        if name != "car":
            eb.parent = arm_data.edit_bones["car"]
    bpy.ops.object.mode_set(mode="OBJECT")

    ob = common.new_object("car_shell", mesh, rig)
    for name in BONES:
        ob.vertex_groups.new(name=name)
    mod = ob.modifiers.new("rig", "ARMATURE")
    mod.object = rig
    common.bake_occlusion(ob, samples=16, distance=0.35, strength=0.5)
    common.export(common.out_path("car"))


main()
