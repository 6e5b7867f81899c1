"""The lofted car body the car models share: a lower body with rounded
ends and wheel arches, a cabin over it with sloping front and rear glass,
and a mesh builder that keeps each moving part's faces on vertices of
their own. A model says where its parts are (the bone and material of each
face) and adds its own details.

Car-local measures in metres: origin at the wheel-centre height in the
middle, +z forward, the ground at y -0.4."""
import math
from dataclasses import dataclass

import bmesh
import bpy
from mathutils import Matrix, Vector

import common
from common import game

DARK = (0.07, 0.07, 0.08)
SEAT = (0.28, 0.26, 0.24)
DASH = (0.12, 0.12, 0.13)
RIM = (0.36, 0.33, 0.31)     # the steering wheel's leather
SPOKE = (0.62, 0.62, 0.64)   # and its brushed spokes and hub


@dataclass
class Shape:
    front: float
    rear: float
    bottom: float          # the lower body's underside
    belt: float            # top of the lower body
    half_width: float
    roof: float
    cabin_back: float
    cabin_front: float
    screen_top: float      # where the windscreen meets the roof
    rear_top: float        # where the rear window meets the roof
    cabin_stations: list
    cabin_half: float = 0.84   # the cabin's half width at the waist
    bonnet_from: float = 1.0   # the bonnet slopes down from here to the nose
    bonnet_drop: float = 0.08
    boot_to: float = -1.4      # the boot rises a little from here to the tail
    boot_rise: float = 0.03
    end_round: float = 0.22    # radius of the rounded nose and tail
    axles: tuple = (1.35, -1.3)
    arch: float = 0.47         # wheel arch radius (the tyre's is 0.4)


class Shell:
    """One bmesh with a bone, a material and a colour per face. Vertices
    are shared only between faces of the same bone and material, so parts
    come apart at their seams."""

    def __init__(self, bones, materials):
        self.bm = bmesh.new()
        self.deform = self.bm.verts.layers.deform.verify()
        self.color = self.bm.loops.layers.color.new("Col")
        self.bones = list(bones)
        self.materials = list(materials)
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
        f.material_index = self.materials.index(material)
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

    def wheel(self, centre, bone, material, right, radius=0.4, width=0.26, spokes=5,
              tyre=(0.09, 0.09, 0.1), rim=(0.72, 0.73, 0.76), disc=(0.2, 0.2, 0.22)):
        """A tyre with rounded sidewalls, a rim with spokes and a hub on the
        outer face (+x when `right`), round the car-space x axis at centre."""
        cx, cy, cz = centre
        out = 1 if right else -1
        n = 20

        def at(x, r, a):
            return (cx + out * x, cy + r * math.cos(a), cz + r * math.sin(a))

        # The tyre's profile from the inner sidewall round the tread to the outer one.
        w = width / 2
        profile = [(-w * 0.9, radius * 0.68), (-w, radius * 0.85), (-w * 0.8, radius), (w * 0.8, radius),
                   (w, radius * 0.85), (w * 0.9, radius * 0.68)]
        rows = [[self.vert(at(x, r, 2 * math.pi * i / n), bone, material) for i in range(n)] for x, r in profile]
        for k in range(len(rows) - 1):
            for i in range(n):
                j = (i + 1) % n
                a = 2 * math.pi * (i + 0.5) / n
                x = (profile[k][0] + profile[k + 1][0]) / 2
                normal = (out * x, math.cos(a) * 0.3, math.sin(a) * 0.3) if k != 2 else (0, math.cos(a), math.sin(a))
                self.face([rows[k][i], rows[k][j], rows[k + 1][j], rows[k + 1][i]], material, tyre, out=normal)
        # The dark dish inside the rim on both faces, the rim ring on the outer one.
        for side in (-1, 1):
            x = side * w * 0.9
            hub = self.vert(at(x - side * 0.03, 0, 0), bone, material)
            ring_ = [self.vert(at(x, radius * 0.68, 2 * math.pi * i / n), bone, material) for i in range(n)]
            for i in range(n):
                self.face([hub, ring_[i], ring_[(i + 1) % n]], material, disc, out=(out * side, 0, 0))
        x = w * 0.92
        outer = [self.vert(at(x, radius * 0.68, 2 * math.pi * i / n), bone, material) for i in range(n)]
        inner = [self.vert(at(x, radius * 0.55, 2 * math.pi * i / n), bone, material) for i in range(n)]
        for i in range(n):
            j = (i + 1) % n
            self.face([outer[i], outer[j], inner[j], inner[i]], material, rim, out=(out, 0, 0))
        for s in range(spokes):
            a = 2 * math.pi * s / spokes
            t = 0.035
            corners = [at(x + 0.005, r, a + d / max(r, 0.05)) for r, d in
                       ((0.06, -t), (radius * 0.56, -t), (radius * 0.56, t), (0.06, t))]
            self.face([self.vert(p, bone, material) for p in corners], material, rim, out=(out, 0, 0))
        hub = [self.vert(at(x + 0.01, 0.07, 2 * math.pi * i / 8), bone, material) for i in range(8)]
        self.face(hub, material, rim, out=(out, 0, 0))


