"""Scenery of the ten sites for tools/make_maps.py: skies, the far horizon, the structures and the looks of
boards, props and the shore. Everything here is look only (shapes of app/looks/LookData.h): no colliders, no
tags, nothing a diver can touch.

Where the camera looks: every stage's view starts about 9 units behind its spawn point (X -10 to -20) and
runs far out over the water; its bottom is at Y -55, just under the surface (Y -50). So a site's structure
must reach forward behind the boards (up to a few units short of each board's tip) to be seen, and the rest of
the picture is the sky and the horizon, which carry the site's silhouettes.

Draw order (z): sky -100, sun -98, far horizon -95, near horizon -90, birds and balloons far away -85,
structures -8 to -4, details on them -3.9 to -3, the sea's body -2, the rippling surface -1, boards 0,
the diver 10. Large areas are opaque (the software renderer fills opaque polygons as rows of pixels).
"""

WATER_Y = -50.0


def r(v):
    return round(v, 3)


def pts(points):
    return [[r(x), r(y)] for x, y in points]


def poly(points, color, z, **extra):
    look = {"shape": "polygon", "points": pts(points), "color": color, "z": z}
    look.update(extra)
    return look


def rect(x0, y0, x1, y1, color, z, **extra):
    """A box by its corners, in the object's frame."""
    look = {"shape": "box", "size": [r(abs(x1 - x0)), r(abs(y1 - y0))], "color": color,
            "offset": [r((x0 + x1) / 2), r((y0 + y1) / 2)], "z": z}
    look.update(extra)
    return look


def circ(x, y, radius, color, z, **extra):
    look = {"shape": "circle", "radius": r(radius), "color": color, "offset": [r(x), r(y)], "z": z}
    look.update(extra)
    return look


def line(points, width, color, z, **extra):
    look = {"shape": "line", "points": pts(points), "width": r(width), "color": color, "z": z}
    look.update(extra)
    return look


# ---- skies and horizons ---------------------------------------------------------------------------------

SKY_LEFT, SKY_RIGHT = -90.0, 230.0


def sky3(top, mid, horizon):
    """The sky in three bands, so that even the lowest view (Y -55 to -23) shows it brighten toward the
    horizon; the highest views (up to Y 40) see the whole ramp."""
    # The bands overlap a little, so that no seam of their soft edges shows between them.
    return [rect(SKY_LEFT, -56, SKY_RIGHT, -21.6, mid, -100, gradient=horizon),
            rect(SKY_LEFT, -22, SKY_RIGHT, 36.4, top, -100, gradient=mid),
            rect(SKY_LEFT, 36, SKY_RIGHT, 260, top, -100)]


def sun(x, y, color, halo, radius=3.2):
    return [circ(x, y, radius * 1.6, halo, -98.5), circ(x, y, radius, color, -98)]


def moon(x, y, color, glow, radius=2.2):
    """A full moon with a soft glow and two shaded seas."""
    return [circ(x, y, radius * 1.7, glow, -98.5), circ(x, y, radius, color, -98),
            circ(x - radius * 0.3, y + radius * 0.25, radius * 0.28, "#00000014", -97.9),
            circ(x + radius * 0.35, y - radius * 0.3, radius * 0.2, "#00000014", -97.9)]


def stars(color, seed=3):
    out = []
    x, y = 4.0, -30.0
    for i in range(9):
        x = (x * 7.3 + 13.1 * seed + i * 17.0) % 150 - 10
        y = -36 + (i * 11.7 + seed * 5.3) % 70
        out.append(circ(x, y, 0.18 + 0.08 * (i % 3), color, -98))
    return out


def ridge(points, color, z=-90, base=WATER_Y - 1):
    """A silhouette standing on the horizon: `points` from left to right, closed down to the water."""
    first, last = points[0][0], points[-1][0]
    return poly([(first, base)] + list(points) + [(last, base)], color, z)


def birds(color, spots, z=-85):
    return [line([(x - 0.7 * s, y + 0.35 * s), (x, y), (x + 0.7 * s, y + 0.35 * s)], 0.12 * s + 0.05, color, z)
            for x, y, s in spots]


