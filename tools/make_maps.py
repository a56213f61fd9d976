#!/usr/bin/env python3
"""Writes the ten map templates, resources/maps/<id>.json (format: app/MapTemplate.h).

Every site follows the same plan, so that the stages stay playable and consistent:
  - the stages rise: each platform's top is `heights[k]` above the water surface (Y -50);
  - the platforms are boards cantilevered from one structure behind them; a higher board ends a little
    further back (`stagger`), so no board is ever in the flight path of a jump from another board;
  - the landing cone of a stage sits CONE_MARGIN beyond where a jump from it enters the water (the median
    entry of the bot's successful timings, measured into tools/map_entries.json), so the round's shift of 5
    units per level for five levels first bites at level 5, where about half of those entries stay in the
    landing zone: harder, never impossible (and never closer than the previous stage's distance);
  - the camera of a stage frames the board and the water where the diver lands;
  - the shore (a "Ground" block) ends just in front of the lowest board; the water runs from there out to
    beyond the farthest cone.
The heights were chosen with the bot (splorna-sim --map M --stage S --bot): the first stage of every map lets
most tuck timings succeed, the last one far fewer. After changing a site, write the maps, measure the entries
(the cone does not change where a jump goes), write the maps again, then run the bot test
(tests/app/MapBotTest.cpp):

    tools/make_maps.py                                   # writes resources/maps/0.json .. 9.json
    tools/make_maps.py --measure build/dev/tools/splorna-sim   # bot on every stage -> tools/map_entries.json
"""
import concurrent.futures
import json
import math
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ENTRIES_FILE = HERE / "map_entries.json"

WATER_Y = -50.0
CONE_MARGIN = 25.0       # beyond the median entry: at level 5 (five shifts of 5) the cone stands on it
BOARD_THICKNESS = 1.0
SPAWN_LIFT = 0.005       # the diver's root stands this far above the board
STAGE_DEPTH = 6.0        # Z extent of boards and blocks
GROUND_BOTTOM = -120.0
ASPECT = 16.0 / 9.0
SURFACE_RIGHT = 140.0    # the scene's rippling surface spans X -60 to 140

# Where a jump of the simple stickman enters the water, by platform height: X beyond the spawn point.
# Measured with splorna-sim; a kinematic prop under the feet (+25 % take-off) goes a little farther.
ENTRY_TABLE = [(0, 15.0), (6, 17.4), (10, 19.5), (20, 23.2), (30, 26.3), (40, 29.0), (50, 31.0),
               (60, 33.5), (70, 35.3), (80, 36.6), (100, 40.0)]


def load_entries():
    if not ENTRIES_FILE.exists():
        return {}
    return json.loads(ENTRIES_FILE.read_text())


ENTRIES = load_entries()  # "map:stage" -> median entry X beyond the spawn point


def entry_distance(height):
    for (h0, x0), (h1, x1) in zip(ENTRY_TABLE, ENTRY_TABLE[1:]):
        if height <= h1:
            return x0 + (x1 - x0) * (height - h0) / (h1 - h0)
    return ENTRY_TABLE[-1][1]


def r(value):
    return round(value, 3)


def box(w, h, color, **extra):
    look = {"shape": "box", "size": [r(w), r(h)], "color": color}
    look.update(extra)
    return look


def obj(name, x, y, look, tag=None, z=0.0, collider=None, body=None, prop=None, children=None, rotation=None,
        **extra):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["position"] = [r(x), r(y), r(z)] if z else [r(x), r(y)]
    if rotation:
        o["rotation"] = rotation
    if collider:
        o["collider"] = collider
    if body:
        o["body"] = body
    if prop:
        o["prop"] = prop
    o.update(extra)
    o["look"] = look
    if children:
        o["children"] = children
    return o


def solid_box(w, h, d=STAGE_DEPTH):
    return {"shape": "box", "size": [r(w), r(h), d]}