def arch_height(shape, z):
    """How far the body's bottom rises over a wheel at z."""
    h = shape.bottom
    for axle in shape.axles:
        d = z - axle
        if abs(d) < shape.arch:
            h = max(h, math.sqrt(shape.arch * shape.arch - d * d))
    return h


def top_height(shape, z):
    s = shape
    if z > s.bonnet_from:
        return s.belt - s.bonnet_drop * ((z - s.bonnet_from) / (s.front - s.end_round - s.bonnet_from)) ** 1.5
    if z < s.boot_to:
        return s.belt + s.boot_rise * min(1.0, (s.boot_to - z) / 0.3)
    return s.belt


def half_width(shape, z):
    return shape.half_width - 0.04 * (abs(z) / (shape.front - shape.end_round)) ** 2


def ring(w, t, b):
    """The lower body's right half from the top centre round to the bottom
    centre: top, lid edge, shoulder, upper side, side, sill, bottom corner,
    bottom."""
    side = b + min(0.14, 0.5 * max(t - 0.09 - b, 0.0))
    return [(0, t), (0.5 * w, t), (0.82 * w, t - 0.008), (0.95 * w, t - 0.035), (w, t - 0.09), (w, side),
            (0.97 * w, b + 0.03), (0.85 * w, b), (0, b)]


def body_stations(shape, splits):
    """(z, inset) along the car: the rounded ends inset every side; a
    station at each of `splits` (where a part's faces end)."""
    mid = set(splits) | {shape.boot_to, shape.bonnet_from}
    for axle in shape.axles:
        for i in range(13):
            mid.add(round(axle - shape.arch + 2 * shape.arch * i / 12, 4))
    inner_front, inner_rear = shape.front - shape.end_round, shape.rear + shape.end_round
    stations = [(z, 0.0) for z in sorted(mid) if inner_rear < z < inner_front]
    for deg in (0, 35, 60, 80, 90):
        a = math.radians(deg)
        inset = shape.end_round * (1 - math.cos(a))
        stations.append((inner_front + shape.end_round * math.sin(a), inset))
        stations.append((inner_rear - shape.end_round * math.sin(a), inset))
    return sorted(stations)


