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

    blender -b -t 1 -P tools/models/car.py
writes data/models/car.glb.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carbody  # noqa: E402
import common  # noqa: E402
from carbody import DARK  # noqa: E402

# The car template's measures: see carbody for the axes.
FRONT_DOORS = (-0.15, 0.9)   # z span of the front doors
REAR_DOORS = (-1.05, -0.15)
SHAPE = carbody.Shape(front=2.25, rear=-2.25, bottom=-0.14, belt=0.57, half_width=0.9, roof=1.1,
                      cabin_back=-1.35, cabin_front=0.95, screen_top=0.35, rear_top=-0.95,
                      cabin_stations=[-1.35, -1.32, -1.15, -1.05, -0.98, -0.95, -0.7, -0.4, -0.2, -0.15, -0.1,
                                      0.2, 0.35, 0.38, 0.55, 0.75, 0.85, 0.9, 0.92, 0.95])
FRONT, REAR, BELT = SHAPE.front, SHAPE.rear, SHAPE.belt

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
MATERIALS = ["paint", "trim", "head_lamps", "tail_lamps", "windows", "front_glass"]


def body_part(z, row, side):
    """The bone and material of the lower body's face between stations at
    mid-length z, on ring row `row` (0 top … 7 bottom), side +1 right or -1
    left."""
    if row >= 6:
        return "car", "trim"
    if row <= 1 and SHAPE.bonnet_from < z < FRONT - SHAPE.end_round:
        return "car_bonnet", "paint"
    if row <= 1 and REAR + SHAPE.end_round < z < SHAPE.boot_to:
        return "car_baggage", "paint"
    if 3 <= row <= 5:
        if FRONT_DOORS[0] < z < FRONT_DOORS[1]:
            return ("car_FR_door" if side > 0 else "car_driver_door"), "paint"
        if REAR_DOORS[0] < z < REAR_DOORS[1]:
            return ("car_BR_door" if side > 0 else "car_BL_door"), "paint"
    return "car", "paint"


def build_body(shell):
    carbody.build_body(shell, SHAPE, body_part, {REAR_DOORS[0], REAR_DOORS[1], FRONT_DOORS[1], -0.6, 0.4})


def cabin_part(z, row, side):
    if row <= 1:
        if SHAPE.screen_top + 0.03 < z < SHAPE.cabin_front - 0.03 and row == 0:
            return "car", "front_glass"
        if SHAPE.cabin_back + 0.03 < z < SHAPE.rear_top - 0.03 and row == 0:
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
    carbody.build_cabin(shell, SHAPE, cabin_part)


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
    carbody.interior(shell, SHAPE, BONES["steering_wheel"], "steering_wheel")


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
    shell = carbody.Shell(BONES, MATERIALS)
    build_body(shell)
    build_cabin(shell)
    build_details(shell)

    carbody.export_skinned(shell, mats, BONES, "car")

main()