class Site:
    """One map under construction."""

    def __init__(self, map_id, name, heights, palette, stagger=2.0, front=0.0, board_back=None):
        self.id = map_id
        self.name = name
        self.heights = heights
        self.p = palette
        self.stagger = stagger
        self.front = front  # front edge of the lowest board
        self.objects = []
        self.stages = []
        self.edges = [front - k * stagger for k in range(len(heights))]
        # The structure's front face: behind the highest board's diver.
        self.back = board_back if board_back is not None else self.edges[-1] - 4.0
        self.stand = {}  # stage -> extra height of a prop under the feet
        self.farthest_cone = front
        self.crates = []
        self.riders = {}  # stage -> the moving object its spawn point rides on

    # ---- stages ----

    def board_top(self, k):
        return WATER_Y + self.heights[k]

    def add_boards(self, look_for=None):
        for k, edge in enumerate(self.edges):
            top = self.board_top(k)
            length = edge - self.back
            look = look_for(k, length) if look_for else box(length, BOARD_THICKNESS, self.p["board"],
                                                               outline=self.p["boardEdge"], outlineWidth=0.1)
            self.objects.append(obj(f"Platform{k}", edge - length / 2, top - BOARD_THICKNESS / 2, look, tag="Ground",
                                    collider=solid_box(length, BOARD_THICKNESS)))

    def add_stage_prop(self, k, kind):
        """A chair or motorbike at the front of board k; the stage's diver stands on it."""
        top = self.board_top(k)
        x = self.edges[k] - 1.2
        if kind == "Chair":
            height = 1.2
            look = [box(1.4, 0.25, self.p["prop"], offset=[0, 0.47]),
                    box(0.2, 1.0, self.p["prop"], offset=[-0.6, -0.1]),
                    box(0.2, 1.0, self.p["prop"], offset=[0.6, -0.1]),
                    box(0.2, 1.6, self.p["prop"], offset=[-0.6, 1.3])]
            size = [1.4, height]
        else:
            height = 1.4
            look = [{"shape": "circle", "radius": 0.45, "color": "#222222", "offset": [-0.8, -0.25]},
                    {"shape": "circle", "radius": 0.45, "color": "#222222", "offset": [0.8, -0.25]},
                    box(2.2, 0.6, self.p["prop"], corner=0.2, offset=[0, 0.35]),
                    {"shape": "line", "points": [[0.8, 0.6], [1.1, 1.1]], "width": 0.12, "color": "#444444"}]
            size = [2.2, height]
        self.objects.append(obj(f"{kind}{k}", x, top + height / 2, look, tag="Ground",
                                collider=solid_box(size[0], size[1]), body={"mass": 8, "kinematic": True},
                                prop=kind))
        self.stand[k] = (x, height)
        # The diver fastens its feet to the first "Ground" body within 2 units of its foot; the board under the
        # prop would be found before the prop, so the board's collider stops short of it (its look does not).
        board = next(o for o in self.objects if o["name"] == f"Platform{k}")
        length = board["collider"]["size"][0]
        cut = self.edges[k] - (x - 2.4)
        board["collider"]["size"][0] = r(length - cut)
        board["collider"]["center"] = [r(-cut / 2), 0, 0]

    def hang_board(self, k, rope=8.0):
        """Board k hangs from two ropes and swings (RotatePingpong about the ropes' top); the diver fastens its
        feet to it, so the board carries a kinematic body, and the stage's spawn point rides on it."""
        board = next(o for o in self.objects if o["name"] == f"Platform{k}")
        self.objects.remove(board)
        bx, by = board["position"]
        length = board["collider"]["size"][0]
        pivot = (bx, by + BOARD_THICKNESS / 2 + rope)
        board["position"] = [0, r(by - pivot[1])]
        board["body"] = {"mass": 20, "kinematic": True}
        ropes = [{"shape": "line", "points": [[0, 0], [r(-length / 2 + 0.3), -rope]], "width": 0.12,
                  "color": "#d9c79a", "z": -1},
                 {"shape": "line", "points": [[0, 0], [r(length / 2 - 0.3), -rope]], "width": 0.12,
                  "color": "#d9c79a", "z": -1}]
        self.objects.append(obj(f"Swing{k}", pivot[0], pivot[1], ropes, prop="RotatePingpong", rotateAmount=2.0,
                                children=[board]))
        self.riders[k] = f"Platform{k}"
        # What the ropes hang from: a branch out of the structure behind.
        left = self.back - 1.0
        self.deco(f"Branch{k}", (left + pivot[0] + 1.0) / 2, pivot[1] + 0.4,
                  dict(box(pivot[0] + 1.0 - left, 0.8, self.p["structure"], corner=0.3), z=-4))

    def finish_stages(self):
        distance = 0.0  # from the spawn point to the cone: it grows with every stage
        for k, edge in enumerate(self.edges):
            top = self.board_top(k)
            spawn_x = edge - 0.6
            spawn_y = top + SPAWN_LIFT
            lift = 1.0
            if k in self.stand:
                spawn_x, extra = self.stand[k][0], self.stand[k][1]
                spawn_y = top + extra + SPAWN_LIFT
                lift = 1.25
            height = spawn_y - WATER_Y
            measured = ENTRIES.get(f"{self.id}:{k}")
            entry = measured if measured is not None else entry_distance(height * lift)
            distance = max(entry + CONE_MARGIN, distance + 1.5)
            cone = spawn_x + distance
            self.farthest_cone = max(self.farthest_cone, cone)
            size = max(16.0, (height + 14.0) / 2.0, (entry + 20.0) / 2.0 / ASPECT)
            cam_x = spawn_x - 9.0 + size * ASPECT
            cam_y = WATER_Y - 5.0 + size
            stage = {"camera": [r(cam_x), r(cam_y), r(size)], "cone": r(cone), "spawn": [r(spawn_x), r(spawn_y)]}
            if k in self.riders:
                stage["on"] = self.riders[k]
            self.stages.append(stage)

    # ---- surroundings ----

    def add_shore(self, top=WATER_Y + 2.0, front=None, look=None):
        front = self.front + 1.0 if front is None else front
        left = self.back - 60.0
        height = top - GROUND_BOTTOM
        self.objects.append(obj("Shore", (left + front) / 2, top - height / 2,
                                look or box(front - left, height, self.p["shore"], gradient=self.p["shoreDeep"]),
                                tag="Ground", collider=solid_box(front - left, height)))
        self.shore_front = front

    def deco(self, name, x, y, look, **extra):
        """Scenery without a collider: nothing a diver can touch."""
        self.objects.append(obj(name, x, y, look, **extra))

    def add_crate(self, beyond):
        """A floating crate `beyond` units past the farthest cone (placed when the stages are known)."""
        self.crates.append(beyond)

    def place_crate(self, i, x):
        self.objects.append(obj(f"Crate{i}", x, WATER_Y - 0.2,
                                [box(1.6, 1.6, "#9c6b3c", outline="#5a3a1c", outlineWidth=0.12),
                                 {"shape": "line", "points": [[-0.7, -0.7], [0.7, 0.7]], "width": 0.12,
                                  "color": "#5a3a1c"}],
                                collider=solid_box(1.6, 1.6, 1.6), body={"mass": 1, "kinematic": False, "drag": 1},
                                prop="WoodenBox"))

    def add_booster(self, x, y):
        self.objects.append(obj(f"Booster{len(self.objects)}", x, y + 0.25,
                                [box(2.0, 0.5, "#e03a3a", corner=0.1), box(1.4, 0.15, "#ffd23a", offset=[0, 0.3])],
                                collider={"shape": "box", "size": [2.0, 0.5, STAGE_DEPTH], "trigger": True},
                                prop="BoosterJump"))

    def add_swing(self, name, x, y, look, amount=2.0):
        self.objects.append(obj(name, x, y, look, prop="RotatePingpong", rotateAmount=amount))

    def to_json(self, backgrounds, clouds=6, auto_background=False):
        self.finish_stages()
        for i, beyond in enumerate(self.crates):
            self.place_crate(i, self.farthest_cone + beyond)
        left = getattr(self, "shore_front", self.front + 1.0)
        water = {"left": r(left), "right": r(math.ceil(self.farthest_cone + 20.0)), "depth": 60,
                 "look": box(1, 1, self.p["water"], gradient=self.p["waterDeep"], z=-2)}
        # The sea's body is drawn on the volume's object (at the middle of left..right), out to where the scene's
        # rippling surface ends, so the far water does not change colour.
        width = SURFACE_RIGHT - water["left"]
        water["look"]["size"] = [r(width), 60]
        water["look"]["offset"] = [r(width / 2 - (water["right"] - water["left"]) / 2), 0]
        cloud = [{"shape": "circle", "radius": 3.0, "color": "#ffffffd0", "offset": [-3, 0], "z": -50},
                 {"shape": "circle", "radius": 4.0, "color": "#ffffffd0", "offset": [1, 1], "z": -50},
                 {"shape": "circle", "radius": 2.6, "color": "#ffffffd0", "offset": [5, -0.5], "z": -50}]
        out = {"id": self.id, "name": self.name, "stages": self.stages, "water": water, "objects": self.objects}
        if clouds:
            out["clouds"] = {"count": clouds, "look": cloud}
        out["backgrounds"] = {"auto": auto_background, "pictures": backgrounds}
        return out


