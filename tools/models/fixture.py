"""A tiny model for the loader's tests: a hierarchy of named nodes, two
materials (an emissive opaque one and a see-through one), vertex colours,
and a skinned strip on a two-bone armature.

    blender -b -t 1 -P tools/models/fixture.py -- tests/platform/render/data/fixture.glb
"""
import os
import sys

import bmesh
import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402
from common import game  # noqa: E402


def box(name, size, at, mat, parent=None):
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=(size[0], size[2], size[1]), verts=bm.verts)
    bm.to_mesh(mesh)
    mesh.materials.append(mat)
    ob = common.new_object(name, mesh, parent)
    ob.location = game(*at)
    return ob


def main():
    common.clean_scene()
    red = common.material("red", (0.8, 0.1, 0.1), emission=(0.5, 0.0, 0.0))
    glass = common.material("glass", (0.3, 0.4, 0.5), alpha=0.4)

    root = common.empty("fixture")
    block = box("block", (2.0, 1.0, 1.0), (1.0, 0.5, 0.0), red, root)
    block.data.vertex_colors.new(name="Col")
    for c in block.data.vertex_colors[0].data:
        c.color = (1.0, 1.0, 0.5, 1.0)
    box("lamp", (0.2, 0.2, 0.2), (0.0, 1.0, 2.0), glass, block)

    # A strip standing on the origin, 2 m tall: its lower half follows the
    # bone "lower", its upper half the bone "upper" above it.
    arm_data = bpy.data.armatures.new("rig")
    rig = common.new_object("rig", arm_data, root)
    rig.location = game(-2.0, 0.0, 0.0)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    lower = arm_data.edit_bones.new("lower")
    lower.head, lower.tail = game(0, 0, 0), game(0, 1, 0)
    upper = arm_data.edit_bones.new("upper")
    upper.head, upper.tail = game(0, 1, 0), game(0, 2, 0)
    upper.parent = lower
    bpy.ops.object.mode_set(mode="OBJECT")

    mesh = bpy.data.meshes.new("strip")
    verts = [game(x, y, 0) for y in (0.0, 0.5, 1.5, 2.0) for x in (-0.2, 0.2)]
    faces = [(i * 2, i * 2 + 1, i * 2 + 3, i * 2 + 2) for i in range(3)]
    mesh.from_pydata([tuple(v) for v in verts], [], faces)
    mesh.materials.append(red)
    strip = common.new_object("strip", mesh, rig)
    g_lower = strip.vertex_groups.new(name="lower")
    g_upper = strip.vertex_groups.new(name="upper")
    for i, v in enumerate(verts):
        (g_lower if i < 4 else g_upper).add([i], 1.0, "REPLACE")
    mod = strip.modifiers.new("rig", "ARMATURE")
    mod.object = rig

    common.export(common.out_path("fixture"))


main()