def far_sail(x, color_hull, color_sail, z=-88, s=1.0):
    return [poly([(x - 2 * s, WATER_Y + 0.2), (x + 2 * s, WATER_Y + 0.2), (x + 1.4 * s, WATER_Y - 0.4),
                  (x - 1.4 * s, WATER_Y - 0.4)], color_hull, z),
            poly([(x - 0.1 * s, WATER_Y + 0.4), (x - 0.1 * s, WATER_Y + 4 * s), (x - 1.8 * s, WATER_Y + 0.6)],
                 color_sail, z),
            poly([(x + 0.1 * s, WATER_Y + 0.4), (x + 0.1 * s, WATER_Y + 3.2 * s), (x + 1.4 * s, WATER_Y + 0.6)],
                 color_sail, z)]


def picture(sky, *layers):
    out = list(sky)
    for layer in layers:
        out += layer
    return out


# ---- shared structure shapes ------------------------------------------------------------------------------

def face_points(site, inset, wobble=None, step=False):
    """The front face of a structure behind the boards: `inset` short of each board's tip, from the shore up
    to above the highest board; stepped (a platform tower) or sloped through those points (a tower, a trunk,
    a cliff). `wobble` k -> extra X for rough faces."""
    out = []
    n = len(site.heights)
    for k in range(n):
        x = site.edges[k] - inset + (wobble(k) if wobble else 0.0)
        top = site.board_top(k)
        low = WATER_Y if k == 0 else site.board_top(k - 1)
        if step:
            out += [(x, low), (x, top)]
        else:
            if k == 0:
                out.append((x, WATER_Y))
            out.append((x, top - 0.6))
    return out


def board_planks(length, base, edge, light, z=0.0):
    """A wooden board: planks along it, a darker edge, a light top."""
    return [{"shape": "box", "size": [r(length), 1.0], "color": base, "gradient": edge, "outline": edge,
             "outlineWidth": 0.08, "z": z},
            rect(-length / 2, 0.28, length / 2, 0.42, light, z + 0.01),
            line([(-length / 2 + 2.2, -0.4), (-length / 2 + 2.2, 0.25)], 0.08, edge, z + 0.02),
            line([(length / 2 - 2.6, -0.4), (length / 2 - 2.6, 0.25)], 0.08, edge, z + 0.02)]


def board_tip(length, base, edge, stripe, z=0.0, corner=0.15):
    """A diving board: a pale board with a coloured stripe and a rounded tip."""
    return [{"shape": "box", "size": [r(length), 1.0], "color": base, "gradient": edge, "corner": corner,
             "outline": stripe, "outlineWidth": 0.1, "z": z},
            rect(-length / 2, -0.2, length / 2 - 0.15, 0.05, stripe, z + 0.01)]


def board_stone(length, base, joint, light, z=0.0):
    out = [{"shape": "box", "size": [r(length), 1.0], "color": base, "gradient": joint, "outline": joint,
            "outlineWidth": 0.1, "z": z}, rect(-length / 2, 0.3, length / 2, 0.45, light, z + 0.01)]
    x = length / 2 - 1.6
    while x > -length / 2 + 0.5:
        out.append(line([(x, -0.45), (x, 0.3)], 0.08, joint, z + 0.02))
        x -= 2.4
    return out


def board_steel(length, base, dark, z=0.0):
    """A steel gangway: a girder with a yellow-and-black tip."""
    out = [{"shape": "box", "size": [r(length), 1.0], "color": base, "gradient": dark, "outline": dark,
            "outlineWidth": 0.1, "z": z},
           rect(-length / 2, 0.25, length / 2, 0.45, "#c9d3dc", z + 0.01),
           rect(length / 2 - 1.2, -0.5, length / 2, 0.25, "#f2c230", z + 0.02)]
    out.append(poly([(length / 2 - 0.9, -0.5), (length / 2 - 0.5, -0.5), (length / 2 - 0.9, 0.25),
                     (length / 2 - 1.2, 0.25), (length / 2 - 1.2, -0.1)], "#222222", z + 0.03))
    return out



# ---- keeping shapes to what a camera can see -----------------------------------------------------------------
# The drawing layer fringes every edge of a fill for anti-aliasing, also the parts off the screen, in pieces of a
# few dozen pixels: a sky 300 units wide costs far more than the screen it covers. So the scenery is cut to the
# views of the site's stages (with a margin), left and right, and solid fills at the top too. Gradients keep
# their height: their colours run from their own top to their own bottom.