def sky(top, bottom, width=600.0, height=300.0, extra=None):
    look = [dict(box(width, height, top, gradient=bottom), offset=[60, 100], z=-100)]
    return look + (extra or [])


def hills(color, y=WATER_Y):
    """Low hills on the far shore, along the horizon."""
    return [{"shape": "polygon", "points": [[-200, y], [-150, y + 7], [-90, y + 2.5], [-30, y + 9], [30, y + 3],
                                            [90, y + 8], [150, y + 2], [220, y + 6], [320, y]],
             "color": color, "z": -90}]


PALETTES = {
    "pool": {"board": "#f4f4f4", "boardEdge": "#3a7bd5", "shore": "#d9d2c5", "shoreDeep": "#9b9383",
             "water": "#3fb6e8", "waterDeep": "#0b5f8f", "prop": "#e8503a",
             "structure": "#c7c9cc"},
    "sea": {"board": "#7a5230", "boardEdge": "#4a2f18", "shore": "#6b6f75", "shoreDeep": "#3b3e42",
            "water": "#2a7fb8", "waterDeep": "#0a2f52", "prop": "#c23b22",
            "structure": "#f2f2f2"},
    "sky": {"board": "#b07a3e", "boardEdge": "#6e4a22", "shore": "#6fae4a", "shoreDeep": "#3d6b26",
            "water": "#3a9bd0", "waterDeep": "#12456e", "prop": "#d84a8a",
            "structure": "#e8553e"},
    "forest": {"board": "#6b4a2a", "boardEdge": "#3b2814", "shore": "#4e8a35", "shoreDeep": "#2c5119",
               "water": "#2f8f8a", "waterDeep": "#0f3f3c", "prop": "#d9a441",
               "structure": "#5b3c20"},
    "castle": {"board": "#8a8178", "boardEdge": "#4f4944", "shore": "#7b7f63", "shoreDeep": "#43462f",
               "water": "#3d6f8f", "waterDeep": "#132c3d", "prop": "#7a2f2f",
               "structure": "#9e968c"},
    "cliff": {"board": "#8c7b69", "boardEdge": "#4d4035", "shore": "#7d6b58", "shoreDeep": "#3f342a",
              "water": "#1f76a8", "waterDeep": "#08283f", "prop": "#c95a2b",
              "structure": "#6e5e4f"},
    "port": {"board": "#8a6a48", "boardEdge": "#4b3722", "shore": "#8b8b8b", "shoreDeep": "#4a4a4a",
             "water": "#2c6f95", "waterDeep": "#0b2637", "prop": "#1f5fa8",
             "structure": "#c84c2c"},
    "lake": {"board": "#a07850", "boardEdge": "#5e4428", "shore": "#d8c28a", "shoreDeep": "#8a7444",
             "water": "#4aa3c4", "waterDeep": "#16506a", "prop": "#2f8f4f",
             "structure": "#7a5a38"},
}


