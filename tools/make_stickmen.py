#!/usr/bin/env python3
"""Writes the twelve stickman templates resources/stickmen/<id>.json from one skeleton and a table of characters.

Every template shares the joint layout the pose code expects (part origins at their joint with the parent,
rest pose standing straight with arms hanging and toes toward +X); characters differ in proportions, masses,
ratings, voice pitch and look. Edit the table and rerun; the JSON files are what the game reads.
"""
import json
import os
import re
import sys

# Joint limits in degrees relative to the rest pose (None: the joint turns freely, as shoulders must for
# arms swung overhead and back).
LIMITS = {
    "Head": [-70, 70],
    "Arm_U": None,
    "Arm_L": [-10, 160],
    "Leg_U": [-70, 150],
    "Leg_L": [-160, 20],
    "Foot": [-75, 50],
}

CHARACTERS = [
    # id, name, ratings (mass = jump word, acceleration = rotation word, difficulty), pitch of the voice cues,
    # proportions, look. The masses are the same for every character: the jump rating has no physical effect,
    # and the same take-off impulse on a heavier body would throw it shorter. No rotation rating is below 5: the
    # spin scales with it ((rating - 5) / 10 + 1), and from the lowest board (10.5) a rating-5 diver's tuck adds
    # 392-420 degrees to the plain jump's turn with the Backflip and the Frontflip, so at 4 (351-353), 3 (322) or
    # 2 (276-297) the tuck could no longer choose a whole turn more or less there (splorna-sim --landable);
    # higher boards would let random tucks succeed too often (splorna-sim --skill). So the Zombie, the
    # Businessman (3), the Bodybuilder, the Farmer (4) and the Mummy (2) turn like the simple stickman.
    dict(id=0, name="Simple", mass=5, acceleration=5, difficulty=0, pitch=1.0,
         torsoRadius=0.28, headRadius=0.38, armRadius=0.11, legRadius=0.12,
         look=dict(style="simple", line="#1b1b1b", skin="#ffffff", outfit="#ffffff", accent="#1b1b1b",
                   features=[])),
    dict(id=1, name="Fat", mass=3, acceleration=7, difficulty=1, pitch=0.85,
         torsoRadius=0.46, headRadius=0.42, armRadius=0.14, legRadius=0.16,
         look=dict(style="fat", line="#2a2a2a", skin="#f2c9a0", outfit="#6fa8dc", accent="#2a2a2a",
                   features=["belly", "double_chin"])),
    dict(id=2, name="Zombie", mass=4, acceleration=5, difficulty=1, pitch=0.9,
         torsoRadius=0.27, headRadius=0.37, armRadius=0.1, legRadius=0.11,
         look=dict(style="zombie", line="#1f2b1a", skin="#8fbf6a", outfit="#5b4a3a", accent="#a01818",
                   features=["torn_shirt", "stitches", "hollow_eyes"])),
    dict(id=3, name="Female", mass=6, acceleration=5, difficulty=0, pitch=1.2,
         torsoRadius=0.25, headRadius=0.36, armRadius=0.095, legRadius=0.105,
         look=dict(style="female", line="#3a1f2b", skin="#f5d0b5", outfit="#e06699", accent="#5a3a1a",
                   features=["long_hair", "swimsuit"])),
    dict(id=4, name="Bodybuilder", mass=8, acceleration=5, difficulty=1, pitch=0.95,
         torsoRadius=0.36, headRadius=0.36, armRadius=0.17, legRadius=0.16,
         look=dict(style="bodybuilder", line="#2b1a0f", skin="#d9955a", outfit="#222222", accent="#ffd24a",
                   features=["muscles", "tank_top"])),
    dict(id=5, name="Businessman", mass=5, acceleration=5, difficulty=1, pitch=1.0,
         torsoRadius=0.29, headRadius=0.37, armRadius=0.11, legRadius=0.12,
         look=dict(style="businessman", line="#111111", skin="#f0c8a0", outfit="#2f3b52", accent="#c0392b",
                   features=["suit", "tie", "briefcase"]),
         item=dict(name="Briefcase", part="ArmRL", position=[0.0, -0.85, 0.0], size=[0.55, 0.4, 0.16], mass=0.6,
                   look=dict(draw="box", color="#5a3a1a"))),
    dict(id=6, name="Worker", mass=4, acceleration=6, difficulty=1, pitch=0.95,
         torsoRadius=0.3, headRadius=0.38, armRadius=0.12, legRadius=0.13,
         look=dict(style="worker", line="#1b1b1b", skin="#e8b890", outfit="#f39c12", accent="#ffdd00",
                   features=["hard_hat", "overalls", "reflective_stripes"])),
    dict(id=7, name="Firefighter", mass=7, acceleration=5, difficulty=2, pitch=1.0,
         torsoRadius=0.31, headRadius=0.38, armRadius=0.12, legRadius=0.13,
         look=dict(style="firefighter", line="#1b1b1b", skin="#f0c8a0", outfit="#b71c1c", accent="#ffd600",
                   features=["helmet", "jacket", "reflective_stripes"])),
    dict(id=8, name="Mummy", mass=2, acceleration=5, difficulty=2, pitch=0.9,
         torsoRadius=0.28, headRadius=0.37, armRadius=0.12, legRadius=0.13,
         look=dict(style="mummy", line="#6b5d45", skin="#e8dcc0", outfit="#e8dcc0", accent="#3a3020",
                   features=["bandages", "glowing_eyes"])),
    dict(id=9, name="Santa", mass=3, acceleration=8, difficulty=2, pitch=0.8,
         torsoRadius=0.42, headRadius=0.4, armRadius=0.13, legRadius=0.14,
         look=dict(style="santa", line="#2a0a0a", skin="#f5d0b5", outfit="#d32f2f", accent="#ffffff",
                   features=["santa_hat", "beard", "belt", "belly"])),
    dict(id=10, name="Farmer", mass=5, acceleration=5, difficulty=0, pitch=1.05,
         torsoRadius=0.29, headRadius=0.38, armRadius=0.11, legRadius=0.12,
         look=dict(style="farmer", line="#2b1a0f", skin="#e0a878", outfit="#3f6fb5", accent="#e6c35c",
                   features=["straw_hat", "overalls", "pitchfork"]),
         item=dict(name="Pitchfork", part="ArmRL", position=[0.0, -0.7, 0.0], size=[0.08, 1.6, 0.08], mass=0.4,
                   look=dict(draw="pitchfork", color="#8b5a2b"))),
    dict(id=11, name="Student", mass=7, acceleration=6, difficulty=2, pitch=1.1,
         torsoRadius=0.26, headRadius=0.37, armRadius=0.1, legRadius=0.11,
         look=dict(style="student", line="#1b1b1b", skin="#f5d0b5", outfit="#4caf50", accent="#1565c0",
                   features=["cap", "backpack", "glasses"])),
]