def loft(shell, shape, name, stations, rings, part, closed_ends=True):
    """Faces between consecutive rings (right half rings, mirrored to the
    left), each face's bone and material from part(z, row, side). The trim
    faces (sill, underside, the arches' insides) are dark."""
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
                ahead = z1 > shape.front - shape.end_round + 1e-4
                along = 1 if ahead else (-1 if z0 < shape.rear + shape.end_round - 1e-4 else 0)
                out = (side * -dy, dx, along * 0.5) if (dx or dy) else (0, 1, along)
                verts = [shell.vert(p, bone, material, k) for p, k in zip(corners, keys)]
                shell.face(verts, material, DARK if material == "trim" else (1, 1, 1), out=out)
    if closed_ends:
        for i in (0, len(stations) - 1):
            z = stations[i]
            half = list(rings[i])
            outline = half + [(-x, y) for x, y in reversed(half[1:-1])]
            verts = [shell.vert((x, y, z), "car", "paint", (name, "end", i, k)) for k, (x, y) in enumerate(outline)]
            shell.face(verts, "paint", out=(0, 0, 1 if i else -1))


def build_body(shell, shape, part, splits):
    stations = body_stations(shape, splits)
    zs = [z for z, _ in stations]
    rings = []
    for z, inset in stations:
        zc = min(max(z, shape.rear + shape.end_round), shape.front - shape.end_round)
        t, b, w = top_height(shape, zc), arch_height(shape, zc), half_width(shape, zc)
        rings.append(ring(w - inset, t - inset, b + inset))
    loft(shell, shape, "body", zs, rings, part)


def cabin_height(shape, z):
    if z > shape.screen_top:
        return (shape.cabin_front - z) / (shape.cabin_front - shape.screen_top)
    if z < shape.rear_top:
        return (z - shape.cabin_back) / (shape.rear_top - shape.cabin_back)
    return 1.0


def cabin_ring(shape, z):
    """Right half from the roof's centre down to the waist: roof, roof
    edge, upper frame, window, lower frame."""
    base = shape.belt - 0.01
    top = base + (shape.roof - base) * cabin_height(shape, z) ** 0.8
    h = top - base
    k = shape.cabin_half / 0.84
    return [(0, top), (0.55 * k, top), (0.66 * k, top - min(0.015, h)), (0.70 * k, top - min(0.06, h)),
            (0.80 * k, base + min(0.06, h)), (0.84 * k, base)]


def build_cabin(shell, shape, part):
    rings = [cabin_ring(shape, z) for z in shape.cabin_stations]
    loft(shell, shape, "cabin", shape.cabin_stations, rings, part, closed_ends=False)


def export_skinned(shell, materials, bones, name):
    """Writes data/models/<name>.glb: the shell as the mesh "car_shell" in
    the given materials (by name, in the shell's order) on an armature of
    `bones` (name: pivot), each under the first, occlusion baked in."""
    mesh = common.to_mesh(shell.bm, "car_shell")
    for m in shell.materials:
        mesh.materials.append(materials[m])
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(40)

    arm_data = bpy.data.armatures.new("car_rig")
    rig = common.new_object("car_rig", arm_data)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    root = next(iter(bones))
    for bone, at in bones.items():
        eb = arm_data.edit_bones.new(bone)
        eb.head = game(*at)
        eb.tail = game(at[0], at[1] + 0.2, at[2])
        if bone != root:
            eb.parent = arm_data.edit_bones[root]
    bpy.ops.object.mode_set(mode="OBJECT")

    ob = common.new_object("car_shell", mesh, rig)
    for bone in bones:
        ob.vertex_groups.new(name=bone)
    mod = ob.modifiers.new("rig", "ARMATURE")
    mod.object = rig
    common.bake_occlusion(ob, samples=16, distance=0.35, strength=0.5)
    common.export(common.out_path(name))