def tower(site, color, width=None):
    """A tower behind the boards, from the shore up to above the highest board (scenery)."""
    top = site.board_top(len(site.heights) - 1) + 4.0
    width = width or 5.0
    x = site.back - width / 2
    site.deco("Tower", x, (top + WATER_Y) / 2, dict(box(width, top - WATER_Y, color, outline="#00000040",
                                                         outlineWidth=0.15), z=-5))


def railings(site):
    for k, edge in enumerate(site.edges):
        top = site.board_top(k)
        site.deco(f"Railing{k}", site.back + 0.8, top + 1.2,
                  [dict(box(0.15, 2.4, "#555555"), z=-2), dict(box(1.6, 0.12, "#555555", offset=[0.8, 1.1]), z=-2)])


def map_pool_sea():
    s = Site(0, "POOL SEA", [10, 16, 22, 30, 36], PALETTES["pool"], stagger=2.0)
    s.add_shore(top=WATER_Y + 1.0)
    tower(s, s.p["structure"])
    s.add_boards()
    railings(s)
    s.add_stage_prop(2, "Chair")
    s.deco("PoolLadder", s.front + 1.6, WATER_Y + 1.5,
           [{"shape": "line", "points": [[0, -2], [0, 1], [0.8, 1.6]], "width": 0.15, "color": "#cfd3d6"}])
    s.deco("Umbrella", s.back - 14, WATER_Y + 4.5,
           [dict(box(0.2, 6, "#777777"), z=-3),
            dict({"shape": "polygon", "points": [[-3, 2.5], [0, 4], [3, 2.5]], "color": "#ff6f61"}, z=-3)])
    s.add_crate(4)
    bg = [sky("#6ec6ff", "#d6f0ff", extra=hills("#a6d39a")),
          sky("#ffb46b", "#ffe3c2", extra=hills("#c9a27a")),
          sky("#2b3a67", "#7a8cc2", extra=hills("#35476b"))]
    return s.to_json(bg, clouds=6)


