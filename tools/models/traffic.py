"""The traffic cars: a saloon, a hatchback and a small van on the same
wheelbase and track as the game's traffic template, each one mesh skinned
to the car ("car"), its driver's door and its four wheel nodes, so a car
with its spinning, steering wheels and its opening door draws in one call
per material: paint, trim (vertex-coloured: underside, grille, interior,
tyres and rims), glass, head lamps, brake lamps and reverse lamps.

    blender -b -t 1 -P tools/models/traffic.py
writes data/models/traffic_saloon.glb, traffic_hatchback.glb and
traffic_van.glb.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carbody  # noqa: E402
import common  # noqa: E402
from carbody import DARK  # noqa: E402

# The wheel nodes and the driver's door hinge where the game's template
# puts them.
TRACK, AXLES = 0.8, (1.35, -1.3)
BONES = {
    "car": (0, 0, 0),
    "car_driver_door": (-0.92, 0.22, 0.9),
    "wheel_FR": (TRACK, 0, AXLES[0]),
    "wheel_FL": (-TRACK, 0, AXLES[0]),
    "wheel_BR": (TRACK, 0, AXLES[1]),
    "wheel_BL": (-TRACK, 0, AXLES[1]),
}
MATERIALS = ["paint", "trim", "glass", "head_lamps", "brake_lamps", "reverse_lamps"]
DOOR = (-0.15, 0.9)  # the driver's door, along z


def stations(shape, extra):
    """The cabin's stations: its ends, the glass edges, the doors' edges and
    enough along the sloping glass to round it."""
    s = shape
    zs = {s.cabin_back, s.cabin_back + 0.03, s.rear_top - 0.03, s.rear_top, s.screen_top, s.screen_top + 0.03,
          s.cabin_front - 0.03, s.cabin_front, DOOR[0], DOOR[1]} | set(extra)
    for a, b in ((s.cabin_back + 0.03, s.rear_top - 0.03), (s.screen_top + 0.03, s.cabin_front - 0.03)):
        for i in range(1, 5):
            zs.add(round(a + (b - a) * i / 5, 4))
    return sorted(z for z in zs if s.cabin_back <= z <= s.cabin_front)


class Car:
    """One traffic body: its shape, its side windows (z spans), where its
    lamps sit, and whether it carries a rear window."""

    def __init__(self, name, shape, windows, lamps):
        self.name, self.shape, self.windows, self.lamps = name, shape, windows, lamps

    def body_part(self, z, row, side):
        if row >= 6:
            return "car", "trim"
        if 3 <= row <= 5 and side < 0 and DOOR[0] < z < DOOR[1]:
            return "car_driver_door", "paint"
        return "car", "paint"

    def cabin_part(self, z, row, side):
        s = self.shape
        if row == 0 and (s.screen_top + 0.03 < z < s.cabin_front - 0.03 or s.cabin_back + 0.03 < z < s.rear_top - 0.03):
            return "car", "glass"
        if row <= 2:
            return "car", "paint"
        bone = "car_driver_door" if side < 0 and DOOR[0] < z < DOOR[1] else "car"
        glass = row == 3 and any(a < z < b for a, b in self.windows)
        return bone, "glass" if glass else "paint"

    def build(self):
        common.clean_scene()
        materials = {
            "paint": common.material("paint", (1, 1, 1), roughness=0.4),
            "trim": common.material("trim", (1, 1, 1), roughness=0.8),
            "glass": common.material("glass", (0, 0, 0), alpha=0.35, roughness=0.1),
            "head_lamps": common.material("head_lamps", (1, 0.97, 0.85), emission=(1, 0.95, 0.8)),
            "brake_lamps": common.material("brake_lamps", (0.75, 0.06, 0.06)),
            "reverse_lamps": common.material("reverse_lamps", (0.9, 0.9, 0.9)),
        }
        s = self.shape
        shell = carbody.Shell(BONES, MATERIALS)
        carbody.build_body(shell, s, self.body_part, {DOOR[0], DOOR[1], -0.6, 0.4})
        extra = [z for span in self.windows for z in span]
        s.cabin_stations = stations(s, extra)
        carbody.build_cabin(shell, s, self.cabin_part)
        self.details(shell)
        carbody.interior(shell, s, (-0.4, 0.75, 0.55), "car")
        for bone in list(BONES)[2:]:
            shell.wheel(BONES[bone], bone, "trim", right=BONES[bone][0] > 0)
        carbody.export_skinned(shell, materials, BONES, self.name)

    def details(self, shell):
        s = self.shape
        head_y, tail, brake_size, reverse_at = self.lamps
        for side in (1, -1):
            shell.box((0.38, 0.11, 0.08), (side * 0.58, head_y, s.front - 0.03), "car", "head_lamps")
            shell.box(brake_size, (side * tail[0], tail[1], s.rear + 0.03), "car", "brake_lamps")
            # A dark rim round the lens, so an unlit lamp shows on red paint too.
            rim = (brake_size[0] + 0.04, brake_size[1] + 0.04, 0.06)
            shell.box(rim, (side * tail[0], tail[1], s.rear + 0.06), "car", "trim", color=DARK)
            shell.box((0.14, 0.08, 0.07), (side * reverse_at[0], reverse_at[1], s.rear + 0.03), "car",
                      "reverse_lamps")
        # Grille, bumper strips, number plates.
        shell.box((0.8, 0.14, 0.06), (0, head_y - 0.15, s.front - 0.005), "car", "trim", color=DARK)
        for end, inset in ((s.front, -0.06), (s.rear, 0.06)):
            shell.box((1.5, 0.1, 0.08), (0, -0.02, end + inset), "car", "trim", color=DARK)
        shell.box((0.5, 0.12, 0.03), (0, 0.12, s.rear + 0.005), "car", "trim", color=(0.9, 0.9, 0.85))
        shell.box((0.5, 0.12, 0.03), (0, 0.08, s.front - 0.005), "car", "trim", color=(0.9, 0.9, 0.85))
        # Mirrors (the driver's on his door) and handles.
        x = s.half_width + 0.03
        for side, bone in ((1, "car"), (-1, "car_driver_door")):
            shell.box((0.16, 0.1, 0.14), (side * x, s.belt + 0.09, 0.78), bone, "trim", color=DARK)
            shell.box((0.03, 0.04, 0.16), (side * (x - 0.015), s.belt - 0.17, 0.05), bone, "trim", color=DARK)


def main():
    saloon = carbody.Shape(front=2.2, rear=-2.2, bottom=-0.14, belt=0.55, half_width=0.9, roof=1.09,
                           cabin_back=-1.35, cabin_front=0.95, screen_top=0.35, rear_top=-0.95, cabin_stations=[],
                           boot_to=-1.4)
    # Short ends: the rounding begins beyond the (smaller) arches.
    hatchback = carbody.Shape(front=2.05, rear=-1.95, bottom=-0.14, belt=0.55, half_width=0.88, roof=1.15,
                              cabin_back=-1.7, cabin_front=0.9, screen_top=0.3, rear_top=-1.3, cabin_stations=[],
                              cabin_half=0.82, bonnet_from=0.9, bonnet_drop=0.1, boot_to=-1.95, end_round=0.15,
                              arch=0.45)
    van = carbody.Shape(front=2.3, rear=-2.3, bottom=-0.14, belt=0.69, half_width=0.95, roof=1.69,
                        cabin_back=-2.28, cabin_front=1.05, screen_top=0.45, rear_top=-2.22, cabin_stations=[],
                        cabin_half=0.93, bonnet_from=1.2, bonnet_drop=0.12, boot_to=-2.3, end_round=0.16)
    # The lamps: head lamp height; brake lamp (x, y) and size; reverse lamp (x, y).
    cars = [
        Car("traffic_saloon", saloon, [(-0.98, -0.2), (-0.1, 0.85)],
            (0.35, (0.6, 0.35), (0.36, 0.12, 0.08), (0.3, 0.35))),
        Car("traffic_hatchback", hatchback, [(-1.3, -0.2), (-0.1, 0.8)],
            (0.35, (0.62, 0.42), (0.22, 0.24, 0.08), (0.3, 0.3))),
        Car("traffic_van", van, [(-0.1, 0.95)],
            (0.45, (0.8, 0.5), (0.16, 0.36, 0.08), (0.8, 0.24))),
    ]
    for car in cars:
        car.build()


main()
