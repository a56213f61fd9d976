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
Each site's look (its sky and horizon, its structure behind the boards, the boards, props and shore) is
drawn in the map functions below with the shapes of tools/map_looks.py; the looks never touch what the game
plays on: tools/check_map_gameplay.py compares the stages, colliders, tags, bodies and props of two sets of
templates.
The heights were chosen with the bot (splorna-sim --map M --stage S --bot): the last stage of every map lets
fewer tuck timings succeed than the first; the first two stand at 10.5 and 12.5 (11 where the diver stands on a
chair), where an aimed tuck nearly
always succeeds and random ones far less often (splorna-sim --skill, tests/app/sim/SkillProbeTest.cpp). After changing a site, write the maps, measure the entries
(the cone does not change where a jump goes), write the maps again, then run the bot test
(tests/app/MapBotTest.cpp):

    tools/make_maps.py                                   # writes resources/maps/0.json .. 9.json
    tools/make_maps.py --measure build/dev/tools/splorna-sim   # bot on every stage -> tools/map_entries.json
                                                               # and tools/map_far_entries.json (--measure-far: only it)
"""
import concurrent.futures
import json
import math
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in tools/
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from map_looks import (LOWEST_VIEW, clip_look, board_planks, board_steel, board_stone, board_tip, birds, circ, face_points, far_sail,
                       line, moon, picture, poly, rect, ridge, sky3, stars, sun)

HERE = pathlib.Path(__file__).resolve().parent
ENTRIES_FILE = HERE / "map_entries.json"
FAR_ENTRIES_FILE = HERE / "map_far_entries.json"

WATER_Y = -50.0
# A launch pad's place from its board's front edge and top (its underside's centre), and how far beyond it the
# sea must reach: a pushed diver comes down 64-67 units past it (splorna-sim --props), beyond the landing zone.
# Just off the tip, three quarters of a unit under the top: only a gainer tucked as it leaves the board drops
# onto it, early enough (0.6 s) that the pushed flight stays under six seconds; the low gainers of the second
# board (2 higher and further back) miss it, and every other trick passes over it (1.5 off the
# tip and 0.5 under, those gainers fell on it too and flew 6.0-6.2 s).
PAD_PLACE = (0.5, -0.75)
PAD_REACH = 75.0
CONE_MARGIN = 25.0       # beyond the median entry: at level 5 (five shifts of 5) the cone stands on it
# The forward-facing gainers (Reverse Gainer, Reverse Gainer Pike) kick off the board harder than any other
# take-off: from 65 their plain flight enters 2 units beyond the Frontflip's (every other trick's enters at or
# short of it; nothing in a trick's data changes that), so with the cone on the Frontflip's median at level 5
# only a tuck at the very instant of take-off (which cuts the kick short and drops short) landed: 2.6-14 % of the
# bot's timings (one of the two under 10 % on 49 of 52 stages, its tuck window under 0.1 s on 51). The cone also stands CONE_MARGIN beyond the FAR_RANK-th
# shortest successful entry of those tricks (measured into tools/map_far_entries.json), so at level 5 some of
# their ordinary flights stay in the landing zone (splorna-sim --landable: at least 10 % of the timings and a
# tuck window of 0.1 s on every stage; at rank 10 the shares held but eight stages kept windows of 0.05, at 14
# one). Their ordinary entries lie beyond every Frontflip entry of the tall stages, so there the Frontflip's
# successes all stay in the zone at level 5: the shift bites the farthest flights only.
# A hanging board's tilt per level. At the prop's own 2 degrees a board stands 12 degrees tip down from level 5 on
# (from 6, level 2): a gainer's leg kick then pushes the diver off it without lift (its rise 0, the flight 2.4 s
# instead of 3.4) and every tuck timing ends within 300-325 degrees of the others, short of a whole turn (ROPE
# SWING stage 2, splorna-sim --landable). At 0.75 (4.5 degrees at level 5) the gainers' spans are 525 and more.
SWING_TILT = 0.75
FAR_TRICKS = (16, 17)
FAR_RANK = 16            # of the bot's 78 timings: 20 %
FAR_SLACK = 0.1          # past that entry
BOARD_THICKNESS = 1.0
SPAWN_LIFT = 0.005       # the diver's root stands this far above the board
STAGE_DEPTH = 6.0        # Z extent of boards and blocks
GROUND_BOTTOM = -120.0
ASPECT = 16.0 / 9.0
SURFACE_RIGHT = 140.0    # the scene's rippling surface spans X -60 to 140
HEAD_ROOM = 8.5          # the view's lower edge lies 5 under the water; the head stands 3.5 over the spawn
TOP_STRIP = 0.22         # share of the view's height kept clear over the standing diver's head
HEAD_OVER_SPAWN = HEAD_ROOM - 5.0
# The largest view size at which the standing diver still reads: about 4.2 units tall, so at least 40 px of a
# 720 px picture. A stage too tall to show whole at it is framed on its diver and board; the camera brings the
# water into view as the diver comes down (diving/CameraFollow.cpp).
MAX_VIEW_SIZE = 36.0
# The shapes of window a stage's view is shown at: narrower ones widen it upward and downward, wider ones at
# the sides (engine::Camera's min aspect), so the scenery reaches that far.
NARROWEST, WIDEST = 9.0 / 16.0, 21.0 / 9.0
# The lowest a portrait window looks (tools/map_looks.py): the sea and the shore are filled down to there.
DEEPEST_VIEW = LOWEST_VIEW

# Where a jump of the simple stickman enters the water, by platform height: X beyond the spawn point.
# Measured with splorna-sim; a kinematic prop under the feet (+25 % take-off) goes a little farther.
ENTRY_TABLE = [(0, 15.0), (6, 17.4), (10, 19.5), (20, 23.2), (30, 26.3), (40, 29.0), (50, 31.0),
               (60, 33.5), (70, 35.3), (80, 36.6), (100, 40.0)]


def load_entries():
    if not ENTRIES_FILE.exists():
        return {}
    return json.loads(ENTRIES_FILE.read_text())


ENTRIES = load_entries()  # "map:stage" -> median entry X beyond the spawn point
FAR_ENTRIES = json.loads(FAR_ENTRIES_FILE.read_text()) if FAR_ENTRIES_FILE.exists() else {}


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


def cloud_outline(puffs=((-3.0, -0.5, 2.2), (0.8, 0.5, 3.2), (4.4, -0.6, 2.2)), base=-2.2, steps=18):
    """The top of three overlapping puffs (x, y, radius) over a flat base, left to right."""
    left = min(x - rr for x, _, rr in puffs)
    right = max(x + rr for x, _, rr in puffs)
    points = []
    for i in range(steps + 1):
        x = left + (right - left) * i / steps
        top = max((y + math.sqrt(max(rr * rr - (x - cx) ** 2, 0.0)) for cx, y, rr in puffs if abs(x - cx) <= rr),
                  default=base)
        points.append([r(x), r(max(top, base))])
    return [[r(left + 0.9), base]] + points + [[r(right - 0.9), base]]


def rope_hanger(s, rope, knot):
    """Two ropes from under the second board's tip to the ends of a launch pad in front of the first (in the
    pad's frame, as add_stage_pad places it)."""
    px, py = s.edges[0] + PAD_PLACE[0], s.board_top(0) + PAD_PLACE[1] + 0.25
    tip = (s.edges[1] - 0.3 - px, s.board_top(1) - 0.5 - py)
    return [line([tip, (-0.85, 0.25)], 0.08, rope, -3.3), line([tip, (0.85, 0.25)], 0.08, rope, -3.3),
            circ(tip[0], tip[1], 0.18, knot, -3.25)]


def solid_box(w, h, d=STAGE_DEPTH):
    return {"shape": "box", "size": [r(w), r(h), d]}