def map_light_house():
    s = Site(1, "LIGHT HOUSE", [10, 20, 28, 40, 46], PALETTES["sea"], stagger=2.0)
    s.add_shore(top=WATER_Y + 3.0)
    top = s.board_top(4) + 6
    s.deco("Lighthouse", s.back - 3, (top + WATER_Y) / 2,
           [dict({"shape": "polygon", "points": [[-3.5, -(top - WATER_Y) / 2], [3.5, -(top - WATER_Y) / 2],
                                                  [2.2, (top - WATER_Y) / 2], [-2.2, (top - WATER_Y) / 2]],
                  "color": "#f2f2f2", "outline": "#c23b22", "outlineWidth": 0.3}, z=-5),
            dict(box(5.5, 2.5, "#c23b22", offset=[0, 8]), z=-4),
            dict(box(5.5, 2.5, "#c23b22", offset=[0, -6]), z=-4),
            dict({"shape": "circle", "radius": 2.2, "color": "#ffe066", "offset": [0, (top - WATER_Y) / 2 + 1.5]},
                 z=-4)])
    s.add_boards()
    railings(s)
    s.add_stage_prop(1, "MotorBike")
    for i, x in enumerate([s.front + 4, s.front + 9]):
        s.deco(f"Rock{i}", x, WATER_Y - 1.5,
               {"shape": "polygon", "points": [[-2, -1], [-1, 1.2], [1.5, 0.8], [2.2, -1]], "color": "#55595e"})
    s.add_crate(7)
    bg = [sky("#7fb8e6", "#dff1ff", extra=hills("#8a9ba8")), sky("#f7a35c", "#fde2c8", extra=hills("#a58a77"))]
    return s.to_json(bg, clouds=5)


def map_hot_air_balloon():
    s = Site(2, "HOT AIR BALLOON", [10, 20, 30, 44, 56, 66], PALETTES["sky"], stagger=2.0)
    s.add_shore(top=WATER_Y + 2.0)

    def basket(k, length):
        return [box(length, BOARD_THICKNESS, "#b07a3e", outline="#6e4a22", outlineWidth=0.12),
                box(length, 1.4, "#c98f4f", offset=[0, -1.2])]

    s.add_boards(basket)
    colors = ["#e8553e", "#f2b134", "#3e9be8", "#8e44ad", "#27ae60", "#e84393"]
    for k, edge in enumerate(s.edges):
        top = s.board_top(k)
        x = edge - (edge - s.back) / 2
        # The envelope hangs over the back of the basket, clear of the next basket up.
        x = s.back + 2.2
        s.deco(f"Balloon{k}", x, top + 6.0,
               [dict({"shape": "circle", "radius": 3.2, "color": colors[k], "gradient": "#00000030"}, z=-6),
                dict({"shape": "line", "points": [[-1.6, -2.8], [-1.2, -5.5]], "width": 0.1, "color": "#333333"},
                     z=-6),
                dict({"shape": "line", "points": [[1.6, -2.8], [1.2, -5.5]], "width": 0.1, "color": "#333333"},
                     z=-6)])
    s.add_swing("Flag", s.back - 8, WATER_Y + 10, [dict(box(0.2, 12, "#888888"), z=-3),
                                                    dict(box(3, 1.8, "#e8553e", offset=[1.6, 5]), z=-3)], 3.0)
    s.add_booster(s.back - 20, WATER_Y + 2.0)
    s.add_crate(3)
    bg = [sky("#8fd3ff", "#fff3d6", extra=hills("#9bcf7a")), sky("#ff9a8b", "#ffe1c4", extra=hills("#b7a07a")),
          sky("#a1c4fd", "#c2e9fb", extra=hills("#89b38a"))]
    return s.to_json(bg, clouds=8, auto_background=True)


