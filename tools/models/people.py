"""The man and the woman: one smooth-shaded mesh each, skinned to the
game's character skeleton (bone names and rest positions as the game's rig
builds them), with five materials the game tints per person: skin, hair,
top, bottom, shoes. Faces are vertex colours on the skin; ambient occlusion
is baked into the vertex colours.

    blender -b -t 1 -P tools/models/people.py
writes data/models/man.glb and data/models/woman.glb.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402
from common import game  # noqa: E402

# Body measurements in metres, the same as the game's ManBuild/WomanBuild.
MAN = dict(ankle=0.08, shin=0.44, thigh=0.45, foot=0.26, hip=0.095, pelvis=0.1, waist=0.17, chest=0.24,
           neck=0.09, head=0.115, shoulder=0.2, drop=0.05, upper_arm=0.29, forearm=0.26, hand=0.085, girth=1.0)
WOMAN = dict(ankle=0.08, shin=0.41, thigh=0.42, foot=0.22, hip=0.1, pelvis=0.09, waist=0.15, chest=0.22,
             neck=0.09, head=0.106, shoulder=0.165, drop=0.045, upper_arm=0.27, forearm=0.24, hand=0.075, girth=0.86)

# Bone, parent: parents first, as the game's rig.
BONES = [("Hips", None), ("Spine", "Hips"), ("Chest", "Spine"), ("Neck", "Chest"), ("Head", "Neck"),
         ("UpperArm_L", "Chest"), ("LowerArm_L", "UpperArm_L"), ("Hand_L", "LowerArm_L"),
         ("UpperArm_R", "Chest"), ("LowerArm_R", "UpperArm_R"), ("Hand_R", "LowerArm_R"),
         ("UpperLeg_L", "Hips"), ("LowerLeg_L", "UpperLeg_L"), ("Foot_L", "LowerLeg_L"),
         ("UpperLeg_R", "Hips"), ("LowerLeg_R", "UpperLeg_R"), ("Foot_R", "LowerLeg_R")]


def joints(s):
    """Each bone's position in the character's space (feet at 0, facing +z)."""
    hips = Vector((0, s["ankle"] + s["shin"] + s["thigh"], 0))
    j = {"Hips": hips}
    j["Spine"] = hips + Vector((0, s["pelvis"], 0))
    j["Chest"] = j["Spine"] + Vector((0, s["waist"], 0))
    j["Neck"] = j["Chest"] + Vector((0, s["chest"], 0))
    j["Head"] = j["Neck"] + Vector((0, s["neck"], 0))
    for side, x in (("L", -1), ("R", 1)):
        j["UpperArm_" + side] = j["Chest"] + Vector((x * s["shoulder"], s["chest"] - s["drop"], 0))
        j["LowerArm_" + side] = j["UpperArm_" + side] + Vector((0, -s["upper_arm"], 0))
        j["Hand_" + side] = j["LowerArm_" + side] + Vector((0, -s["forearm"], 0))
        j["UpperLeg_" + side] = hips + Vector((x * s["hip"], 0, 0))
        j["LowerLeg_" + side] = j["UpperLeg_" + side] + Vector((0, -s["thigh"], 0))
        j["Foot_" + side] = j["LowerLeg_" + side] + Vector((0, -s["shin"], 0))
    return j


class Body:
    """Collects the parts into one bmesh with a weight per bone and a
    material per face; vertex colours start white."""

    def __init__(self, materials):
        self.bm = bmesh.new()
        self.deform = self.bm.verts.layers.deform.verify()
        self.color = self.bm.loops.layers.color.new("Col")
        self.materials = materials
        self.groups = [name for name, _ in BONES]

    def vert(self, p, weights):
        v = self.bm.verts.new(game(*p))
        for bone, w in weights:
            if w > 0:
                v[self.deform][self.groups.index(bone)] = w
        return v

    def face(self, verts, material, color=(1, 1, 1)):
        f = self.bm.faces.new(verts)
        f.material_index = self.materials.index(material)
        f.smooth = True
        for loop in f.loops:
            loop[self.color] = (*color, 1.0)
        return f

    def loft(self, rings, material, segments=12, cap_top=True, cap_bottom=True, color=(1, 1, 1)):
        """A tube through horizontal elliptical rings, top to bottom: each
        ring is (centre, rx, rz, weights)."""
        made = []
        for centre, rx, rz, weights in rings:
            ring = []
            for i in range(segments):
                a = 2 * math.pi * i / segments
                ring.append(self.vert(centre + Vector((math.cos(a) * rx, 0, math.sin(a) * rz)), weights))
            made.append(ring)
        for upper, lower in zip(made, made[1:]):
            for i in range(segments):
                k = (i + 1) % segments
                self.face([upper[i], upper[k], lower[k], lower[i]], material, color)
        if cap_top:
            self.cap(made[0], rings[0], material, color, up=True)
        if cap_bottom:
            self.cap(made[-1], rings[-1], material, color, up=False)

    def cap(self, ring, end_ring, material, color, up):
        centre, _, _, weights = end_ring
        c = self.vert(centre, weights)
        n = len(ring)
        for i in range(n):
            k = (i + 1) % n
            self.face([c, ring[k], ring[i]] if up else [c, ring[i], ring[k]], material, color)

    def ball(self, centre, radii, weights, material, rings=8, segments=12, keep=None, color=None):
        """An ellipsoid; keep(p) drops the faces whose centre it refuses;
        color paints it (parts of the skin: eyes, lips). Colours are one per
        vertex, so a painted part is a shape of its own."""
        grid = []
        for r in range(rings + 1):
            phi = math.pi * r / rings
            row = []
            for i in range(segments):
                th = 2 * math.pi * i / segments
                p = Vector((math.sin(phi) * math.sin(th) * radii[0], math.cos(phi) * radii[1],
                            math.sin(phi) * math.cos(th) * radii[2]))
                row.append(p)
            grid.append(row)
        verts = [[self.vert(centre + p, weights) for p in row] for row in grid]
        for r in range(rings):
            for i in range(segments):
                k = (i + 1) % segments
                quad = [verts[r][i], verts[r][k], verts[r + 1][k], verts[r + 1][i]]
                mid = (grid[r][i] + grid[r + 1][k]) / 2
                if keep and not keep(mid):
                    continue
                if r == 0:
                    quad = [verts[r][i], verts[r + 1][k], verts[r + 1][i]]
                elif r == rings - 1:
                    quad = [verts[r][i], verts[r][k], verts[r + 1][i]]
                self.face(quad, material, color or (1, 1, 1))


def blend(a, b, t):
    t = max(0.0, min(1.0, t))
    return [(a, 1 - t), (b, t)]


def build_person(name, s, woman):
    common.clean_scene()
    mats = ["skin", "hair", "top", "bottom", "shoes"]
    colors = {"skin": (0.9, 0.72, 0.6), "hair": (0.3, 0.2, 0.1), "top": (0.3, 0.45, 0.75),
              "bottom": (0.25, 0.27, 0.35), "shoes": (0.15, 0.12, 0.1)}
    materials = [common.material(m, colors[m], roughness=0.35 if m == "hair" else 0.7) for m in mats]
    body = Body(mats)
    j = joints(s)
    g = s["girth"]
    hips, spine, chest, neck, head = j["Hips"], j["Spine"], j["Chest"], j["Neck"], j["Head"]

    # Torso: trousers or skirt from the hips to the waist, the top from there
    # to the shoulders, rounder at the chest, narrower at the waist.
    sw = s["shoulder"]
    waist_rx = (0.13 if not woman else 0.115) * g + s["hip"] * 0.4
    body.loft([(spine + Vector((0, 0.04, 0)), waist_rx, 0.1 * g, blend("Hips", "Spine", 0.7)),
               (hips + Vector((0, 0.0, 0)), s["hip"] + 0.1 * g, 0.11 * g, [("Hips", 1)]),
               (hips + Vector((0, -0.09, 0)), s["hip"] + 0.095 * g, 0.1 * g, [("Hips", 1)])],
              "bottom", cap_top=False)
    top_rings = [
        (neck + Vector((0, 0.0, 0)), 0.06 * g, 0.05 * g, blend("Chest", "Neck", 0.3)),
        (neck + Vector((0, -0.03, 0)), sw * 0.8, 0.09 * g, [("Chest", 1)]),
        (chest + Vector((0, s["chest"] * 0.6, 0.005)), sw * 0.95, 0.12 * g * (1.1 if woman else 1), [("Chest", 1)]),
        (chest + Vector((0, s["chest"] * 0.2, 0)), sw * (0.85 if woman else 0.92), 0.115 * g, [("Chest", 1)]),
        (spine + Vector((0, s["waist"] * 0.5, 0)), waist_rx * 0.95, 0.1 * g, blend("Spine", "Chest", 0.3)),
        (spine + Vector((0, 0.02, 0)), waist_rx * 1.02, 0.104 * g, blend("Hips", "Spine", 0.6)),
    ]
    body.loft(top_rings, "top", cap_top=True, cap_bottom=True)

    # Neck and head.
    body.loft([(head + Vector((0, 0.03, 0)), 0.058 * g, 0.06 * g, [("Head", 1)]),
               (neck + Vector((0, 0.0, 0)), 0.064 * g, 0.062 * g, blend("Chest", "Neck", 0.7))], "skin")
    r = s["head"]
    hc = head + Vector((0, r * 0.85, 0.01))  # the head sits low on a short neck

    body.ball(hc, (r * 0.88, r * 1.05, r * 0.95), [("Head", 1)], "skin", rings=14, segments=20)
    # Lips: a small flat shape on the face, smaller than the head's faces.
    body.ball(hc + Vector((0, -r * 0.42, r * 0.86)), (r * 0.2, r * 0.045, r * 0.08), [("Head", 1)], "skin", 4, 10,
              color=(0.78, 0.45, 0.42))
    body.ball(hc + Vector((0, -r * 0.08, r * 0.93)), (r * 0.12, r * 0.16, r * 0.14), [("Head", 1)], "skin", 4, 6)
    for x in (-1, 1):  # eyes: a white with a dark iris, and a brow
        eye = hc + Vector((x * r * 0.36, r * 0.18, r * 0.8))
        body.ball(eye, (r * 0.16, r * 0.13, r * 0.1), [("Head", 1)], "skin", 4, 8, color=(1.3, 1.3, 1.3))
        body.ball(eye + Vector((0, 0, r * 0.08)), (r * 0.08, r * 0.09, r * 0.05), [("Head", 1)], "skin", 4, 8,
                  color=(0.1, 0.08, 0.07))
        body.ball(eye + Vector((0, r * 0.2, r * 0.06)), (r * 0.2, r * 0.04, r * 0.05), [("Head", 1)], "hair", 3, 6)
    for x in (-1, 1):  # ears
        body.ball(hc + Vector((x * r * 0.86, 0, 0)), (r * 0.1, r * 0.22, r * 0.15), [("Head", 1)], "skin", 4, 6)

    # Hair: a cap over the top and back of the head; the woman's falls to
    # her shoulders at the back.
    def cap(p):
        # Above the brows in front, over the ears at the sides, lower behind.
        if p.z > 0.45 * r:
            return p.y > 0.5 * r
        if p.z > -0.2 * r:
            return p.y > 0.15 * r
        return p.y > (-0.95 * r if woman else -0.5 * r)

    body.ball(hc + Vector((0, r * 0.06, -r * 0.04)), (r * 0.95, r * 1.02, r * 1.02), [("Head", 1)], "hair",
              rings=12, segments=16, keep=cap)
    if woman:
        body.loft([(hc + Vector((0, 0.0, -r * 0.45)), r * 0.9, r * 0.5, [("Head", 1)]),
                   (hc + Vector((0, -r * 1.5, -r * 0.55)), r * 0.95, r * 0.4, blend("Head", "Chest", 0.5)),
                   (hc + Vector((0, -r * 2.0, -r * 0.6)), r * 0.85, r * 0.3, blend("Head", "Chest", 0.7))],
                  "hair")

    # Arms: short sleeves of the top, bare forearms, mitten hands.
    for side in ("L", "R"):
        ua, la, hand = j["UpperArm_" + side], j["LowerArm_" + side], j["Hand_" + side]
        arm = 0.052 * g
        body.loft([(ua + Vector((0, 0.03, 0)), arm * 1.25, arm * 1.2, blend("Chest", "UpperArm_" + side, 0.6)),
                   (ua + Vector((0, -s["upper_arm"] * 0.5, 0)), arm * 1.12, arm * 1.1, [("UpperArm_" + side, 1)])],
                  "top")
        body.loft([(ua + Vector((0, -s["upper_arm"] * 0.45, 0)), arm * 0.95, arm * 0.95, [("UpperArm_" + side, 1)]),
                   (la + Vector((0, 0.03, 0)), arm * 0.85, arm * 0.85, blend("UpperArm_" + side, "LowerArm_" + side, 0.3)),
                   (la + Vector((0, -0.03, 0)), arm * 0.82, arm * 0.82, blend("UpperArm_" + side, "LowerArm_" + side, 0.8)),
                   (hand + Vector((0, 0.01, 0)), arm * 0.62, arm * 0.6, blend("LowerArm_" + side, "Hand_" + side, 0.3))],
                  "skin")
        body.ball(hand + Vector((0, -s["hand"] * 0.5, 0.005)), (0.028 * g, s["hand"] * 0.6, 0.045 * g),
                  [("Hand_" + side, 1)], "skin", 6, 10)

    # Legs: trousers down to the shoes, or a skirt over bare legs.
    for side in ("L", "R"):
        ul, ll, foot = j["UpperLeg_" + side], j["LowerLeg_" + side], j["Foot_" + side]
        leg = 0.078 * g
        cloth = "skin" if woman else "bottom"
        body.loft([(ul + Vector((0, -0.02, 0)), leg * 1.15, leg * 1.15, blend("Hips", "UpperLeg_" + side, 0.7)),
                   (ul + Vector((0, -s["thigh"] * 0.5, 0)), leg * 1.0, leg * 1.0, [("UpperLeg_" + side, 1)]),
                   (ll + Vector((0, 0.04, 0)), leg * 0.78, leg * 0.8, blend("UpperLeg_" + side, "LowerLeg_" + side, 0.3)),
                   (ll + Vector((0, -0.04, 0)), leg * 0.75, leg * 0.78, blend("UpperLeg_" + side, "LowerLeg_" + side, 0.8)),
                   (ll + Vector((0, -s["shin"] * 0.4, -0.01)), leg * 0.72, leg * 0.78, [("LowerLeg_" + side, 1)]),
                   (foot + Vector((0, 0.04, 0)), leg * 0.55, leg * 0.55, blend("LowerLeg_" + side, "Foot_" + side, 0.3))],
                  cloth, cap_top=False)
        # A rounded shoe, longer in front of the ankle than behind it.
        fl = s["foot"]
        body.ball(foot + Vector((0, -s["ankle"] * 0.45, fl * 0.28)), (0.05 * g, s["ankle"] * 0.62, fl * 0.56),
                  [("Foot_" + side, 1)], "shoes", 6, 12, keep=None)

    if woman:  # a flared skirt from the waist to above the knees
        body.loft([(spine + Vector((0, 0.0, 0)), waist_rx * 1.05, 0.108 * g, blend("Hips", "Spine", 0.5)),
                   (hips + Vector((0, -0.05, 0)), s["hip"] + 0.13, 0.15, [("Hips", 1)]),
                   (hips + Vector((0, -0.36, 0)), s["hip"] + 0.19, 0.2, [("Hips", 1)])],
                  "bottom", cap_top=False, cap_bottom=False)

    # Every part is a closed or nearly closed shell: its faces turn outwards.
    bmesh.ops.recalc_face_normals(body.bm, faces=body.bm.faces)
    mesh = common.to_mesh(body.bm, "Body")
    for m in materials:
        mesh.materials.append(m)

    # The skeleton: one bone per joint, pointing at its first child.
    arm_data = bpy.data.armatures.new("Skeleton")
    rig = common.new_object(name, arm_data)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    children = {}
    for bone, parent in BONES:
        children.setdefault(parent, []).append(bone)
    for bone, parent in BONES:
        eb = arm_data.edit_bones.new(bone)
        eb.head = game(*j[bone])
        first = children.get(bone, [None])[0]
        tail = j[first] if first and (j[first] - j[bone]).length > 0.02 else j[bone] + Vector((0, -0.08, 0.02))
        eb.tail = game(*tail)
        if parent:
            eb.parent = arm_data.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")

    ob = common.new_object("Body", mesh, rig)
    for bone, _ in BONES:
        ob.vertex_groups.new(name=bone)
    mod = ob.modifiers.new("skeleton", "ARMATURE")
    mod.object = rig
    common.bake_occlusion(ob, samples=16, distance=0.12, strength=0.4)
    common.export(common.out_path(name))


def main():
    build_person("man", MAN, woman=False)
    build_person("woman", WOMAN, woman=True)


main()