class Site:
    """One map under construction."""

    def __init__(self, map_id, name, heights, palette, stagger=2.0, front=0.0, board_back=None, steps_back=None):
        self.id = map_id
        self.name = name
        self.heights = heights
        self.p = palette
        self.stagger = stagger
        self.front = front  # front edge of the lowest board
        self.objects = []
        self.stages = []
        # `steps_back` {k: d}: every board from k on stands d further back (room over a prop a diver stands on).
        steps = steps_back or {}
        self.edges = [front - k * stagger - sum(d for j, d in steps.items() if k >= j) for k in range(len(heights))]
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
            # A garden chair: seat, legs and a tall back, in the site's prop colour with a dark outline.
            edge = "#00000055"
            look = [box(0.2, 1.0, self.p["prop"], offset=[-0.6, -0.1], outline=edge, outlineWidth=0.05),
                    box(0.2, 1.0, self.p["prop"], offset=[0.6, -0.1], outline=edge, outlineWidth=0.05),
                    box(0.22, 1.7, self.p["prop"], offset=[-0.6, 1.3], corner=0.08, outline=edge, outlineWidth=0.05),
                    box(0.9, 0.3, "#ffffff", offset=[-0.35, 1.55], corner=0.1, outline=edge, outlineWidth=0.05),
                    box(1.5, 0.28, self.p["prop"], corner=0.1, offset=[0, 0.47], outline=edge, outlineWidth=0.06),
                    box(1.2, 0.1, "#ffffff80", offset=[0.05, 0.56])]
            size = [1.4, height]
        else:
            height = 1.4
            # A little motorbike: wheels with hubs, a tank in the site's prop colour, seat, bars and a lamp.
            look = [{"shape": "circle", "radius": 0.47, "color": "#222222", "offset": [-0.8, -0.23]},
                    {"shape": "circle", "radius": 0.47, "color": "#222222", "offset": [0.8, -0.23]},
                    {"shape": "circle", "radius": 0.2, "color": "#c9ced4", "offset": [-0.8, -0.23]},
                    {"shape": "circle", "radius": 0.2, "color": "#c9ced4", "offset": [0.8, -0.23]},
                    {"shape": "line", "points": [[-0.8, -0.23], [-0.2, 0.2], [0.8, -0.23]], "width": 0.12,
                     "color": "#555555"},
                    box(2.0, 0.55, self.p["prop"], corner=0.22, offset=[0.05, 0.35], outline="#00000066",
                        outlineWidth=0.06),
                    box(0.9, 0.22, "#2a2a2a", corner=0.1, offset=[-0.45, 0.68]),
                    {"shape": "line", "points": [[0.75, 0.6], [1.05, 1.1], [0.8, 1.2]], "width": 0.12,
                     "color": "#444444"},
                    {"shape": "circle", "radius": 0.16, "color": "#fff3a0", "offset": [1.05, 0.45]}]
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

    def hang_board(self, k, rope=8.0, tilt=SWING_TILT):
        """Board k hangs from two ropes and swings (RotatePingpong about the ropes' top); the diver fastens its
        feet to it, so the board carries a kinematic body, and the stage's spawn point rides on it. Each level
        tilts it `tilt` degrees further, tip down (level + 1 times, so 6 times at level 5)."""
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
        self.objects.append(obj(f"Swing{k}", pivot[0], pivot[1], ropes, prop="RotatePingpong", rotateAmount=tilt,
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
            far = FAR_ENTRIES.get(f"{self.id}:{k}", 0.0) + FAR_SLACK
            distance = max(entry + CONE_MARGIN, far + CONE_MARGIN, distance + 1.5)
            cone = spawn_x + distance
            self.farthest_cone = max(self.farthest_cone, cone)
            # Tall enough that the standing diver's head stays below the top fifth of the view, where the
            # round's strip (round, stage pips, coins) sits.
            size = max(16.0, (height + 14.0) / 2.0, (height + HEAD_ROOM) / (2.0 - 2.0 * TOP_STRIP),
                       (entry + 20.0) / 2.0 / ASPECT)
            whole = size <= MAX_VIEW_SIZE
            size = min(size, MAX_VIEW_SIZE)
            cam_x = spawn_x - 9.0 + size * ASPECT
            # The whole stage stands on the view's lower edge, 5 under the water; a taller one hangs from the
            # strip over the diver's head.
            cam_y = WATER_Y - 5.0 + size if whole else spawn_y + HEAD_OVER_SPAWN + 2.0 * TOP_STRIP * size - size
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

    def fill_deep(self, sea_left, sea_width, sea_bottom):
        """Scenery under the sea's body and the shore, down to what a portrait window shows."""
        self.deco("SeaDeep", sea_left + sea_width / 2, (sea_bottom + DEEPEST_VIEW) / 2,
                  box(sea_width, sea_bottom - DEEPEST_VIEW, self.p["waterDeep"], z=-2))
        shore = next((o for o in self.objects if o["name"] == "Shore"), None)
        if shore is not None:
            # In the colour the shore's own body ends with (a site may draw its shore itself).
            look = shore["look"] if isinstance(shore["look"], list) else [shore["look"]]
            body = next((s for s in look if s.get("shape") == "box"), {})
            colour = body.get("gradient", body.get("color", self.p["shoreDeep"]))
            left = self.back - 60.0
            self.deco("ShoreDeep", (left + self.shore_front) / 2, (GROUND_BOTTOM + DEEPEST_VIEW) / 2,
                      box(self.shore_front - left, GROUND_BOTTOM - DEEPEST_VIEW, colour))

    def deco(self, name, x, y, look, **extra):
        """Scenery without a collider: nothing a diver can touch."""
        self.objects.append(obj(name, x, y, look, **extra))

    def add_crate(self, stage, offset=0.0):
        """A floating crate where jumps from `stage` come down (the bot's median entry plus `offset`; placed when
        the stages are known), so the crate's reward is paid in play."""
        self.crates.append((stage, offset))

    def place_crate(self, i, x):
        self.objects.append(obj(f"Crate{i}", x, WATER_Y - 0.2,
                                [box(1.6, 1.6, "#c98a4b", gradient="#9c6232", outline="#5a3a1c", outlineWidth=0.12,
                                     corner=0.08),
                                 box(1.3, 0.22, "#e0a463", offset=[0, 0.55]), box(1.3, 0.22, "#e0a463", offset=[0, -0.55]),
                                 {"shape": "line", "points": [[-0.6, -0.5], [0.6, 0.5]], "width": 0.2,
                                  "color": "#8a5429"},
                                 box(0.5, 0.5, "#ffd23a", offset=[0, 0], rotation=45, outline="#b7860b",
                                     outlineWidth=0.06)],
                                collider=solid_box(1.6, 1.6, 1.6), body={"mass": 1, "kinematic": False, "drag": 1},
                                prop="WoodenBox"))

    def add_booster(self, x, y, hanger=None):
        """A launch pad whose underside is at (x, y); `hanger` shapes (in the pad's frame) hold it up."""
        self.objects.append(obj(f"Booster{len(self.objects)}", x, y + 0.25,
                                (hanger or []) +
                                [box(2.0, 0.5, "#e03a3a", gradient="#a81e2a", corner=0.12, outline="#6e1018",
                                     outlineWidth=0.06),
                                 box(1.6, 0.12, "#ffd23a", offset=[0, 0.3], corner=0.05),
                                 {"shape": "polygon", "points": [[-0.35, -0.1], [0, 0.15], [0.35, -0.1], [0.35, 0.05],
                                                                 [0, 0.28], [-0.35, 0.05]], "color": "#ffffff"}],
                                collider={"shape": "box", "size": [2.0, 0.5, STAGE_DEPTH], "trigger": True},
                                prop="BoosterJump"))
        self.water_reach = max(getattr(self, "water_reach", 0.0), x + PAD_REACH)

    def add_stage_pad(self, k, hanger=None):
        """A launch pad just off the tip of board k, where a gainer tucked the moment it leaves the board drops
        onto it (PAD_PLACE, found with splorna-sim --trace-parts over every trick's timings; the other flights pass
        over it). It fires early in the flight, so the pushed flight stays under six seconds on the board it is put
        on (the first, 10.5 units; the second must stand about 4 units higher, or its own low gainers come down on
        it), and sends the diver far beyond the landing zone."""
        dx, dy = PAD_PLACE
        self.add_booster(self.edges[k] + dx, self.board_top(k) + dy, hanger)

    def add_obstacle(self, name, k, place, size, look, hanger=None):
        """A "Ground" obstacle in the flights of stage k only: `place` (dx, dy) is its centre from board k's
        front edge and top, `size` its width and height. Placed with splorna-sim --trace-parts where a gainer tucked
        the moment it leaves the board (a low, short flight) strikes it while the other timings of every trick,
        and every flight of the other stages, pass clear; tests/app/PropsInPlayTest.cpp holds it there, and
        splorna-sim --matrix shows every trick still landing on the stage at levels 0 and 5."""
        x, y = self.edges[k] + place[0], self.board_top(k) + place[1]
        self.objects.append(obj(name, x, y, (hanger or []) + look, tag="Ground",
                                collider=solid_box(size[0], size[1])))

    def add_swing(self, name, x, y, look, amount=2.0):
        self.objects.append(obj(name, x, y, look, prop="RotatePingpong", rotateAmount=amount))

    def view_bounds(self, margin=3.0):
        """Left, right and top of what the stages' cameras see, in the map's frame."""
        tall = ASPECT / NARROWEST  # a portrait window shows this many view sizes above the centre
        views = [(c[0] - c[2] * WIDEST, c[0] + c[2] * WIDEST, c[1] + c[2] * tall) for c in (st["camera"] for st in self.stages)]
        # The map's icon (app/looks/MapIcons.cpp) frames the whole site, 256 x 160, from the highest board down to
        # the sea and out to the farthest cone.
        top_spawn = self.stages[-1]["spawn"]
        low = (max(st["cone"] for st in self.stages) + 6.0, WATER_Y - 6.0)
        high = (top_spawn[0] - 10.0, top_spawn[1] + 8.0)
        half = max(abs(high[1] - low[1]) / 2, abs(low[0] - high[0]) / 2 / 1.6)
        centre = ((low[0] + high[0]) / 2, (low[1] + high[1]) / 2)
        views.append((centre[0] - half * 1.6, centre[0] + half * 1.6, centre[1] + half))
        left, right, top = min(v[0] for v in views), max(v[1] for v in views), max(v[2] for v in views)
        return left - margin, right + margin, top + margin

    def clip_scenery(self, backgrounds):
        """Cuts the pictures and the top-level scenery (not what moves) to the cameras' views; see clip_look."""
        bounds = self.view_bounds()
        for i, picture in enumerate(backgrounds):
            backgrounds[i] = clip_look(picture, (0, 0), bounds)
        for o in self.objects:
            if "body" in o or "prop" in o or "rotation" in o:   # it moves: not cut, only its stripes stroked
                o["look"] = clip_look(o["look"], (0, 0), (-1e9, 1e9, 1e9))
                continue
            o["look"] = clip_look(o["look"], o["position"], bounds)

    def to_json(self, backgrounds, clouds=6, auto_background=False):
        self.finish_stages()
        for i, (k, offset) in enumerate(self.crates):
            spawn_x, spawn_y = self.stages[k]["spawn"]
            measured = ENTRIES.get(f"{self.id}:{k}")
            entry = measured if measured is not None else entry_distance(spawn_y - WATER_Y)
            self.place_crate(i, spawn_x + entry + offset)
        left = getattr(self, "shore_front", self.front + 1.0)
        right = max(self.farthest_cone + 20.0, getattr(self, "water_reach", 0.0))
        water = {"left": r(left), "right": r(math.ceil(right)), "depth": 60,
                 "look": box(1, 1, self.p["water"], gradient=self.p["waterDeep"], z=-2)}
        # The scene's rippling surface takes the site's colours (app/looks/SeaColour.h): see-through at the crest.
        water["look"]["surface"] = [self.p["water"] + "d8", self.p["waterDeep"]]
        # The sea's body is drawn on the volume's object (at the middle of left..right), out to where the scene's
        # rippling surface ends, so the far water does not change colour.
        # (and out to the farthest view, where a high stage looks past the rippling surface's end)
        width = max(SURFACE_RIGHT, self.view_bounds()[1]) - water["left"]
        water["look"]["size"] = [r(width), 60]
        water["look"]["offset"] = [r(width / 2 - (water["right"] - water["left"]) / 2), 0]
        self.fill_deep(water["left"], width, WATER_Y - water["depth"])
        # A puffy cloud with a flat base, as one outline (one fill is far cheaper to draw than overlapping discs).
        cloud = {"shape": "polygon", "points": cloud_outline(), "color": "#ffffff", "gradient": "#e2eef8", "z": -50}
        self.clip_scenery(backgrounds)
        volume = (r((water["left"] + water["right"]) / 2), WATER_Y - water["depth"] / 2)
        water["look"] = clip_look(water["look"], volume, (-1e9, 1e9, 1e9))  # its bottom only
        out = {"id": self.id, "name": self.name, "stages": self.stages, "water": water, "objects": self.objects}
        if clouds:
            out["clouds"] = {"count": clouds, "look": cloud}
        out["backgrounds"] = {"auto": auto_background, "pictures": backgrounds}
        return out


PALETTES = {
    "pool": {"board": "#f4f4f4", "boardEdge": "#3a7bd5", "shore": "#d9d2c5", "shoreDeep": "#9b9383",
             "water": "#3cc6f2", "waterDeep": "#0d72b0", "prop": "#e8503a",
             "structure": "#c7c9cc"},
    "sea": {"board": "#7a5230", "boardEdge": "#4a2f18", "shore": "#6b6f75", "shoreDeep": "#3b3e42",
            "water": "#2a86c8", "waterDeep": "#0a2f52", "prop": "#c23b22",
            "structure": "#f2f2f2"},
    "sky": {"board": "#b07a3e", "boardEdge": "#6e4a22", "shore": "#6fae4a", "shoreDeep": "#3d6b26",
            "water": "#42a4dc", "waterDeep": "#124a76", "prop": "#d84a8a",
            "structure": "#e8553e"},
    "forest": {"board": "#6b4a2a", "boardEdge": "#3b2814", "shore": "#4e8a35", "shoreDeep": "#2c5119",
               "water": "#2fa8a0", "waterDeep": "#0d4844", "prop": "#d9a441",
               "structure": "#5b3c20"},
    "castle": {"board": "#8a8178", "boardEdge": "#4f4944", "shore": "#7b7f63", "shoreDeep": "#43462f",
               "water": "#3d88b4", "waterDeep": "#12324a", "prop": "#7a2f2f",
               "structure": "#9e968c"},
    "cliff": {"board": "#8c7b69", "boardEdge": "#4d4035", "shore": "#7d6b58", "shoreDeep": "#3f342a",
              "water": "#1f80b8", "waterDeep": "#08283f", "prop": "#c95a2b",
              "structure": "#6e5e4f"},
    "port": {"board": "#8a6a48", "boardEdge": "#4b3722", "shore": "#8b8b8b", "shoreDeep": "#4a4a4a",
             "water": "#2f7aa0", "waterDeep": "#0c2c40", "prop": "#1f5fa8",
             "structure": "#c84c2c"},
    "lake": {"board": "#a07850", "boardEdge": "#5e4428", "shore": "#d8c28a", "shoreDeep": "#8a7444",
             "water": "#48b0cc", "waterDeep": "#145470", "prop": "#2f8f4f",
             "structure": "#7a5a38"},
}


def restyle(site, name, look):
    """A new look for an object the stages use, its geometry untouched."""
    next(o for o in site.objects if o["name"] == name)["look"] = look


def shore_block(site, body, deep, top_color, top_height=0.6, extra=None):
    """The shore's look: a body with a coloured top; `extra` shapes are given in the map's frame."""
    shore = next(o for o in site.objects if o["name"] == "Shore")
    (cx, cy), (w, h) = shore["position"], shore["collider"]["size"][:2]
    look = [{"shape": "box", "size": [w, h], "color": body, "gradient": deep},
            rect(-w / 2, h / 2 - top_height, w / 2, h / 2, top_color, 0.01)]
    for shape in extra or []:
        shape = dict(shape)
        if "offset" in shape:
            shape["offset"] = [r(shape["offset"][0] - cx), r(shape["offset"][1] - cy)]
        else:
            shape["points"] = [[r(x - cx), r(y - cy)] for x, y in shape["points"]]
        look.append(shape)
    shore["look"] = look


def structure(site, name, left, inset, top_extra, color, gradient, step=False, wobble=None, top_points=None):
    """The site's structure behind the boards: from the far left to its front face (see face_points)."""
    face = face_points(site, inset, wobble, step)
    top = site.board_top(len(site.heights) - 1) + top_extra
    crown = top_points or [(face[-1][0], top), (left, top)]
    site.deco(name, 0, 0, poly([(left, WATER_Y - 2)] + face + crown, color, -6, gradient=gradient))
    return face


# ---- 0 POOL SEA: a sunny seaside pool, a white diving tower, lifeguard chair, parasols -------------------

def pool_pictures():
    def beach(sand, palm, leaf, sea_far):
        out = [rect(-90, WATER_Y + 0.6, 230, WATER_Y + 1.6, sea_far, -96)]  # the sea beyond the pool
        out += [poly([(55, WATER_Y + 1.5), (62, WATER_Y + 2.8), (80, WATER_Y + 3.2), (92, WATER_Y + 1.5)], sand, -94)]
        for x, h in ((66, 7), (80, 8)):
            out += [line([(x, WATER_Y + 2), (x + 1.2, WATER_Y + h)], 0.45, palm, -93),
                    poly([(x + 1.2, WATER_Y + h), (x - 2.8, WATER_Y + h - 1.6), (x - 0.5, WATER_Y + h + 0.6),
                          (x + 1.5, WATER_Y + h + 2), (x + 4.6, WATER_Y + h - 1.2), (x + 2.2, WATER_Y + h + 0.2)],
                         leaf, -92)]
        for x, c in ((20, "#ff5a5f"), (34, "#ffc93c"), (47, "#3ec1d3")):
            out += [line([(x, WATER_Y + 0.9), (x, WATER_Y + 2.6)], 0.12, "#ffffff", -93),
                    poly([(x - 1.4, WATER_Y + 2.4), (x, WATER_Y + 3.2), (x + 1.4, WATER_Y + 2.4)], c, -93)]
        out += [rect(-90, WATER_Y - 1, 230, WATER_Y + 0.8, "#f4fbfe", -95)]  # the pool's far rim
        return out

    return [picture(sky3("#2f9cf4", "#7cc8ff", "#d8f3ff"), sun(30, -29, "#fff4b0", "#fff9d8", 2.6),
                    beach("#f6dfa4", "#8a5a2b", "#3fae49", "#5fc0f0")),
            picture(sky3("#ff8a5c", "#ffb98a", "#ffe7c2"), sun(30, -33, "#fff1c1", "#ffd6a0", 3.0),
                    beach("#f2c58a", "#6e4522", "#3b8f46", "#7ab0d8")),
            picture(sky3("#4aa8e8", "#9fd6f5", "#f9f1d2"), sun(30, -30, "#fffbe0", "#fff6c8", 2.6),
                    beach("#f8e4b0", "#7a4e25", "#4cbc5a", "#6cc8f0"))]


def map_pool_sea():
    # The fourth and fifth boards stand 2 further back: a gainer rising off the chair on the third keeps its
    # head clear of the board above.
    s = Site(0, "POOL SEA", [10.5, 12.5, 17, 23, 28], PALETTES["pool"], stagger=2.0, steps_back={3: 2.0})
    s.add_shore(top=WATER_Y + 1.0)
    # The diving tower: white concrete in steps, a blue tile band under each platform.
    face = structure(s, "Tower", -30, 4.0, 2.5, "#f7f9fb", "#c9d6de", step=True)
    bands = []
    for k in range(len(s.heights)):
        x = face[2 * k][0]
        top = s.board_top(k)
        bands.append(rect(x - 7, top - 1.6, x, top - 0.9, "#2f86e0", -5.9))
    s.deco("TowerTiles", 0, 0, bands)
    s.add_boards(lambda k, length: board_tip(length, "#ffffff", "#d5e3ec", "#2f86e0"))
    for k in range(len(s.heights)):
        restyle_railing = [line([(0, -1.2), (0, 1.1), (1.6, 1.1)], 0.16, "#b8c2cc", -2)]
        s.deco(f"Railing{k}", s.back + 0.8, s.board_top(k) + 1.2, restyle_railing)
    s.add_stage_prop(2, "Chair")
    s.deco("PoolLadder", s.front + 1.6, WATER_Y + 1.5,
           [line([(0, -2.5), (0, 0.6), (0.5, 1.1), (1.0, 0.6)], 0.16, "#d9e1e8", -0.5),
            line([(0.8, -2.5), (0.8, 0.3)], 0.16, "#d9e1e8", -0.5),
            line([(0, -1.4), (0.8, -1.4)], 0.12, "#d9e1e8", -0.5)])
    # The lifeguard's high chair and a parasol on the tiles, under the lowest board.
    g = WATER_Y + 1.0
    s.deco("LifeguardChair", 0, 0,
           [line([(-3.6, g), (-2.9, g + 4.2)], 0.22, "#ffffff", -3.5), line([(-1.2, g), (-1.9, g + 4.2)], 0.22, "#ffffff", -3.5),
            poly([(-3.3, g + 4.1), (-1.5, g + 4.1), (-1.5, g + 4.6), (-2.9, g + 4.6), (-2.9, g + 6.6), (-3.3, g + 6.6)],
                 "#e8503a", -3.4)])
    s.deco("Parasol", 0, 0,
           [line([(-7.0, g), (-7.0, g + 5.2)], 0.16, "#f4f4f4", -3.2),
            poly([(-9.8, g + 4.6), (-7.0, g + 6.4), (-4.2, g + 4.6)], "#ff5a5f", -3.1),
            poly([(-8.2, g + 4.6), (-7.0, g + 6.4), (-5.8, g + 4.6)], "#ffffff", -3.05),
            rect(-9.6, g, -7.6, g + 0.5, "#ffc93c", -3.0, corner=0.2)])
    shore_block(s, "#bfe6f5", "#5fa9cf", "#ffffff", 0.5,
                [rect(0.55, WATER_Y - 1.5, 1.0, WATER_Y + 1.0, "#2f86e0", 0.03)] +
                [line([(x, WATER_Y + 0.5), (x, -60)], 0.06, "#9fd3ea", 0.02) for x in (-1.5, -4.5, -7.5)])
    s.add_crate(1)
    return s.to_json(pool_pictures(), clouds=6)


def taper(y, y0, y1, x0, x1):
    return x0 + (x1 - x0) * (y - y0) / (y1 - y0)


# ---- 1 LIGHT HOUSE: a red-and-white lighthouse with its lamp on the rocks -----------------------------------

def map_light_house():
    s = Site(1, "LIGHT HOUSE", [10.5, 11, 28, 40, 47], PALETTES["sea"], stagger=2.0)
    s.add_shore(top=WATER_Y + 3.0)
    base, top = WATER_Y + 3.0, s.board_top(4) + 6.0
    left = lambda y: taper(y, base, top, -24.0, -19.5)
    right = lambda y: taper(y, base, top, -3.2, -10.8)
    shapes = [poly([(left(base), base), (right(base), base), (right(top), top), (left(top), top)], "#fbfbfb", -6,
                   gradient="#dfe3e8")]
    y = base + 5.0
    while y + 4.0 < top:
        shapes.append(poly([(left(y), y), (right(y), y), (right(y + 4.5), y + 4.5), (left(y + 4.5), y + 4.5)],
                           "#e0412c", -5.9, gradient="#b72a1c"))
        y += 10.0
    shapes += [rect(right(base) - 3.2, base, right(base) - 1.2, base + 3.4, "#5a3a22", -5.8, corner=0.3),
               rect(right(top) - 3.5, top - 12.5, right(top) - 2.3, top - 10.5, "#2d4a6b", -5.8, corner=0.3),
               rect(-22.5, top, -7.5, top + 0.8, "#2f2f35", -5.7),                       # the gallery
               line([(-22.5, top + 2.0), (-7.5, top + 2.0)], 0.15, "#2f2f35", -5.6),
               rect(-19.5, top + 0.8, -10.5, top + 5.5, "#fff1a8", -5.8, gradient="#ffd23a"),  # the lamp room
               circ(-15, top + 3.2, 1.6, "#ffffff", -5.7),
               line([(-17.5, top + 0.8), (-17.5, top + 5.5)], 0.15, "#2f2f35", -5.6),
               line([(-12.5, top + 0.8), (-12.5, top + 5.5)], 0.15, "#2f2f35", -5.6),
               poly([(-20.5, top + 5.5), (-9.5, top + 5.5), (-15, top + 9)], "#c7321f", -5.7)]
    s.deco("Lighthouse", 0, 0, shapes)
    s.add_boards(lambda k, length: board_planks(length, "#8a5a32", "#4a2f18", "#b07a48"))
    for k in range(len(s.heights)):
        s.deco(f"Railing{k}", s.back + 0.8, s.board_top(k) + 1.2,
               [line([(0, -1.2), (0, 1.1), (1.6, 1.1)], 0.16, "#3a3a40", -2)])
    s.add_stage_prop(1, "MotorBike")
    for i, (x, w, h) in enumerate([(s.front + 4, 2.4, 1.6), (s.front + 9, 1.8, 1.2)]):
        s.deco(f"Rock{i}", x, WATER_Y - 1.0,
               [poly([(-w, -1), (-w * 0.6, h), (w * 0.3, h * 1.2), (w, -1)], "#6b7078", -1.5, gradient="#3b3e42"),
                poly([(-w * 0.6, h), (w * 0.3, h * 1.2), (0, h * 0.5)], "#8a9098", -1.45)])
    shore_block(s, "#7a7f87", "#3b3e42", "#8d939b", 0.8,
                [poly([(-6, WATER_Y + 3), (-4.5, WATER_Y + 5), (-1.5, WATER_Y + 4.4), (1.0, WATER_Y + 3)], "#6b7078", 0.02),
                 poly([(-14, WATER_Y + 3), (-12, WATER_Y + 4.6), (-9.5, WATER_Y + 3)], "#6b7078", 0.02),
                 poly([(0.2, WATER_Y - 2), (0.2, WATER_Y + 3), (1.0, WATER_Y + 3), (1.0, WATER_Y - 2)], "#565b62", 0.03)])
    s.add_crate(1)

    def coast(far, near, house):
        return [ridge([(-40, WATER_Y + 3), (0, WATER_Y + 5.5), (30, WATER_Y + 2), (60, WATER_Y + 1)], far, -95),
                ridge([(95, WATER_Y + 1), (110, WATER_Y + 4), (125, WATER_Y + 4.5), (140, WATER_Y + 1)], far, -95),
                ridge([(40, WATER_Y + 0.4), (44, WATER_Y + 2.2), (50, WATER_Y + 2.6), (54, WATER_Y + 0.4)], near, -90),
                poly([(46.3, WATER_Y + 2.4), (47.7, WATER_Y + 2.4), (47.4, WATER_Y + 6), (46.6, WATER_Y + 6)], "#ffffff", -89),
                rect(46.5, WATER_Y + 3.6, 47.5, WATER_Y + 4.4, "#e0412c", -88.9),
                circ(47, WATER_Y + 6.4, 0.5, house, -88.9)]

    gulls = birds("#ffffff", [(20, -30, 1.2), (24, -28, 0.9), (60, -24, 1.0)])
    bg = [picture(sky3("#3f9ae8", "#8ccaf5", "#e4f5ff"), sun(34, -28, "#fff6c0", "#fffbe2", 2.6),
                  coast("#8fb3c9", "#5d6f7c", "#ffe066"), far_sail(28, "#ffffff", "#ffffff"), gulls),
          picture(sky3("#f08a5d", "#f9b97f", "#fde7c8"), sun(30, -34, "#fff0c0", "#ffd39a", 3.4),
                  coast("#c89a90", "#7a5c5c", "#fff3a0"), far_sail(24, "#fff3e0", "#ffe7d0"), gulls)]
    return s.to_json(bg, clouds=5)


# ---- 2 HOT AIR BALLOON: balloons with baskets over green hills ------------------------------------------------

def balloon(x, y, radius, body, stripe, z, rope="#6e4a22", basket=True):
    out = [poly([(x - radius * 0.8, y - radius * 0.55), (x + radius * 0.8, y - radius * 0.55),
                 (x + radius * 0.28, y - radius * 1.25), (x - radius * 0.28, y - radius * 1.25)], body, z),
           circ(x, y, radius, body, z + 0.01),
           poly([(x, y + radius), (x + radius * 0.42, y + radius * 0.5), (x + radius * 0.46, y),
                 (x + radius * 0.38, y - radius * 0.6), (x + radius * 0.16, y - radius * 1.22),
                 (x - radius * 0.16, y - radius * 1.22), (x - radius * 0.38, y - radius * 0.6),
                 (x - radius * 0.46, y), (x - radius * 0.42, y + radius * 0.5)], stripe, z + 0.02),
           circ(x - radius * 0.45, y + radius * 0.4, radius * 0.22, "#ffffff70", z + 0.03)]
    if basket:
        out += [line([(x - radius * 0.28, y - radius * 1.25), (x - radius * 0.25, y - radius * 1.8)], 0.08, rope, z),
                line([(x + radius * 0.28, y - radius * 1.25), (x + radius * 0.25, y - radius * 1.8)], 0.08, rope, z),
                rect(x - radius * 0.3, y - radius * 2.15, x + radius * 0.3, y - radius * 1.8, "#b07a3e", z)]
    return out


def balloon_hanger(height, body, stripe, width=2.0):
    """A small balloon `height` over what it carries (in the carried object's frame), with two ropes down to its
    ends; drawn behind the diver."""
    radius = 1.1
    top = height + radius * 1.25
    out = balloon(0, top, radius, body, stripe, -3.2, basket=False)
    out += [line([(-radius * 0.28, top - radius * 1.25), (-width / 2 + 0.15, 0.2)], 0.07, "#6e4a22", -3.3),
            line([(radius * 0.28, top - radius * 1.25), (width / 2 - 0.15, 0.2)], 0.07, "#6e4a22", -3.3)]
    return out


def map_hot_air_balloon():
    s = Site(2, "HOT AIR BALLOON", [10.5, 12.5, 30, 44, 56, 65], PALETTES["sky"], stagger=2.0)
    s.add_shore(top=WATER_Y + 2.0)

    def basket(k, length):
        return [box(length, BOARD_THICKNESS, "#c98f4f", outline="#6e4a22", outlineWidth=0.12, corner=0.2),
                box(length, 1.4, "#b07a3e", gradient="#8a5a2a", offset=[0, -1.2], outline="#6e4a22",
                    outlineWidth=0.1),
                {"shape": "line", "points": [[-length / 2, -1.2], [length / 2, -1.2]], "width": 0.1,
                 "color": "#e0b070"}]

    s.add_boards(basket)
    colors = [("#ff5a5f", "#ffd23a"), ("#3e9be8", "#ffffff"), ("#ffb02e", "#e8553e"), ("#8e5bd8", "#ffd23a"),
              ("#2fbf71", "#ffffff"), ("#ff6fa8", "#5ad1ff")]
    for k, edge in enumerate(s.edges):
        top = s.board_top(k)
        x, y, radius = edge - 4.6, top + 5.5, 3.3
        body, stripe = colors[k]
        shapes = balloon(x, y, radius, body, stripe, -6, basket=False)
        shapes += [line([(x - 0.9, y - radius * 1.25), (x - 2.2, top)], 0.09, "#5a3a1c", -6.1),
                   line([(x + 0.9, y - radius * 1.25), (x + 2.2, top)], 0.09, "#5a3a1c", -6.1),
                   poly([(x - 0.5, y - radius * 1.3), (x + 0.5, y - radius * 1.3), (x, y - radius * 1.3 - 1.2)],
                        "#ffb02e", -6.05)]
        s.deco(f"Balloon{k}", 0, 0, shapes)
    s.add_swing("Flag", s.back - 8, WATER_Y + 10, [dict(box(0.2, 12, "#888888"), z=-3),
                                                    dict(box(3, 1.8, "#e8553e", offset=[1.6, 5]), z=-3)], 3.0)
    # Little balloons carry a striped pole across the flights of the fourth basket and a plank across those of
    # the fifth.
    s.add_obstacle("BalloonPole", 3, (6.0, -1.25), (3.0, 0.5),
                   [box(3.0, 0.5, "#ffffff", corner=0.25, outline="#8e5bd8", outlineWidth=0.08)] +
                   [box(0.4, 0.5, "#8e5bd8", offset=[x, 0]) for x in (-1.0, 0.0, 1.0)],
                   balloon_hanger(2.8, "#ffb02e", "#e8553e", width=3.0))
    s.add_obstacle("BalloonPlank", 4, (6.0, -1.25), (3.0, 0.5),
                   [box(3.0, 0.5, "#c98f4f", gradient="#8a5a2a", corner=0.12, outline="#6e4a22", outlineWidth=0.08),
                    {"shape": "line", "points": [[-1.3, 0.05], [1.3, 0.05]], "width": 0.06, "color": "#e0b070"}],
                   balloon_hanger(2.8, "#3e9be8", "#ffd23a", width=3.0))
    shore_block(s, "#7cc456", "#3d6b26", "#a6e07a", 0.6,
                [circ(-5, WATER_Y + 2.2, 1.4, "#5fae3c", 0.02), circ(-2.8, WATER_Y + 2.0, 1.0, "#6fbd48", 0.02)])
    s.add_crate(1)

    def fields(far, near):
        return [ridge([(-60, WATER_Y + 2), (-20, WATER_Y + 6), (20, WATER_Y + 3), (60, WATER_Y + 7), (100, WATER_Y + 3),
                       (150, WATER_Y + 6), (220, WATER_Y + 2)], far, -95),
                ridge([(-30, WATER_Y + 1), (10, WATER_Y + 3.5), (45, WATER_Y + 1.5), (80, WATER_Y + 4), (130, WATER_Y + 1)],
                      near, -90)]

    far = (balloon(22, -34, 1.6, "#ff5a5f", "#ffffff", -85) + balloon(38, -29, 1.1, "#3e9be8", "#ffd23a", -85) +
           balloon(64, -20, 2.0, "#ffb02e", "#8e5bd8", -85) + balloon(12, -12, 1.3, "#2fbf71", "#ffffff", -85))
    bg = [picture(sky3("#3fa9f5", "#8fd3ff", "#fff3d6"), sun(40, -29, "#fff6c0", "#fffbe2", 2.2),
                  fields("#9bd37a", "#6fb350"), far),
          picture(sky3("#ff8f7a", "#ffb89a", "#ffe6c8"), sun(40, -33, "#fff0c0", "#ffd39a", 2.8),
                  fields("#c9b07a", "#9a8a50"), far),
          picture(sky3("#6fa6f0", "#a8d4fb", "#e6f6ff"), sun(40, -29, "#fffbe0", "#fff6c8", 2.2),
                  fields("#8cc9a0", "#5fa46e"), far)]
    return s.to_json(bg, clouds=8, auto_background=True)


# ---- 3 THE GIANT TREE: a huge trunk, branches as boards, leaves ------------------------------------------------

def map_giant_tree():
    s = Site(3, "THE GIANT TREE", [10.5, 12.5, 22, 32, 42, 47], PALETTES["forest"], stagger=2.0)
    s.add_shore(top=WATER_Y + 2.0)
    ground = WATER_Y + 2.0
    crown_y = s.board_top(5) + 14
    face = face_points(s, 3.5)
    trunk = ([(-40, ground), (-34, ground + 1.5), (-30, ground + 4)] + [(-28 + 0.1 * (y - ground), y)
             for y in (ground + 20, crown_y)] + [(-13, crown_y)] + list(reversed(face[1:])) +
             [(face[0][0] + 1.5, ground + 3), (face[0][0] + 4.5, ground)])
    shapes = [poly(trunk, "#8a5a34", -6, gradient="#5b3a20")]
    for i, dx in enumerate((2.0, 5.5, 9.0)):
        shapes.append(line([(x - dx, y) for x, y in reversed(face[1:])][::2] + [(face[0][0] - dx + 1, ground)],
                           0.35, "#6b4426", -5.9))
    shapes += [circ(face[2][0] - 3.5, face[2][1] - 4, 1.3, "#3b2412", -5.8),
               circ(face[2][0] - 3.5, face[2][1] - 4.2, 0.8, "#2a180a", -5.75),
               poly([(face[0][0] - 6, ground), (face[0][0] - 3, ground + 1.2), (face[0][0] + 1, ground)], "#4f9a3a", -5.7)]
    s.deco("Trunk", 0, 0, shapes)
    s.deco("Crown", 0, 0,
           [circ(-22, crown_y + 4, 15, "#2f8a3a", -7), circ(-6, crown_y - 1, 10, "#3fa548", -6.9),
            circ(-34, crown_y, 10, "#3fa548", -6.9), circ(-14, crown_y + 12, 9, "#4cb853", -6.8),
            circ(2, crown_y - 6, 6, "#4cb853", -6.8)])

    def branch(k, length):
        return [box(length, BOARD_THICKNESS, "#8a5a34", gradient="#5b3a20", corner=0.45, outline="#3b2814",
                    outlineWidth=0.1),
                {"shape": "circle", "radius": 1.3, "color": "#3fa548", "offset": [length / 2 - 0.3, 1.0], "z": -1},
                {"shape": "circle", "radius": 0.9, "color": "#5cc25f", "offset": [length / 2 + 0.6, 0.6], "z": -0.9},
                {"shape": "circle", "radius": 0.8, "color": "#4cb853", "offset": [length / 2 - 1.6, 0.7], "z": -0.95}]

    s.add_boards(branch)
    s.add_stage_prop(3, "Chair")
    s.add_swing("Tyre", s.back - 10, s.board_top(2) - 4,
                [{"shape": "line", "points": [[0, 8], [0, 0]], "width": 0.12, "color": "#d9c79a"},
                 {"shape": "circle", "radius": 1.2, "color": "#222222", "outline": "#111111", "outlineWidth": 0.3}])
    shore_block(s, "#6b4a2a", "#3b2814", "#5cb848", 0.8,
                [circ(-1.5, ground + 0.3, 1.2, "#4cb853", 0.02), circ(0.2, ground + 0.1, 0.8, "#5cc25f", 0.02)])

    def forest(far, near):
        out = [ridge([(-60, WATER_Y + 3), (220, WATER_Y + 3)], far, -95)]
        for i, x in enumerate(range(-20, 200, 9)):
            h = 3.4 + (i * 37 % 5) * 0.4
            out.append(circ(x, WATER_Y + h, 1.8 + (i % 3) * 0.4, far if i % 2 else near, -94 + (i % 2) * 0.5))
        return out

    bg = [picture(sky3("#59b8e8", "#a8dcf0", "#eafbe0"), sun(40, -27, "#fff6c0", "#fffbe2", 2.4),
                  forest("#6fae6a", "#4f9a4f")),
          picture(sky3("#f2a65a", "#f8c98a", "#fbe9c6"), sun(28, -35, "#fff0c0", "#ffd39a", 3.2),
                  forest("#8a9a5a", "#6a7a40"))]
    s.add_crate(0, -3.5)  # short of the entries: one right where they come down would soften the belly flops
    return s.to_json(bg, clouds=5)


# ---- 4 THE CASTLE: walls in tiers, battlements, banners and flags -----------------------------------------

def merlons(x0, x1, y, color, z, size=1.1):
    out, x = [], x1 - size
    while x >= x0:
        out.append(rect(x, y, x + size, y + size * 1.1, color, z))
        x -= size * 2
    return out


def castle_tiers(s, stone, dark, light, banner, emblem, torches=False, ruined=False):
    face = face_points(s, 3.5, step=True)
    n = len(s.heights)
    top = s.board_top(n - 1) + 3.0
    outline = [(-40, WATER_Y - 2)] + face + [(face[-1][0], top), (-40, top)]
    if ruined:
        outline = [(-40, WATER_Y - 2)] + face + [(face[-1][0], top), (face[-1][0] - 1.5, top - 2),
                                                  (face[-1][0] - 3, top + 1.2), (face[-1][0] - 5.5, top - 3),
                                                  (-40, top - 3)]
    shapes = [poly(outline, stone, -6, gradient=dark)]
    for k in range(n):
        x = face[2 * k][0]
        low, high = face[2 * k][1], face[2 * k + 1][1]
        if not (ruined and k == n - 1):
            shapes += merlons(x - 9, x, high, stone, -6.1)
        shapes += [rect(x - 0.5, low, x, high, light, -5.9),
                   rect(x - 3.2, (low + high) / 2 - 0.6, x - 2.2, (low + high) / 2 + 1.6, "#3a3342", -5.8, corner=0.45),
                   line([(x - 9, (low + high) / 2 - 2.2), (x - 0.5, (low + high) / 2 - 2.2)], 0.1, dark, -5.85)]
        if torches:
            ty = low + (high - low) * 0.45
            shapes += [line([(x - 1.0, ty), (x - 0.3, ty + 0.6)], 0.2, "#3a2a1a", -5.5),
                       circ(x - 0.3, ty + 1.2, 1.4, "#ffb34740", -5.6),
                       poly([(x - 0.75, ty + 0.8), (x + 0.15, ty + 0.8), (x - 0.3, ty + 2.1)], "#ff8a1a", -5.45),
                       poly([(x - 0.55, ty + 0.85), (x - 0.05, ty + 0.85), (x - 0.3, ty + 1.6)], "#ffe066", -5.4)]
        elif k % 2 == 1 or n == 1:
            shapes += [rect(x - 3.0, high - 5.5, x - 1.4, high - 1.5, banner, -5.8),
                       poly([(x - 3.0, high - 5.5), (x - 1.4, high - 5.5), (x - 2.2, high - 6.3)], banner, -5.8),
                       circ(x - 2.2, high - 3.4, 0.45, emblem, -5.7)]
    s.deco("Keep", 0, 0, shapes)
    if not ruined:
        fx = face[-1][0] - 2.5
        s.deco("Flags", 0, 0, [line([(fx, top), (fx, top + 6)], 0.16, "#3a3a3a", -6.2),
                                poly([(fx, top + 6), (fx + 3.2, top + 5.1), (fx, top + 4.2)], banner, -6.2)])
    return face


def castle_far(far, near, roof):
    return [ridge([(-60, WATER_Y + 2), (-10, WATER_Y + 6), (40, WATER_Y + 2.5), (90, WATER_Y + 7), (150, WATER_Y + 3),
                   (220, WATER_Y + 5)], far, -95),
            ridge([(30, WATER_Y + 1), (32, WATER_Y + 1), (32, WATER_Y + 5), (33, WATER_Y + 5), (33, WATER_Y + 4),
                   (38, WATER_Y + 4), (38, WATER_Y + 6.5), (40, WATER_Y + 6.5), (40, WATER_Y + 1)], near, -90),
            poly([(31.8, WATER_Y + 5), (33.2, WATER_Y + 5), (32.5, WATER_Y + 6.4)], roof, -89.9),
            poly([(37.8, WATER_Y + 6.5), (40.2, WATER_Y + 6.5), (39, WATER_Y + 8.5)], roof, -89.9)]


def map_castle():
    s = Site(4, "THE CASTLE", [10.5, 12.5, 26, 28], PALETTES["castle"], stagger=2.5)
    s.add_shore(top=WATER_Y + 2.0)
    castle_tiers(s, "#c9bfae", "#8f8676", "#ddd4c4", "#d63a3a", "#ffd23a")
    s.add_boards(lambda k, length: board_stone(length, "#a69c8e", "#5f574e", "#c9bfb2"))
    s.add_stage_pad(0, rope_hanger(s, "#555555", "#5f574e"))
    s.add_swing("Banner", s.back - 1.5, s.board_top(3) + 2,
                [dict(box(0.15, 4, "#444444"), z=-4), dict(box(2.4, 3, "#d63a3a", offset=[1.2, -1]), z=-4)], 2.0)
    shore_block(s, "#8f8676", "#5a5248", "#7cbf4e", 0.7)
    s.add_crate(1)
    bg = [picture(sky3("#4fa3e8", "#9cccf2", "#eaf5ff"), sun(36, -28, "#fff6c0", "#fffbe2", 2.4),
                  castle_far("#9cc08a", "#8a8f9a", "#3e6fb8")),
          picture(sky3("#8a6fc8", "#d99ab0", "#ffd9b8"), sun(26, -36, "#fff0c0", "#ffc9a0", 3.2),
                  castle_far("#a08aa0", "#6a5a78", "#c23b5a"))]
    return s.to_json(bg, clouds=4)


# ---- 5 ROPE SWING: a jungle tree with its ropes ----------------------------------------------------------------

def jungle_far(far, near, trunk):
    out = [ridge([(-60, WATER_Y + 2.5), (220, WATER_Y + 2.5)], far, -95)]
    for i, x in enumerate(range(-30, 200, 8)):
        out.append(circ(x + (i % 3), WATER_Y + 3.2 + (i * 29 % 4) * 0.3, 1.8 + (i % 2) * 0.5, near if i % 2 else far, -94))
    for x in (18, 46, 95):   # palms over the canopy: a bent trunk and drooping fronds
        tx, ty = x + 1.2, WATER_Y + 8
        out.append(line([(x, WATER_Y + 2), (x + 0.8, WATER_Y + 5), (tx, ty)], 0.35, trunk, -93))
        for dx, dy in ((-2.6, -1.4), (-1.4, 0.2), (1.6, 0.3), (2.8, -1.2)):
            out.append(line([(tx, ty), (tx + dx * 0.6, ty + 0.9 + dy * 0.2), (tx + dx, ty + dy)], 0.45, near, -92.5))
    return out


def map_rope_swing():
    s = Site(5, "ROPE SWING", [10.5, 11, 24, 28], PALETTES["lake"], stagger=2.5)
    s.p = dict(s.p, water="#3aae96", waterDeep="#0e4a40")
    s.add_shore(top=WATER_Y + 2.5)
    ground = WATER_Y + 2.5
    top = s.board_top(3) + 12
    face = face_points(s, 3.5)
    s.deco("Tree", 0, 0,
           [poly([(-34, ground), (-26, ground + 3), (-25, top + 2), (face[-1][0] - 1, top + 2)] + list(reversed(face[1:])) +
                 [(face[0][0] + 2, ground)], "#7a5030", -6, gradient="#4e311b"),
            line([(face[-1][0] - 3, top), (face[1][0] - 3.5, face[1][1]), (face[0][0] - 2, ground)], 0.3, "#5e3c22", -5.9),
            line([(face[-1][0] - 6, top), (face[0][0] - 6.5, ground)], 0.3, "#5e3c22", -5.9)])
    s.deco("Leaves", 0, 0, [circ(-13.5, top + 2, 11, "#2f8a3a", -7), circ(-2, top - 1, 7, "#3fa548", -6.9),
                             circ(-24, top - 1, 8, "#3fa548", -6.9)])
    s.deco("Bough", s.back + 8, top - 3, dict(box(22, 1.4, "#7a5030", corner=0.6, outline="#4e311b",
                                                  outlineWidth=0.1), z=-4))
    for i, x in enumerate([s.front + 6, s.front + 13]):
        s.add_swing(f"Rope{i}", x, top - 3.5,
                    [{"shape": "line", "points": [[0, 0], [0, -14]], "width": 0.18, "color": "#d9c79a", "z": -3},
                     {"shape": "box", "size": [1.6, 0.35], "color": "#8a6a48", "offset": [0, -14], "z": -3,
                      "corner": 0.1, "outline": "#5e4428", "outlineWidth": 0.06}],
                    2.0 + i)
    s.add_boards(lambda k, length: board_planks(length, "#a87c4f", "#5e4428", "#c89a68"))
    s.add_stage_prop(1, "Chair")
    s.hang_board(2)
    # Vines and a knotted rope hang down the trunk; big jungle leaves on the bank.
    vines = [line([(face[1][0] - 1.2, top - 4), (face[1][0] - 1.0, face[1][1] + 3), (face[1][0] - 1.4, ground + 7)],
                  0.16, "#3f8a2a", -3.5),
             line([(-6.0, top - 3), (-6.0, WATER_Y + 8)], 0.2, "#d9c79a", -3.4),
             circ(-6.0, WATER_Y + 8, 0.4, "#c9b484", -3.35), circ(-6.0, WATER_Y + 10.5, 0.35, "#c9b484", -3.35)]
    for x, h, c in ((-8.5, 4.5, "#3fa548"), (-6, 3.5, "#2f8a3a"), (-1.5, 3.0, "#4cb853")):
        vines.append(poly([(x, ground), (x - 2.2, ground + h * 0.6), (x - 1.2, ground + h), (x + 0.3, ground + h * 0.7),
                           (x + 1.8, ground + h * 0.9), (x + 1.2, ground + h * 0.4)], c, -3.2))
    s.deco("Jungle", 0, 0, vines)
    shore_block(s, "#6b4a2a", "#3b2814", "#4cb853", 0.8)
    s.add_crate(1)
    bg = [picture(sky3("#3fb0e8", "#8fd8f0", "#eaffef"), sun(40, -27, "#fff6c0", "#fffbe2", 2.4),
                  jungle_far("#5fae5a", "#3f8f48", "#6b4a2a")),
          picture(sky3("#f59a5a", "#fbc98a", "#fff1d8"), sun(28, -35, "#fff0c0", "#ffd39a", 3.2),
                  jungle_far("#8a9a4a", "#5f7a3a", "#5a3a20"))]
    return s.to_json(bg, clouds=6)


# ---- 6 ROUGH CLIFF: a rocky face with ledges, seabirds -------------------------------------------------------

def map_rough_cliff():
    s = Site(6, "ROUGH CLIFF", [10.5, 12.5, 26, 34, 44, 56, 65], PALETTES["cliff"], stagger=1.8)
    s.add_shore(top=WATER_Y + 4.0)
    top = s.board_top(6) + 6
    face = face_points(s, 3.2, wobble=lambda k: (0.9, -0.4, 0.6, -0.7, 0.3, -0.2, 0.5)[k])
    rough = []
    for (x0, y0), (x1, y1) in zip(face, face[1:]):
        rough += [(x0, y0), ((x0 + x1) / 2 + 1.1, (y0 + y1) / 2)]
    rough.append(face[-1])
    cliff = [(-60, WATER_Y - 2), (face[0][0] + 2.5, WATER_Y - 2)] + rough[1:] + \
            [(face[-1][0] - 1, top), (face[-1][0] - 9, top + 5), (-60, top + 2)]
    shapes = [poly(cliff, "#b08a6a", -6, gradient="#6e5441")]
    for k in range(1, len(s.heights), 2):   # strata across the face
        y = s.board_top(k) - 4
        x = face[k + 1][0] - 0.6
        shapes.append(line([(x - 14, y + 1.2), (x - 7, y + 0.2), (x, y - 0.6)], 0.3, "#8a6a52", -5.9))
    shapes += [line([(face[2][0] - 1.5, face[2][1] - 2), (face[2][0] - 3, face[1][1] + 2), (face[1][0] - 2, WATER_Y + 5)],
                    0.2, "#5e4535", -5.85),
               poly([(face[-1][0] - 1, top), (face[-1][0] - 9, top + 5), (-60, top + 2), (-60, top + 0.8),
                     (face[-1][0] - 9, top + 3.9), (face[-1][0] - 1.4, top - 0.9)], "#6fb350", -5.8)]
    s.deco("Cliff", 0, 0, shapes)
    s.add_boards(lambda k, length: [
        {"shape": "polygon", "points": [[-length / 2, 0.5], [length / 2, 0.5], [length / 2 - 0.6, -0.5],
                                        [length / 2 - 2.0, -1.1], [-length / 2, -1.4]],
         "color": "#a5876b", "gradient": "#6e5441", "outline": "#4d4035", "outlineWidth": 0.1},
        rect(-length / 2, 0.3, length / 2, 0.5, "#c4a88a", 0.01)])
    s.add_stage_prop(4, "MotorBike")
    for i, x in enumerate([s.front + 3, s.front + 7.5]):
        s.deco(f"Reef{i}", x, WATER_Y - 2.0,
               [poly([(-2.5, -1), (-1, 1.0), (2, 0.6), (2.5, -1)], "#7a5f4a", -1.5, gradient="#4a3a2e"),
                poly([(-1, 1.0), (2, 0.6), (0.3, 0.3)], "#9a7a60", -1.45)])
    shore_block(s, "#8a6a52", "#4a3a2e", "#a5876b", 0.8,
                [poly([(-3, WATER_Y + 4), (-1.5, WATER_Y + 5.6), (0.4, WATER_Y + 4.8), (1, WATER_Y + 4)], "#9a7a60", 0.02)])
    s.add_crate(1)
    gulls = birds("#ffffff", [(14, -32, 1.3), (18, -29.5, 1.0), (30, -35, 0.8), (52, -22, 1.2), (70, -12, 1.0),
                              (8, -4, 1.1)])

    def stacks(far, near):
        return [ridge([(60, WATER_Y + 1), (75, WATER_Y + 9), (95, WATER_Y + 11), (120, WATER_Y + 6), (160, WATER_Y + 2)],
                      far, -95),
                ridge([(24, WATER_Y + 0.5), (25, WATER_Y + 6), (27.5, WATER_Y + 7), (29, WATER_Y + 0.5)], near, -90),
                ridge([(36, WATER_Y + 0.5), (37, WATER_Y + 3), (38.5, WATER_Y + 3.4), (39.5, WATER_Y + 0.5)], near, -90)]

    bg = [picture(sky3("#3f96e0", "#8cc6f0", "#e2f2ff"), sun(44, -28, "#fff6c0", "#fffbe2", 2.2),
                  stacks("#9fb4c4", "#8a7a6a"), gulls),
          picture(sky3("#e9785a", "#f6a97f", "#fde0c4"), sun(44, -34, "#fff0c0", "#ffd39a", 2.8),
                  stacks("#c49a8a", "#7a5a4a"), gulls),
          picture(sky3("#5a7fc0", "#a0b8e0", "#f0e8f0"), sun(44, -28, "#fffbe0", "#fff6c8", 2.2),
                  stacks("#a8a8c0", "#6a6078"), gulls)]
    return s.to_json(bg, clouds=5, auto_background=True)


# ---- 7 MARITIME PORT: a quay, stacked containers, a crane and a ship -------------------------------------------

CONTAINER_COLORS = ["#e0412c", "#1f6fc8", "#2fa86a", "#f2a230", "#8e5bd8", "#e8e8e8", "#2fb8c8"]


def map_maritime_port():
    s = Site(7, "MARITIME PORT", [10.5, 12.5, 28, 40, 47], PALETTES["port"], stagger=2.0)
    s.add_shore(top=WATER_Y + 2.0)
    ground = WATER_Y + 2.0
    top = s.board_top(4) + 8
    face = face_points(s, 3.5, step=True)
    stacks, i = [], 0
    for k in range(len(s.heights)):
        x = face[2 * k][0]
        low = ground if k == 0 else face[2 * k][1]
        high = face[2 * k + 1][1]
        rows = max(1, round((high - low) / 2.6))
        h = (high - low) / rows
        for row in range(rows):
            c = CONTAINER_COLORS[i % len(CONTAINER_COLORS)]
            i += 3
            y0 = low + row * h
            stacks += [rect(-40, y0, x, y0 + h - 0.12, c, -6, outline="#00000040", outlineWidth=0.1),
                       line([(x - 1.0, y0 + 0.3), (x - 1.0, y0 + h - 0.4)], 0.1, "#00000035", -5.9),
                       line([(x - 2.0, y0 + 0.3), (x - 2.0, y0 + h - 0.4)], 0.1, "#00000035", -5.9)]
    s.deco("Containers", 0, 0, stacks)
    cx = face[-1][0] - 1.5
    s.deco("Crane", 0, 0,
           [rect(cx - 1.2, top - 20, cx + 1.2, top + 1, "#f2b134", -6.5, outline="#a06a10", outlineWidth=0.15),
            line([(cx - 1.2, top - 20), (cx + 1.2, top - 16), (cx - 1.2, top - 12), (cx + 1.2, top - 8),
                  (cx - 1.2, top - 4), (cx + 1.2, top)], 0.18, "#a06a10", -6.4),
            rect(cx - 6, top + 1, cx + 26, top + 2.6, "#f2b134", -6.5, outline="#a06a10", outlineWidth=0.15),
            rect(cx - 5, top + 2.6, cx - 1.5, top + 5, "#3a4a5a", -6.4),
            line([(cx + 24, top + 1), (cx + 24, top - 3)], 0.1, "#333333", -6.4),
            rect(cx + 23.2, top - 3.6, cx + 24.8, top - 3, "#333333", -6.4)])
    s.add_boards(lambda k, length: board_steel(length, "#5f7080", "#2f3a44"))
    s.add_stage_prop(2, "MotorBike")
    for i, x in enumerate([s.front + 82, s.front + 100]):  # moored beyond the crates
        s.add_swing(f"Boat{i}", x, WATER_Y + 0.6,
                    [{"shape": "polygon", "points": [[-4, 0.8], [4, 0.8], [3, -1], [-3, -1]], "color": "#f2f2f2",
                      "outline": "#1f5fa8", "outlineWidth": 0.2},
                     {"shape": "box", "size": [2.4, 1.4], "color": "#e0412c", "offset": [-0.6, 1.5]},
                     {"shape": "line", "points": [[0, 0.8], [0, 6]], "width": 0.15, "color": "#555555"}], 1.0)
    shore_block(s, "#9a9ea4", "#4a4e54", "#c8ccd2", 0.5,
                [rect(-12, ground - 0.05, 1.0, ground + 0.05, "#f2c230", 0.03),
                 circ(0.6, ground - 1.4, 0.7, "#222222", 0.04), circ(0.6, ground - 1.4, 0.3, "#555555", 0.05),
                 rect(-1.6, ground, -0.6, ground + 0.8, "#2f3a44", 0.04, corner=0.2),
                 rect(-1.85, ground + 0.7, -0.35, ground + 1.0, "#2f3a44", 0.04)])
    s.add_crate(1)
    s.add_crate(3)

    def harbour(far, hull, cabin, crane):
        out = [ridge([(-60, WATER_Y + 2), (0, WATER_Y + 2), (4, WATER_Y + 6), (8, WATER_Y + 6), (8, WATER_Y + 4),
                      (14, WATER_Y + 4), (14, WATER_Y + 8), (17, WATER_Y + 8), (17, WATER_Y + 3), (70, WATER_Y + 3),
                      (74, WATER_Y + 7), (80, WATER_Y + 7), (80, WATER_Y + 5), (88, WATER_Y + 5), (88, WATER_Y + 2),
                      (220, WATER_Y + 2)], far, -95)]
        for x in (58, 66):   # gantry cranes across the harbour
            out += [line([(x, WATER_Y + 2), (x, WATER_Y + 11), (x + 5, WATER_Y + 11), (x + 5, WATER_Y + 2)], 0.35, crane, -94),
                    line([(x - 3, WATER_Y + 11), (x + 9, WATER_Y + 11)], 0.45, crane, -94)]
        # The ship: hull, containers on deck, the bridge and its funnel.
        out += [poly([(20, WATER_Y + 2.6), (46, WATER_Y + 2.6), (44, WATER_Y - 0.6), (22.5, WATER_Y - 0.6)], hull, -91),
                rect(20, WATER_Y + 1.6, 46, WATER_Y + 2.0, "#ffffff", -90.9)]
        for j, x in enumerate(range(27, 44, 3)):
            out.append(rect(x, WATER_Y + 2.6, x + 2.8, WATER_Y + 4.0 + (j % 2) * 1.4,
                            CONTAINER_COLORS[j % len(CONTAINER_COLORS)], -90.8))
        out += [rect(21.5, WATER_Y + 2.6, 25.5, WATER_Y + 6.5, cabin, -90.8),
                rect(21.8, WATER_Y + 5.2, 25.2, WATER_Y + 5.8, "#2d4a6b", -90.7),
                rect(22.3, WATER_Y + 6.5, 23.6, WATER_Y + 8.2, "#e0412c", -90.8)]
        return out

    bg = [picture(sky3("#4a9de0", "#9ac8ee", "#eaf4fb"), sun(50, -27, "#fff6c0", "#fffbe2", 2.4),
                  harbour("#9aa8b8", "#1f3f6a", "#ffffff", "#e0412c")),
          picture(sky3("#f08a5a", "#f7b98a", "#fde6c8"), sun(34, -34, "#fff0c0", "#ffd39a", 3.2),
                  harbour("#b0908a", "#3a2a4a", "#fff0e0", "#c23b22"))]
    return s.to_json(bg, clouds=5)


# ---- 8 THE CASTLE 2: a ruined castle at night, torches ----------------------------------------------------------

def map_castle_2():
    s = Site(8, "THE CASTLE 2", [10.5, 12.5, 32, 46, 58, 65], PALETTES["castle"], stagger=2.0)
    s.p = dict(s.p, structure="#b3a58f", board="#9a8f80", water="#2a5a8a", waterDeep="#0a1a30")
    s.add_shore(top=WATER_Y + 3.0)
    castle_tiers(s, "#7a7f9a", "#3f4260", "#9a9fba", "#8a2a4a", "#ffd23a", torches=True, ruined=True)
    s.deco("Ivy", 0, 0, [line([(s.edges[1] - 5, s.board_top(0) + 1), (s.edges[1] - 4.2, s.board_top(0) + 6),
                                (s.edges[1] - 5.2, s.board_top(1) - 1)], 0.35, "#3f7a4a", -5.5),
                          circ(s.edges[1] - 4.6, s.board_top(0) + 4, 0.8, "#4f9a5a", -5.45),
                          circ(s.edges[1] - 5.0, s.board_top(1) - 2, 0.7, "#4f9a5a", -5.45)])
    s.add_boards(lambda k, length: board_stone(length, "#8a8fa8", "#3f4260", "#b0b4c8"))
    # What is left of a fallen gallery: a timber beam hanging on two chains across the flights of the third board.
    chain = [line([(x, 0.2), (x * 1.6, 40)], 0.1, "#4a4a55", -3.3) for x in (-1.2, 1.2)]
    s.add_obstacle("HangingBeam", 2, (6.0, -1.25), (3.0, 0.5),
                   [box(3.0, 0.5, "#6a4a30", gradient="#3e2a1a", corner=0.08, outline="#2a1a0e", outlineWidth=0.07),
                    rect(-1.35, -0.25, -1.05, 0.25, "#4a4a55", 0.01), rect(1.05, -0.25, 1.35, 0.25, "#4a4a55", 0.01)],
                   chain)
    s.add_stage_prop(3, "Chair")
    for i, k in enumerate([1, 3, 5]):
        s.add_swing(f"Lantern{i}", s.back - 0.8, s.board_top(k) + 5,
                    [{"shape": "line", "points": [[0, 0], [0, -1.5]], "width": 0.08, "color": "#333333", "z": -3},
                     {"shape": "circle", "radius": 1.1, "color": "#ffcc5540", "offset": [0, -2], "z": -3},
                     {"shape": "circle", "radius": 0.5, "color": "#ffd866", "offset": [0, -2], "z": -2.9}], 2.0)
    shore_block(s, "#5a5f7a", "#2a2d40", "#4a7a5a", 0.7,
                [poly([(-4, WATER_Y + 3), (-3, WATER_Y + 4.2), (-1.5, WATER_Y + 3.8), (-1, WATER_Y + 3)], "#6a6f8a", 0.02)])
    s.add_crate(1)

    def ruins(far, near, window):
        return [ridge([(-60, WATER_Y + 2), (-10, WATER_Y + 5), (30, WATER_Y + 2.5), (80, WATER_Y + 6), (140, WATER_Y + 2.5),
                       (220, WATER_Y + 4)], far, -95),
                ridge([(26, WATER_Y + 1), (27, WATER_Y + 7), (28.5, WATER_Y + 6), (29.5, WATER_Y + 7.5), (31, WATER_Y + 4),
                       (36, WATER_Y + 4.5), (37, WATER_Y + 3), (40, WATER_Y + 1)], near, -90),
                rect(28, WATER_Y + 4, 28.8, WATER_Y + 5, window, -89.9)]

    bg = [picture(sky3("#3a3f8a", "#8a5fa0", "#f0a07a"), moon(40, -29, "#fff3c8", "#fff3c830"),
                  ruins("#5a4a7a", "#2f2a4a", "#ffcf66")),
          picture(sky3("#1f3570", "#3f5fa0", "#7fa0d0"), moon(40, -29, "#fffbe8", "#fffbe830"),
                  stars("#ffffff"), ruins("#2f4070", "#1a2448", "#ffcf66")),
          picture(sky3("#162a5a", "#2f4a8a", "#5a7ab8"), moon(40, -29, "#fff8e0", "#fff8e030"),
                  stars("#fff8d0", 5), ruins("#24355f", "#141c3a", "#ffb347"))]
    return s.to_json(bg, clouds=4, auto_background=True)


# ---- 9 THE LAKESHORE: a calm lake, a timber tower, pines, mountains and a cabin -----------------------------

def map_lakeshore():
    s = Site(9, "THE LAKESHORE", [10.5, 12.5, 22, 28], PALETTES["lake"], stagger=2.5)
    s.add_shore(top=WATER_Y + 1.0)
    ground = WATER_Y + 1.0
    top = s.board_top(3) + 3
    timber = []
    for k in range(len(s.heights)):
        x = s.edges[k] - 3.2
        low = ground if k == 0 else s.board_top(k - 1)
        high = s.board_top(k)
        timber += [rect(x - 0.5, ground, x, high - 1, "#8a6a42", -5.5, outline="#5e4428", outlineWidth=0.06),
                   line([(x - 0.2, low), (x - 4.0, high - 1.1)], 0.25, "#7a5a38", -5.6)]
    timber.append(rect(s.back - 0.5, ground, s.back + 0.1, top, "#8a6a42", -5.5, outline="#5e4428", outlineWidth=0.06))
    s.deco("Scaffold", 0, 0, timber)
    g = ground
    s.deco("Cabin", 0, 0,
           [rect(-10.5, g, -4.2, g + 3.6, "#a0643a", -6.5, gradient="#7a4a28"),
            line([(-10.5, g + 1.2), (-4.2, g + 1.2)], 0.1, "#6a3e20", -6.4),
            line([(-10.5, g + 2.4), (-4.2, g + 2.4)], 0.1, "#6a3e20", -6.4),
            poly([(-11.3, g + 3.5), (-3.4, g + 3.5), (-7.35, g + 6.3)], "#c0392b", -6.3, gradient="#8a2a20"),
            rect(-9.6, g + 1.3, -8.2, g + 2.6, "#ffe08a", -6.2, outline="#5e3a1c", outlineWidth=0.1),
            rect(-6.6, g, -5.3, g + 2.6, "#5e3a1c", -6.2),
            rect(-9.0, g + 4.2, -8.3, g + 6.6, "#6a5a52", -6.4)])
    s.deco("Pines", 0, 0, [poly([(x - 1.8, g), (x, g + h), (x + 1.8, g)], "#2e7a45", -6.8) for x, h in
                           ((-14, 9), (-11.8, 7))])
    s.add_boards(lambda k, length: board_planks(length, "#b08456", "#5e4428", "#d0a070"))
    s.add_stage_pad(0, rope_hanger(s, "#d9c79a", "#8a6a42"))
    s.add_stage_prop(2, "Chair")
    s.add_swing("Buoy", s.front + 60, WATER_Y + 0.4,
                [{"shape": "circle", "radius": 0.8, "color": "#ff6f3c", "outline": "#ffffff", "outlineWidth": 0.15},
                 {"shape": "box", "size": [0.2, 1.6], "color": "#ffffff", "offset": [0, 1.2]}], 3.0)
    shore_block(s, "#c8b07a", "#7a6440", "#7cbf4e", 0.6,
                [circ(-2.5, g + 0.2, 0.7, "#9a9a9a", 0.02), circ(-1.6, g + 0.1, 0.45, "#b0b0b0", 0.02)])
    s.add_crate(1)

    def mountains(far, snow, near, pine):
        out = [ridge([(-60, WATER_Y + 4), (-20, WATER_Y + 14), (5, WATER_Y + 7), (32, WATER_Y + 17), (58, WATER_Y + 8),
                      (85, WATER_Y + 15), (115, WATER_Y + 6), (150, WATER_Y + 13), (220, WATER_Y + 4)], far, -96),
               poly([(27.5, WATER_Y + 14), (32, WATER_Y + 17), (36.5, WATER_Y + 14), (34, WATER_Y + 14.6),
                     (32, WATER_Y + 13.6), (30, WATER_Y + 14.5)], snow, -95.9),
               poly([(81.5, WATER_Y + 12.5), (85, WATER_Y + 15), (88.5, WATER_Y + 12.5), (85, WATER_Y + 12)], snow, -95.9),
               ridge([(-60, WATER_Y + 2), (220, WATER_Y + 2)], near, -95)]
        for i, x in enumerate(range(-10, 160, 5)):
            h = 2.2 + (i * 7 % 4) * 0.5
            out.append(poly([(x - 0.7, WATER_Y + 1.8), (x, WATER_Y + 1.8 + h), (x + 0.7, WATER_Y + 1.8)], pine, -94))
        return out

    bg = [picture(sky3("#4aa8e8", "#9fd4f0", "#f3fbff"), sun(44, -28, "#fff6c0", "#fffbe2", 2.2),
                  mountains("#8fa8c8", "#ffffff", "#5f9a6a", "#2e6b45")),
          picture(sky3("#f59a6a", "#fbc490", "#fff0dc"), sun(44, -34, "#fff0c0", "#ffd39a", 2.8),
                  mountains("#b08aa0", "#ffe8e0", "#7a7a5a", "#3f5a3a")),
          picture(sky3("#6b6bb8", "#c09ac8", "#ffd8c8"), sun(44, -36, "#fff0d0", "#ffc8b0", 2.6),
                  mountains("#7a6a9a", "#f0e0f0", "#4f5a6e", "#2a3a4a"))]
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

    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        entries = dict(pool.map(run, jobs))
    ENTRIES_FILE.write_text(json.dumps(entries, indent=1, sort_keys=True) + "\n")
    print(f"{ENTRIES_FILE}: {len(entries)} stages")
    measure_far(sim)


def measure_far(sim):
    """Runs the bot with the FAR_TRICKS on every stage and stores, beyond the spawn point, the farthest of their
    FAR_RANK-th shortest successful entries."""
    jobs = []
    for make in MAPS:
        site = make()
        for k, stage in enumerate(site["stages"]):
            jobs.append((site["id"], k, stage["spawn"][0]))

    def run_far(job):
        """The FAR_RANK-th shortest successful entry of each FAR_TRICKS trick, the farthest of them."""
        map_id, k, spawn_x = job
        far = 0.0
        for trick in FAR_TRICKS:
            # At level 5 (a hanging board tilted as far as it goes), with the cone out of the way.
            out = subprocess.run([sim, "--map", str(map_id), "--stage", str(k), "--trick", str(trick), "--bot",
                                  "--timings", "--level", "5", "--cone-away"], check=True, capture_output=True,
                                 text=True).stdout
            xs = sorted(t["entryX"] for t in json.loads(out)["bot"]["timings"] if t["judged"] and t["code"] >= 0)
            if xs:
                far = max(far, xs[min(FAR_RANK, len(xs)) - 1] - spawn_x)
        return f"{map_id}:{k}", r(far)

    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        far_entries = dict(pool.map(run_far, jobs))
    FAR_ENTRIES_FILE.write_text(json.dumps(far_entries, indent=1, sort_keys=True) + "\n")
    print(f"{FAR_ENTRIES_FILE}: {len(far_entries)} stages")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--measure":
        measure(sys.argv[2])
        return
    if len(sys.argv) == 3 and sys.argv[1] == "--measure-far":
        measure_far(sys.argv[2])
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