def map_giant_tree():
    s = Site(3, "THE GIANT TREE", [8, 14, 22, 32, 42, 46], PALETTES["forest"], stagger=2.0)
    s.add_shore(top=WATER_Y + 2.0)
    top = s.board_top(5) + 10
    s.deco("Trunk", s.back - 3.5, (top + WATER_Y) / 2,
           dict(box(7, top - WATER_Y, "#5b3c20", gradient="#3b2814", corner=1.0), z=-5))
    s.deco("Crown", s.back - 2, top + 4,
           [dict({"shape": "circle", "radius": 12, "color": "#2f7a2f"}, z=-6),
            dict({"shape": "circle", "radius": 9, "color": "#3f9a3f", "offset": [8, -3]}, z=-6),
            dict({"shape": "circle", "radius": 9, "color": "#3f9a3f", "offset": [-8, -2]}, z=-6)])

    def branch(k, length):
        return [box(length, BOARD_THICKNESS, "#6b4a2a", corner=0.4, outline="#3b2814", outlineWidth=0.1),
                {"shape": "circle", "radius": 1.2, "color": "#3f9a3f", "offset": [length / 2 - 0.5, 0.9], "z": -1}]

    s.add_boards(branch)
    s.add_stage_prop(3, "Chair")
    s.add_swing("Tyre", s.back - 10, s.board_top(2) - 4,
                [{"shape": "line", "points": [[0, 8], [0, 0]], "width": 0.12, "color": "#d9c79a"},
                 {"shape": "circle", "radius": 1.2, "color": "#222222", "outline": "#111111", "outlineWidth": 0.3}])
    s.add_crate(11)
    bg = [sky("#9ed8a8", "#e9f7d9", extra=hills("#5e9c5a")), sky("#f6c177", "#fbe7c6", extra=hills("#7a8a4a"))]
    return s.to_json(bg, clouds=5)