def interior(shell, shape, wheel_at, wheel_bone):
    """A tub facing in (so an open door shows the cabin, not the far
    side), a floor, two front seats, a rear bench where the cabin is long
    enough, a dashboard under the windscreen, a console and a steering
    wheel at wheel_at on its own bone."""
    length = shape.cabin_front - shape.cabin_back + 0.06
    mid = (shape.cabin_front + shape.cabin_back) / 2 - 0.02
    width = 2 * shape.half_width - 0.06
    height = shape.belt + 0.09
    shell.box((width, height, length), (0, height / 2 - 0.13, mid), "car", "trim", color=DASH, inward=True)
    shell.box((width - 0.04, 0.05, length - 0.06), (0, -0.1, mid), "car", "trim", color=(0.18, 0.18, 0.19))
    for x in (-0.4, 0.4):
        shell.box((0.5, 0.14, 0.5), (x, 0.0, -0.25), "car", "trim", color=SEAT)
        shell.box((0.5, 0.62, 0.12), (x, 0.36, -0.55), "car", "trim", color=SEAT, euler=(-12, 0))
        shell.box((0.28, 0.18, 0.1), (x, 0.78, -0.62), "car", "trim", color=SEAT, euler=(-12, 0))
    if shape.cabin_back < -1.3:
        shell.box((1.5, 0.14, 0.45), (0, 0.0, -1.05), "car", "trim", color=SEAT)
        shell.box((1.5, 0.5, 0.12), (0, 0.3, -1.28), "car", "trim", color=SEAT, euler=(-10, 0))
    shell.box((width - 0.12, 0.2, 0.4), (0, shape.belt - 0.09, shape.cabin_front - 0.17), "car", "trim", color=DASH,
              euler=(-8, 0))
    shell.box((0.3, 0.3, 0.5), (0, 0.15, 0.45), "car", "trim", color=DASH)
    steering_wheel(shell, wheel_at, wheel_bone)


def steering_wheel(shell, centre, bone):
    """A rim, three spokes and a column, round the steering node's local z
    (tilted back 20 degrees like the node). The rim's tube is round enough
    to shade smoothly, and it and the spokes are lighter than the dark
    trim, so in the cabin's shade the wheel still reads as a wheel."""
    cx, cy, cz = centre
    tilt = math.radians(-20)

    def at(x, y, z):  # node space to car space
        y, z = y * math.cos(tilt) - z * math.sin(tilt), y * math.sin(tilt) + z * math.cos(tilt)
        return (cx + x, cy + y, cz + z)

    radius, tube, n, m = 0.18, 0.022, 24, 10
    verts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        row = []
        for k in range(m):
            b = 2 * math.pi * k / m
            r = radius + tube * math.cos(b)
            row.append(shell.vert(at(r * math.cos(a), r * math.sin(a), tube * math.sin(b)), bone, "trim"))
        verts.append(row)
    for i in range(n):
        for k in range(m):
            i2, k2 = (i + 1) % n, (k + 1) % m
            a, b = 2 * math.pi * (i + 0.5) / n, 2 * math.pi * (k + 0.5) / m
            tube_out = (math.cos(b) * math.cos(a), math.cos(b) * math.sin(a), math.sin(b))
            middle, ahead = Vector(at(0, 0, 0)), Vector(at(*tube_out))
            shell.face([verts[i][k], verts[i][k2], verts[i2][k2], verts[i2][k]], "trim", RIM,
                       out=tuple(ahead - middle))
    for a in (90, 210, 330):
        r = math.radians(a)
        mid = radius / 2
        faces = shell.box((radius, 0.035, 0.02), at(mid * math.cos(r), mid * math.sin(r), 0), bone, "trim",
                          color=SPOKE, euler=(-20, 0))
        # Turn the spoke in the wheel's plane: rotate its vertices about the hub.
        hub = Vector(game(cx, cy, cz))
        axis = Vector(game(0, math.sin(-tilt), math.cos(tilt))).normalized()
        rot = Matrix.Rotation(-r, 4, axis)
        for v in {v for f in faces for v in f.verts}:
            v.co = hub + rot @ (v.co - hub)
    shell.box((0.08, 0.08, 0.06), (cx, cy, cz), bone, "trim", color=SPOKE, euler=(-20, 0))
    shell.box((0.06, 0.06, 0.3), at(0, 0, 0.18), "car", "trim", color=DASH, euler=(-20, 0))