# The lowest a following camera looks: it stops descending at Y -40 with a view size of at most 36
# (tools/make_maps.py MAX_VIEW_SIZE), and a 9:16 window shows 16/9 / (9/16) times the size below the centre.
LOWEST_VIEW = -40.0 - 36.0 * (16.0 / 9.0) / (9.0 / 16.0) - 5.0


def mix_color(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in range(1, len(a), 2)]
    cb = [int(b[i:i + 2], 16) for i in range(1, len(b), 2)]
    if len(ca) != len(cb):
        ca, cb = ca[:3] + [255] * (len(ca) == 3), cb[:3] + [255] * (len(cb) == 3)
    mixed = [round(x + (y - x) * min(max(t, 0.0), 1.0)) for x, y in zip(ca, cb)]
    return "#" + "".join(f"{v:02x}" for v in mixed)


def _clip_x(points, x0, x1):
    def clip(points, inside, cross):
        out = []
        for i, p in enumerate(points):
            q = points[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    points = clip(points, lambda p: p[0] >= x0, at_x(x0))
    return clip(points, lambda p: p[0] <= x1, at_x(x1)) if points else points


def clip_shape(shape, origin, bounds):
    """The shape cut to bounds (x0, x1, y1) in the map's frame (and boxes to LOWEST_VIEW below), or None when
    nothing of it is left.
    `origin`: the position of the shape's object (no rotation)."""
    x0, x1, y1 = bounds[0] - origin[0], bounds[1] - origin[0], bounds[2] - origin[1]
    y0 = LOWEST_VIEW - origin[1]
    kind = shape.get("shape")
    if "rotation" in shape:
        return shape
    if kind == "box":
        (cx, cy), (w, h) = shape.get("offset", [0, 0]), shape["size"][:2]
        left, right, bottom, top = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
        left, right = max(left, x0), min(right, x1)
        out = dict(shape)
        if "gradient" not in shape:
            top = min(top, y1)
        elif bottom < y0:
            # The colour the gradient has at the new bottom, so what stays looks the same.
            out["gradient"] = mix_color(shape.get("color", "#ffffff"), shape["gradient"], (top - y0) / (top - bottom))
        bottom = max(bottom, y0)
        if right <= left or top <= bottom:
            return None
        if (left, right, top, bottom) == (cx - w / 2, cx + w / 2, cy + h / 2, cy - h / 2):
            return shape
        out.update(size=[r(right - left), r(top - bottom)] + shape["size"][2:],
                   offset=[r((left + right) / 2), r((bottom + top) / 2)])
        return out
    if kind == "polygon":
        ox, oy = shape.get("offset", [0, 0])
        points = _clip_x([(x + ox, y + oy) for x, y in shape["points"]], x0, x1)
        if len(points) < 3:
            return None
        return dict(shape, points=[[r(x - ox), r(y - oy)] for x, y in points])
    if kind == "circle":
        cx = shape.get("offset", [0, 0])[0]
        return None if cx + shape["radius"] < x0 or cx - shape["radius"] > x1 else shape
    return shape


# Each large fill is drawn as pixel rows and ends the batch of triangles before it; a batch costs far more than
# its triangles, so thin plain boxes (stripes, bands, planks' edges) are drawn as strokes, which join the batch.
THIN = 1.6


def as_stroke(shape):
    if shape.get("shape") != "box" or any(k in shape for k in ("gradient", "outline", "corner", "rotation")):
        return shape
    (cx, cy), (w, h) = shape.get("offset", [0, 0]), shape["size"][:2]
    if min(w, h) > THIN:
        return shape
    if w >= h:
        points = [[r(cx - w / 2), r(cy)], [r(cx + w / 2), r(cy)]]
    else:
        points = [[r(cx), r(cy - h / 2)], [r(cx), r(cy + h / 2)]]
    out = {"shape": "line", "points": points, "width": r(min(w, h)), "color": shape.get("color", "#ffffff")}
    if "z" in shape:
        out["z"] = shape["z"]
    return out


def clip_look(look, origin, bounds):
    shapes = look if isinstance(look, list) else [look]
    out = [as_stroke(s) for s in (clip_shape(s, origin, bounds) for s in shapes) if s is not None]
    if isinstance(look, list):
        return out
    return out[0] if out else look