# Segment lengths and masses, the same for every template (the poses and the stage layouts were tuned on them).
TORSO_LENGTH = 1.5
SHOULDER_DROP = 0.13  # shoulders sit this far below the top of the torso
UPPER_ARM, FORE_ARM = 0.75, 0.7
THIGH, SHIN = 0.9, 0.85
FOOT_HEIGHT, FOOT_LENGTH = 0.16, 0.42
SIDE_Z = 0.12  # right side toward the viewer (-Z), left side away (+Z)
# 65 in all (56 at first: head 5, arms 3 and 2, legs 6, 4 and 1.5), most of it in the torso and the head,
# with light legs: the legs unfolding from the crouch turn the torso against their swing, so the lighter they
# are the less a backward-facing diver doing a forward-turning trick (the Reserve Frontflips and Russians)
# first turns the wrong way (Reserve Russian: 62 degrees with legs of 5.2, 3.4 and 1.3 and arms of 5.9 and
# 4.0, 39 with these); the gainer's kick still lifts the body (3 units above the board). The head's 450
# take-off impulses throw the body as far as before. Heavier (100 in all) the surface's push, sized by the
# momentum, splashes too high, and the jumps fall 30 % shorter.
BASE_MASS = dict(Body=30.3, Head=7.3, Arm_U=4.9, Arm_L=3.0, Leg_U=3.0, Leg_L=2.0, Foot=0.8)
DRAG, ANGULAR_DRAG = 0.05, 0.05
# The torso's angular drag makes its steady spin follow the trick's torque (spin = torque / drag): twice as
# fast tucked as untucked, scaled by the rotation rating, near zero for the tricks without rotation; and it
# damps the pitch the take-off gives. With the 0.05 of the limbs every trick reached the 7 rad/s cap within
# a step, whatever the tuck.
TORSO_ANGULAR_DRAG = 1420.0


def r3(v):
    return [round(x, 4) for x in v]


def capsule(center, radius, height):
    return dict(shape="capsule", center=r3(center), radius=round(radius, 4), height=round(height, 4), direction=1)


def part(name, parent, position, collider, mass, kind, look):
    p = dict(name=name, parent=parent, position=r3(position), collider=collider, mass=round(mass, 3),
             drag=DRAG, angularDrag=TORSO_ANGULAR_DRAG if parent is None else ANGULAR_DRAG)
    if parent is not None:
        limits = LIMITS[kind]
        p["hinge"] = dict(anchor=[0, 0, 0], axis=[0, 0, 1], useLimits=limits is not None,
                          limits=limits if limits is not None else [-180, 180])
    p["look"] = look
    return p