def battlements(width, color):
    count = max(2, int(width // 2))
    return [box(1.0, 1.2, color, offset=[-width / 2 + 0.5 + i * (width - 1.0) / (count - 1), 0.6])
            for i in range(count)]


def castle(s, color, wall_height):
    top = s.board_top(len(s.heights) - 1) + 3
    s.deco("Keep", s.back - 5, (top + WATER_Y) / 2,
           [dict(box(10, top - WATER_Y, color, outline="#00000040", outlineWidth=0.2), z=-5)] +
           [dict(look, offset=[look["offset"][0], look["offset"][1] + (top - WATER_Y) / 2], z=-5)
            for look in battlements(10, color)])
    s.deco("Wall", s.back - 25, WATER_Y + wall_height / 2,
           [dict(box(30, wall_height, color, gradient="#00000030"), z=-6)])


def map_castle():
    s = Site(4, "THE CASTLE", [10, 20, 28, 34], PALETTES["castle"], stagger=2.5)
    s.add_shore(top=WATER_Y + 2.0)
    castle(s, s.p["structure"], 14)
    s.add_boards()
    s.add_swing("Banner", s.back - 1.5, s.board_top(3) + 2,
                [dict(box(0.15, 4, "#444444"), z=-4), dict(box(2.4, 3, "#7a2f2f", offset=[1.2, -1]), z=-4)], 2.0)
    s.add_crate(6)
    bg = [sky("#9cb8d6", "#e3ecf5", extra=hills("#6c7a5a")), sky("#4a4e7a", "#b3a0c8", extra=hills("#3e4258"))]
    return s.to_json(bg, clouds=4)


def map_rope_swing():
    s = Site(5, "ROPE SWING", [10, 16, 24, 36], PALETTES["lake"], stagger=2.5)
    s.add_shore(top=WATER_Y + 2.5)
    top = s.board_top(3) + 12
    s.deco("Tree", s.back - 4, (top + WATER_Y) / 2, dict(box(5, top - WATER_Y, "#6b4a2a", corner=0.8), z=-5))
    s.deco("Leaves", s.back - 2, top, [dict({"shape": "circle", "radius": 10, "color": "#3d8b3d"}, z=-6)])
    s.deco("Bough", s.back + 8, top - 3, dict(box(22, 1.4, "#6b4a2a", corner=0.6), z=-4))
    for i, x in enumerate([s.front + 6, s.front + 13]):
        s.add_swing(f"Rope{i}", x, top - 3.5,
                    [{"shape": "line", "points": [[0, 0], [0, -14]], "width": 0.15, "color": "#d9c79a", "z": -3},
                     {"shape": "box", "size": [1.4, 0.3], "color": "#8a6a48", "offset": [0, -14], "z": -3}],
                    2.0 + i)
    s.add_boards()
    s.add_stage_prop(1, "Chair")
    s.hang_board(2)
    s.add_crate(10)
    bg = [sky("#87cefa", "#f0fff0", extra=hills("#7cb36b")), sky("#ffcf8a", "#fff4df", extra=hills("#a8a060"))]
    return s.to_json(bg, clouds=6)


def map_rough_cliff():
    s = Site(6, "ROUGH CLIFF", [10, 18, 26, 34, 44, 56, 66], PALETTES["cliff"], stagger=1.8)
    s.add_shore(top=WATER_Y + 4.0)
    top = s.board_top(6) + 6
    points = [[s.back - 40, WATER_Y], [s.back + 0.5, WATER_Y]]
    for k in range(len(s.heights)):
        points.append([s.back + 0.5 - (k % 2) * 1.2, s.board_top(k) - 3])
    points += [[s.back - 1, top], [s.back - 12, top + 6], [s.back - 40, top + 2]]
    s.deco("Cliff", 0, 0, dict({"shape": "polygon", "points": [[r(x), r(y)] for x, y in points],
                                "color": "#7d6b58", "outline": "#3f342a", "outlineWidth": 0.3}, z=-5))

    def ledge(k, length):
        return [{"shape": "polygon", "points": [[-length / 2, 0.5], [length / 2, 0.5], [length / 2 - 0.6, -0.5],
                                                [-length / 2, -1.2]], "color": "#8c7b69", "outline": "#4d4035",
                 "outlineWidth": 0.1}]

    s.add_boards(ledge)
    s.add_stage_prop(4, "MotorBike")
    for i, x in enumerate([s.front + 3, s.front + 7.5]):
        s.deco(f"Reef{i}", x, WATER_Y - 2.0,
               {"shape": "polygon", "points": [[-2.5, -1], [-1, 1.0], [2, 0.6], [2.5, -1]], "color": "#5a4c3e"})
    s.add_crate(8)
    bg = [sky("#6fa8dc", "#dbe9f7", extra=hills("#8f8f8f")), sky("#e98a5f", "#f9d8c0", extra=hills("#9a7a66")),
          sky("#34495e", "#8ea2b8", extra=hills("#4a5a6a"))]
    return s.to_json(bg, clouds=5, auto_background=True)


def map_maritime_port():
    s = Site(7, "MARITIME PORT", [8, 18, 28, 40, 46], PALETTES["port"], stagger=2.0)
    s.add_shore(top=WATER_Y + 2.0)
    top = s.board_top(4) + 8
    s.deco("Crane", s.back - 1.25, (top + WATER_Y) / 2,
           [dict(box(2.5, top - WATER_Y, "#e0a030", outline="#8a6010", outlineWidth=0.15), z=-5),
            dict(box(24, 1.6, "#e0a030", offset=[8, (top - WATER_Y) / 2 - 1]), z=-5)])
    s.deco("Containers", s.back - 18, WATER_Y + 4.5,
           [dict(box(10, 4.5, "#c84c2c", offset=[0, -2.25 + 2.25]), z=-4),
            dict(box(10, 4.5, "#1f5fa8", offset=[3, 2.25 + 2.25]), z=-4)])
    s.add_boards()
    s.add_stage_prop(2, "MotorBike")
    for i, x in enumerate([s.front + 82, s.front + 100]):  # moored beyond the crates
        s.add_swing(f"Boat{i}", x, WATER_Y + 0.6,
                    [{"shape": "polygon", "points": [[-4, 0.8], [4, 0.8], [3, -1], [-3, -1]], "color": "#f2f2f2",
                      "outline": "#1f5fa8", "outlineWidth": 0.2},
                     {"shape": "line", "points": [[0, 0.8], [0, 6]], "width": 0.15, "color": "#555555"}], 1.0)
    s.add_crate(6)
    s.add_crate(12)
    bg = [sky("#8ab6d6", "#e6f0f7", extra=hills("#7a8590")), sky("#f2a65a", "#fbe1c2", extra=hills("#8a7a6a"))]
    return s.to_json(bg, clouds=5)


def map_castle_2():
    s = Site(8, "THE CASTLE 2", [10, 20, 32, 46, 60, 80], PALETTES["castle"], stagger=2.0)
    s.p = dict(s.p, structure="#b3a58f", board="#9a8f80")
    s.add_shore(top=WATER_Y + 3.0)
    castle(s, s.p["structure"], 20)
    s.add_boards()
    s.add_stage_prop(3, "Chair")
    for i, k in enumerate([1, 3, 5]):
        s.add_swing(f"Lantern{i}", s.back - 0.8, s.board_top(k) + 5,
                    [{"shape": "line", "points": [[0, 0], [0, -1.5]], "width": 0.08, "color": "#333333", "z": -3},
                     {"shape": "circle", "radius": 0.5, "color": "#ffcc55", "offset": [0, -2], "z": -3}], 2.0)
    s.add_crate(8)
    bg = [sky("#a4b0be", "#eef1f5", extra=hills("#6f7a66")), sky("#5a3f6b", "#d39b8a", extra=hills("#4b3b4f")),
          sky("#1e2a44", "#5a6a8a", extra=hills("#2a3344"))]
    return s.to_json(bg, clouds=4, auto_background=True)


def map_lakeshore():
    s = Site(9, "THE LAKESHORE", [8, 12, 22, 36], PALETTES["lake"], stagger=2.5)
    s.add_shore(top=WATER_Y + 1.0)
    top = s.board_top(3) + 3
    s.deco("Scaffold", s.back - 2, (top + WATER_Y) / 2,
           [dict(box(0.4, top - WATER_Y, "#7a5a38", offset=[-1.5, 0]), z=-5),
            dict(box(0.4, top - WATER_Y, "#7a5a38", offset=[1.5, 0]), z=-5)] +
           [dict({"shape": "line", "points": [[-1.5, y], [1.5, y + 4]], "width": 0.2, "color": "#7a5a38"}, z=-5)
            for y in range(int(-(top - WATER_Y) / 2), int((top - WATER_Y) / 2) - 4, 6)])
    s.deco("Pines", s.back - 25, WATER_Y + 8,
           [dict({"shape": "polygon", "points": [[x - 3, -7], [x, 7], [x + 3, -7]], "color": "#2e6b3a"}, z=-7)
            for x in (-8, -3, 2, 7)])
    s.add_boards()
    s.add_stage_prop(2, "Chair")
    s.add_swing("Buoy", s.front + 60, WATER_Y + 0.4,
                [{"shape": "circle", "radius": 0.8, "color": "#ff6f3c"},
                 {"shape": "box", "size": [0.2, 1.6], "color": "#ffffff", "offset": [0, 1.2]}], 3.0)
    s.add_crate(10)
    bg = [sky("#9fd4f0", "#f3fbff", extra=hills("#6b9e6b")), sky("#fbc490", "#fff0dc", extra=hills("#9a8a5a")),
          sky("#6b5b95", "#d8b5c8", extra=hills("#4f5a6e"))]
    return s.to_json(bg, clouds=6)


MAPS = [map_pool_sea, map_light_house, map_hot_air_balloon, map_giant_tree, map_castle, map_rope_swing,
        map_rough_cliff, map_maritime_port, map_castle_2, map_lakeshore]


def measure(sim):
    """Runs the bot on every stage and stores the median entry X of its successes, beyond the spawn point."""
    jobs = []
    for make in MAPS:
        site = make()
        for k, stage in enumerate(site["stages"]):
            jobs.append((site["id"], k, stage["spawn"][0]))

    def run(job):
        map_id, k, spawn_x = job
        out = subprocess.run([sim, "--map", str(map_id), "--stage", str(k), "--bot"], check=True,
                             capture_output=True, text=True).stdout
        bot = json.loads(out)["bot"]
        return f"{map_id}:{k}", r(bot["successEntryX"]["median"] - spawn_x)

    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        entries = dict(pool.map(run, jobs))
    ENTRIES_FILE.write_text(json.dumps(entries, indent=1, sort_keys=True) + "\n")
    print(f"{ENTRIES_FILE}: {len(entries)} stages")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--measure":
        measure(sys.argv[2])
        return
    out_dir = HERE.parent / "resources" / "maps"
    out_dir.mkdir(parents=True, exist_ok=True)
    for make in MAPS:
        site = make()
        path = out_dir / f"{site['id']}.json"
        path.write_text(json.dumps(site, indent=1) + "\n")
        print(f"{path}: {site['name']}, {len(site['stages'])} stages")


if __name__ == "__main__":
    main()
