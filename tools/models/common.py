"""Shared helpers of the model scripts: a clean scene, game-space placement,
materials, vertex colours, ambient occlusion baked into them, and export.

The game's world is left-handed with +X right, +Y up, +Z forward; Blender is
right-handed and Z-up, and its glTF exporter turns Blender (x, y, z) into
glTF (x, z, -y), which the game reads with X mirrored. So a point the game
should see at (x, y, z) is placed in Blender at (-x, -z, y)."""
import math
import os
import sys

import bpy
import bmesh
from mathutils import Vector


def single_threaded():
    """Runs the script again in a Blender on one thread, unless it is on one
    already: Blender sums each vertex's smooth normal over its faces on
    several threads at once, in whatever order they finish, so a model's
    normals could differ in their last bits from one export to the next."""
    if bpy.context.scene.render.threads != 1:
        sys.stdout.flush()
        os.execv(bpy.app.binary_path, [bpy.app.binary_path, "-t", "1"] + sys.argv[1:])


single_threaded()


def game(x, y, z):
    return Vector((-x, -z, y))


def clean_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def linear(color):
    """Blender's colour values are linear; the scripts, like the game, give
    display colours."""
    return tuple(c ** 2.2 for c in color)


def material(name, color, emission=None, alpha=1.0, metallic=0.0, roughness=0.6):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*linear(color), 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emission:
        bsdf.inputs["Emission"].default_value = (*linear(emission), 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    return m


def new_object(name, mesh, parent=None):
    ob = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(ob)
    ob.parent = parent
    return ob


def empty(name, at=(0, 0, 0), parent=None):
    ob = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(ob)
    ob.parent = parent
    ob.location = game(*at)
    return ob


def bake_occlusion(ob, samples=24, distance=0.6, strength=0.7):
    """Darkens each corner's vertex colour by how much of the half-space
    above its face the object's own surface hides (ray casts against the
    object): crevices, seams and undersides come out darker."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    mesh = ob.data
    points = mesh.color_attributes[0] if mesh.color_attributes and mesh.color_attributes[0].domain == "POINT" else None
    if points is None and not mesh.vertex_colors:
        mesh.vertex_colors.new(name="Col")
    layer = points if points is not None else mesh.vertex_colors[0]
    sums = {}
    dirs = []
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(samples):
        z = (i + 0.5) / samples
        r = math.sqrt(1 - z * z)
        dirs.append(Vector((math.cos(golden * i) * r, math.sin(golden * i) * r, z)))
    mw = ob.matrix_world
    mwi = mw.inverted()
    for poly in mesh.polygons:
        n = poly.normal
        t = n.orthogonal().normalized()
        b = n.cross(t)
        for li in poly.loop_indices:
            v = mesh.vertices[mesh.loops[li].vertex_index].co
            origin = mw @ (v + n * 0.002)
            hidden = 0
            for d in dirs:
                w = (mw.to_3x3() @ (t * d.x + b * d.y + n * d.z)).normalized()
                hit, loc, *_ = bpy.context.scene.ray_cast(depsgraph, origin, w, distance=distance)
                if hit:
                    hidden += 1
            ao = 1.0 - strength * hidden / samples
            if points is not None:  # averaged over the vertex's corners below
                vi = mesh.loops[li].vertex_index
                total, count = sums.get(vi, (0.0, 0))
                sums[vi] = (total + ao, count + 1)
                continue
            c = layer.data[li].color
            layer.data[li].color = (c[0] * ao, c[1] * ao, c[2] * ao, 1.0)
    for vi, (total, count) in sums.items():
        ao = (total / count) ** 2.2  # the point colours are linear
        c = layer.data[vi].color
        layer.data[vi].color = (c[0] * ao, c[1] * ao, c[2] * ao, 1.0)


def to_mesh(bm, name):
    """A mesh of the bmesh with its loop colours as one colour per vertex
    (the first face's): Blender 3.4's glTF exporter mixes up colours kept
    per face corner, so a model whose colours matter keeps them per vertex
    and gives each differently coloured part vertices of its own."""
    bm.verts.index_update()
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    layer = bm.loops.layers.color.active
    if layer is not None:
        for name_ in [a.name for a in mesh.color_attributes]:
            mesh.color_attributes.remove(mesh.color_attributes[name_])
        points = mesh.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
        done = set()
        for f in bm.faces:
            for loop in f.loops:
                if loop.vert.index not in done:
                    done.add(loop.vert.index)
                    points.data[loop.vert.index].color = tuple(linear(loop[layer][:3])) + (1.0,)
        mesh.color_attributes.active_color = points
        mesh.color_attributes.render_color_index = 0
    return mesh


def export(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_colors=True,
                              export_skins=True, export_animations=False, export_yup=True,
                              export_materials="EXPORT", use_selection=False)


def out_path(name):
    """data/models/<name>.glb of the checkout this script lives in; after --
    on the command line, a .glb file or a folder to write to instead."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if argv and argv[0].endswith(".glb"):
        return argv[0]
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = argv[0] if argv else os.path.join(root, "data", "models")
    return os.path.join(folder, name + ".glb")