def make(c):
    look = c["look"]

    def m(kind):
        return BASE_MASS[kind]

    def limb_look(width, features=()):
        return dict(draw="limb", color=look["outfit"], line=look["line"], width=round(width * 2, 3),
                    features=list(features))

    hip_y = -TORSO_LENGTH / 2
    body_y = FOOT_HEIGHT + SHIN + THIGH + TORSO_LENGTH / 2
    parts = [
        part("Body", None, [0, body_y, 0], capsule([0, 0, 0], c["torsoRadius"], TORSO_LENGTH), m("Body"), "Body",
             dict(draw="torso", color=look["outfit"], line=look["line"], width=round(c["torsoRadius"] * 2, 3),
                  features=[f for f in look["features"] if f in ("belly", "tie", "suit", "overalls", "jacket",
                            "tank_top", "muscles", "torn_shirt", "swimsuit", "bandages", "belt", "backpack",
                            "reflective_stripes", "stitches")])),
        part("Head", "Body", [0, TORSO_LENGTH / 2, 0], dict(shape="sphere", center=[0, c["headRadius"] + 0.04, 0],
             radius=c["headRadius"]), m("Head"), "Head",
             dict(draw="head", color=look["skin"], line=look["line"], radius=c["headRadius"],
                  features=["eyes"] + [f for f in look["features"] if f in ("hard_hat", "helmet", "santa_hat",
                           "beard", "straw_hat", "cap", "glasses", "long_hair", "hollow_eyes", "glowing_eyes",
                           "double_chin", "bandages")])),
    ]
    shoulder_y = TORSO_LENGTH / 2 - SHOULDER_DROP
    for side, z in (("R", -SIDE_Z), ("L", SIDE_Z)):
        ar, lr = c["armRadius"], c["legRadius"]
        parts += [
            part(f"Arm{side}U", "Body", [0, shoulder_y, z], capsule([0, -UPPER_ARM / 2, 0], ar, UPPER_ARM),
                 m("Arm_U"), "Arm_U", limb_look(ar, ["muscles"] if "muscles" in look["features"] else [])),
            part(f"Arm{side}L", f"Arm{side}U", [0, -UPPER_ARM, 0], capsule([0, -FORE_ARM / 2, 0], ar * 0.9, FORE_ARM),
                 m("Arm_L"), "Arm_L", dict(limb_look(ar * 0.9, ["hand"]), color=look["skin"])),
            part(f"Leg{side}U", "Body", [0, hip_y, z], capsule([0, -THIGH / 2, 0], lr, THIGH), m("Leg_U"), "Leg_U",
                 limb_look(lr)),
            part(f"Leg{side}L", f"Leg{side}U", [0, -THIGH, 0], capsule([0, -SHIN / 2, 0], lr * 0.9, SHIN),
                 m("Leg_L"), "Leg_L", limb_look(lr * 0.9)),
            part(f"Foot{side}", f"Leg{side}L", [0, -SHIN, 0],
                 dict(shape="box", center=[0.12, -FOOT_HEIGHT / 2, 0], size=[FOOT_LENGTH, FOOT_HEIGHT, 0.16]),
                 m("Foot"), "Foot", dict(draw="foot", color=look["line"], line=look["line"], width=FOOT_HEIGHT,
                                         features=[])),
        ]
    # Pose-string order after the torso and the head, so the file reads like a trick row.
    order = ["Body", "Head", "ArmRU", "ArmRL", "ArmLU", "ArmLL", "LegRU", "LegRL", "FootR", "LegLU", "LegLL", "FootL"]
    parts.sort(key=lambda p: order.index(p["name"]))
    t = dict(stickid=c["id"], name=c["name"], mass=c["mass"], acceleration=c["acceleration"],
             difficulty=c["difficulty"], pitch=c["pitch"], partSpring=5000, partDamper=250,
             look=look, parts=parts,
             arrow=dict(start=[1.0, body_y + 3.0, 0], end=[2.5, 0, 0],
                        look=dict(draw="arrow", color="#ffcc00", line="#8a6d00", width=0.18, head=0.6)))
    if "item" in c:
        it = c["item"]
        t["itemHolding"] = dict(name=it["name"], part=it["part"], position=it["position"],
                                collider=dict(shape="box", center=[0, 0, 0], size=it["size"]), mass=it["mass"],
                                look=it["look"])
    return t


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "stickmen")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(out, exist_ok=True)
    for c in CHARACTERS:
        with open(os.path.join(out, f"{c['id']}.json"), "w") as f:
            text = json.dumps(make(c), indent=1)
            # Short lists of numbers or words on one line: positions, sizes, limits, features.
            text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
            f.write(text + "\n")


if __name__ == "__main__":
    main()
