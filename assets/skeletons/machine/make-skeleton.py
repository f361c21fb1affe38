#!/usr/bin/env python3
"""Writes skeleton.json for the capsule machine: bones, slots, the default skin and every
animation, from the parts in parts/ and the recipes below.

    python3 assets/skeletons/machine/make-skeleton.py

The build only copies skeleton.json; run this after changing a recipe or a part's place, and
commit both. It is written by hand-tunable recipes rather than kept as keys because twelve
capsules move in every animation and the five gift drops must stay one template.

Machine space: x right, y up, in pixels, origin at the middle of the base. Every part but the
capsules is drawn in one shared frame, X = x + 400 and Y = 1100 - y, and its viewBox cuts its
own rectangle out of that frame, so a part's place follows from its viewBox. The capsules are
drawn centred on their own bones.
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = os.path.join(HERE, "parts")
OUT = os.path.join(HERE, "skeleton.json")


def part_centres():
    centres = {}
    for name in sorted(os.listdir(PARTS)):
        if not name.endswith(".svg"):
            continue
        text = open(os.path.join(PARTS, name)).read()
        x0, y0, w, h = (float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split())
        centres[name[:-4]] = (x0 + w / 2 - 400, 1100 - (y0 + h / 2))
    return centres


CENTRES = part_centres()
CENTRED = ("mini-", "gift-")        # drawn about their own bone, not in the shared frame


def r2(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def r3(t):
    t = round(t, 4)
    return int(t) if t == int(t) else t


# --- bones (setup pose: no bone is turned, so every key below reads as a plain angle) ---------
world = {}
bones = []


def bone(name, parent, x, y, length=None):
    """A bone whose origin sits at machine-space (x, y) in the setup pose."""
    px, py = world[parent] if parent else (0, 0)
    world[name] = (x, y)
    entry = {"name": name}
    if parent:
        entry["parent"] = parent
    if (x - px, y - py) != (0, 0):
        entry["position"] = [r2(x - px), r2(y - py)]
    if length:
        entry["length"] = length
    bones.append(entry)


def local(name):
    """A bone's setup position in its parent's space, as position keys need it."""
    parent = next(b for b in bones if b["name"] == name).get("parent")
    px, py = world[parent] if parent else (0, 0)
    return [r2(world[name][0] - px), r2(world[name][1] - py)]


SHOULDER, ELBOW, PAW = (12, 884), (8, 798), (4, 722)
CHUTE = (-170, 120)                 # where the gift comes to rest, in the chute's mouth

bone("root", None, 0, 0)
bone("body", "root", 0, 0, 552)
bone("flap", "body", -170, 192, 34)         # hinge along the chute's top edge
bone("gift", "body", *CHUTE)
bone("dome", "body", 0, 585, 345)           # foot of the glass dome: it sways and breathes
bone("cat", "dome", 0, 880)
bone("head", "cat", 0, 870, 120)            # chin: the head tilts about it
bone("ear-left", "head", -50, 962, 50)
bone("ear-right", "head", 50, 962, 50)
bone("tail", "cat", 96, 884, 120)
bone("arm-upper", "cat", *SHOULDER, 86)
bone("arm-lower", "arm-upper", *ELBOW, 76)

# The pile in the dome: the front row on the floor, the back row on top of it. The tilt of
# each capsule belongs to its attachment.
PILE = [
    # name, x, y, tilt, colour
    ("cap-1", -212, 622, 18, "blue"),
    ("cap-2", -143, 619, -12, "orange"),
    ("cap-3", -72, 623, 30, "purple"),
    ("cap-4", 0, 620, -6, "green"),
    ("cap-5", 72, 622, 22, "red"),
    ("cap-6", 143, 619, -25, "blue"),
    ("cap-7", 212, 623, 10, "orange"),
    ("cap-8", -178, 668, -20, "red"),
    ("cap-9", -92, 672, 14, "green"),
    ("cap-10", -8, 676, -32, "orange"),
    ("cap-11", 84, 671, 8, "purple"),
    ("cap-12", 172, 667, 26, "blue"),
]
FRONT = PILE[:7]
BACK = PILE[7:]
for name, x, y, tilt, colour in PILE:
    bone(name, "dome", x, y, 36)

# --- slots, back to front, and the default skin -------------------------------------------------
slots = []
skin = {}


def slot(name, bone_name, attachment, attachments=None, rotation=None):
    """A slot showing `attachment` in the setup pose; `attachments` lists all it may show.
    Attachments are named after their parts, so none needs an `image`."""
    entry = {"name": name, "bone": bone_name}
    if attachment:
        entry["attachment"] = attachment
    slots.append(entry)
    bx, by = world[bone_name]
    regions = {}
    for part in attachments or [attachment]:
        cx, cy = (bx, by) if part.startswith(CENTRED) else CENTRES[part]
        region = {}
        if (r2(cx - bx), r2(cy - by)) != (0, 0):
            region["offset"] = [r2(cx - bx), r2(cy - by)]
        if rotation:
            region["rotation"] = rotation
        regions[part] = region
    skin[name] = regions


GIFTS = ["blue", "green", "orange", "purple", "red"]
slot("shadow", "root", "shadow")
slot("tail", "tail", "tail")
slot("dome-back", "dome", "dome-back")
for name, x, y, tilt, colour in BACK:
    slot(name, name, f"mini-{colour}", rotation=tilt)
slot("arm-upper", "arm-upper", "arm-upper")
slot("paw", "arm-lower", "paw")
for name, x, y, tilt, colour in FRONT:
    slot(name, name, f"mini-{colour}", rotation=tilt)
slot("dome-glass", "dome", "dome-glass")
# The gift falls behind the cabinet, which has a window cut where the chute opens: so it shows
# in the dome, vanishes into the body and comes back into sight in the chute's mouth.
slot("chute-back", "body", "chute-back")
slot("gift", "gift", None, [f"gift-{c}" for c in GIFTS])
slot("cabinet", "body", "cabinet")
slot("lever-mount", "body", "lever-mount")
slot("flap", "flap", "flap")
slot("lid", "dome", "lid")
slot("paw-rest", "cat", "paw-rest")
slot("ear-left", "ear-left", "ear-left")
slot("ear-right", "ear-right", "ear-right")
slot("head", "head", "head")
slot("eyes", "head", "eyes-open", ["eyes-open", "eyes-closed"])

# --- smooth keys ---------------------------------------------------------------------------------
# A segment between two keys is the cubic Hermite through their values and slopes, written as
# the timing curve [1/3, y1, 2/3, y2]: with those x the Bezier's x is the time itself, so the
# curve is the Hermite exactly and neighbouring segments meet without a kink.


def hermite_curve(dt, dv, m0, m1):
    if abs(dv) < 1e-6:
        return None
    y1 = m0 * dt / (3 * dv)
    y2 = 1 - m1 * dt / (3 * dv)
    if abs(y1) > 6 or abs(y2 - 1) > 6:
        return None
    if abs(y1 - 1 / 3) < 1e-4 and abs(y2 - 2 / 3) < 1e-4:
        return None                 # a straight line: "linear" says it shorter
    return [0.3333, round(y1, 4), 0.6667, round(y2, 4)]


def monotone_slopes(ts, vs):
    """Fritsch-Carlson slopes: smooth, never overshooting a key, flat at holds and ends."""
    n = len(ts)
    d = [(vs[i + 1] - vs[i]) / (ts[i + 1] - ts[i]) for i in range(n - 1)]
    m = [0.0] * n
    for i in range(1, n - 1):
        m[i] = 0.0 if d[i - 1] * d[i] <= 0 else (d[i - 1] + d[i]) / 2
    for i in range(n - 1):
        if d[i] == 0:
            m[i] = m[i + 1] = 0.0
            continue
        a, b = m[i] / d[i], m[i + 1] / d[i]
        if a * a + b * b > 9:
            t = 3 / math.sqrt(a * a + b * b)
            m[i], m[i + 1] = t * a * d[i], t * b * d[i]
    return m


def keys(points):
    """Scalar keys easing through (time, value) points."""
    ts = [t for t, v in points]
    vs = [v for t, v in points]
    m = monotone_slopes(ts, vs)
    out = []
    for i, (t, v) in enumerate(points):
        key = {"time": r3(t), "value": r2(v)}
        if i + 1 < len(points):
            curve = hermite_curve(ts[i + 1] - t, vs[i + 1] - v, m[i], m[i + 1])
            if curve:
                key["curve"] = curve
        out.append(key)
    return out


def vkeys(points):
    """Vector keys: one curve per segment, from the component that moves most (the others move
    in step with it in every recipe below)."""
    ts = [t for t, v in points]
    comps = list(zip(*[v for t, v in points]))
    ms = [monotone_slopes(ts, list(c)) for c in comps]
    out = []
    for i, (t, v) in enumerate(points):
        key = {"time": r3(t), "value": [r2(c) for c in v]}
        if i + 1 < len(points):
            j = max(range(len(comps)), key=lambda j: abs(comps[j][i + 1] - comps[j][i]))
            curve = hermite_curve(ts[i + 1] - t, comps[j][i + 1] - comps[j][i], ms[j][i], ms[j][i + 1])
            if curve:
                key["curve"] = curve
        out.append(key)
    return out


def sampled(f, t0, t1, step):
    """Keys following a smooth function of time, with its own slopes."""
    n = max(1, round((t1 - t0) / step))
    ts = [t0 + (t1 - t0) * i / n for i in range(n + 1)]
    vs = [f(t) for t in ts]
    h = 1e-4
    ms = [(f(t + h) - f(t - h)) / (2 * h) for t in ts]
    out = []
    for i in range(len(ts)):
        key = {"time": r3(ts[i]), "value": r2(vs[i])}
        if i + 1 < len(ts):
            curve = hermite_curve(ts[i + 1] - ts[i], vs[i + 1] - vs[i], ms[i], ms[i + 1])
            if curve:
                key["curve"] = curve
        out.append(key)
    return out


def along_y(name, scalar_keys):
    """Position keys moving a bone up and down from its setup place."""
    x = local(name)[0]
    return [dict(k, value=[x, k["value"]]) for k in scalar_keys]


def along_x(name, scalar_keys):
    y = local(name)[1]
    return [dict(k, value=[k["value"], y]) for k in scalar_keys]


def smoothstep(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)


def wave(t, period):
    return math.sin(2 * math.pi * t / period)


animations = {}

# --- idle-standby: 2 s of gentle life. It starts and ends in the setup pose, so it loops
# seamlessly and follows any of the one-shot animations without a jump. --------------------------
T = 2.0
standby = {"bones": {}, "slots": {}}
standby["bones"]["body"] = {"scale": vkeys([(0, [1, 1]), (1.0, [1.005, 0.995]), (2.0, [1, 1])])}
standby["bones"]["dome"] = {"scale": vkeys([(0, [1, 1]), (1.0, [1.012, 0.99]), (2.0, [1, 1])])}
BOBS = [2, 1, 2, 3, 1, 2, 1, 2, 3, 2, 1, 2]          # bobs per loop, capsule by capsule
for i, (name, x, y, tilt, colour) in enumerate(PILE):
    k = BOBS[i]
    lift = (3.0 if (name, x, y, tilt, colour) in FRONT else 4.5) * (1 if i % 3 else -1) / math.sqrt(k)
    y0 = local(name)[1]
    rock = 3 * (1 if i % 2 else -1)
    standby["bones"][name] = {
        "position": along_y(name, sampled(lambda t, k=k, lift=lift: y0 + lift * wave(t, T / k), 0, T, 0.125 / k)),
        "rotation": sampled(lambda t, rock=rock: rock * wave(t, T), 0, T, 0.25),
    }
standby["bones"]["arm-upper"] = {"rotation": sampled(lambda t: 5 * wave(t, T), 0, T, 0.25)}
# the forearm trails the sway a little: a soft follow-through at the elbow
standby["bones"]["arm-lower"] = {"rotation": sampled(lambda t: 4 * wave(t, T) * abs(wave(t, T)), 0, T, 0.125)}
standby["bones"]["head"] = {"rotation": sampled(lambda t: -2.5 * wave(t, T), 0, T, 0.25)}
standby["bones"]["tail"] = {"rotation": sampled(lambda t: 9 * wave(t, T), 0, T, 0.25)}
standby["bones"]["ear-left"] = {"rotation": keys([(0, 0), (1.2, 0), (1.3, 10), (1.45, 0), (2.0, 0)])}
standby["slots"]["eyes"] = {"attachment": [
    {"time": 0, "name": "eyes-open"}, {"time": 1.62, "name": "eyes-closed"},
    {"time": 1.74, "name": "eyes-open"}, {"time": 2.0, "name": "eyes-open"}]}
animations["idle-standby"] = standby

# --- idle-move-hand: 1 s, the paw comes up against the glass and waves hello twice ----------------
hand = {"bones": {}, "slots": {}}
hand["bones"]["arm-upper"] = {"rotation": keys([(0, 0), (0.22, 24), (0.42, 20), (0.62, 24), (0.8, 18), (1.0, 0)])}
hand["bones"]["arm-lower"] = {
    "rotation": keys([(0, 0), (0.22, 78), (0.34, 36), (0.48, 80), (0.62, 36), (0.78, 60), (1.0, 0)]),
    # the paw comes close to the glass while it waves
    "scale": vkeys([(0, [1, 1]), (0.22, [1.1, 1.1]), (0.78, [1.1, 1.1]), (1.0, [1, 1])]),
}
hand["bones"]["head"] = {"rotation": keys([(0, 0), (0.25, -7), (0.75, -5), (1.0, 0)])}
hand["bones"]["ear-right"] = {"rotation": keys([(0, 0), (0.3, -12), (0.45, 0), (0.6, -12), (0.75, 0), (1.0, 0)])}
hand["bones"]["tail"] = {"rotation": keys([(0, 0), (0.3, 12), (0.6, -6), (1.0, 0)])}
hand["slots"]["eyes"] = {"attachment": [
    {"time": 0, "name": "eyes-open"}, {"time": 0.3, "name": "eyes-closed"}, {"time": 0.7, "name": "eyes-open"}]}
animations["idle-move-hand"] = hand

# --- idle-move-gashapons-loop: 1.5 s, the paw stirs the pile round twice, the capsules tumble,
# the machine shakes; everything eases in from and back to the setup pose. -----------------------
T = 1.5
ROUND = 0.75                        # seconds per stir


def stir_ramp(t):
    return smoothstep(t / 0.25) * smoothstep((T - t) / 0.3)


def shake_ramp(t):
    return smoothstep(t / 0.15) * smoothstep((T - t) / 0.3)


def tumble_ramp(t):
    return smoothstep(t / 0.2) * smoothstep((T - t) / 0.35)


stir = {"bones": {}, "slots": {}}
# The forearm trails the upper arm's swing, so the paw draws loops and the arm bends like a
# scoop to each side instead of kinking at the elbow; at each side the arm slides a little
# further out of the lid to dip into the pile.
stir["bones"]["arm-upper"] = {
    "rotation": sampled(lambda t: stir_ramp(t) * 30 * wave(t, ROUND), 0, T, 1 / 16),
    "position": along_y("arm-upper", sampled(
        lambda t: local("arm-upper")[1] - stir_ramp(t) * 16 * (1 - math.cos(4 * math.pi * t / ROUND)) / 2, 0, T, 1 / 16)),
}
stir["bones"]["arm-lower"] = {"rotation": sampled(
    lambda t: stir_ramp(t) * 24 * math.sin(2 * math.pi * t / ROUND - 0.8), 0, T, 1 / 16)}
PHASES = [0, 0.25, 0.5, 0.75, 0.125, 0.375, 0.625, 0.875, 0.0625, 0.3125, 0.5625, 0.8125]
for i, (name, x, y, tilt, colour) in enumerate(PILE):
    # capsules near the paw's path, and the loose back row, are thrown about most
    near = max(0.2, 1 - abs(x) / 260) * (1.0 if (name, x, y, tilt, colour) in BACK else 0.6)
    phase = PHASES[i]
    spin = (1 if i % 2 else -1) * (18 + 30 * near)
    hop = 4 + 10 * near
    y0 = local(name)[1]
    stir["bones"][name] = {
        "rotation": sampled(lambda t, phase=phase, spin=spin:
                            spin * tumble_ramp(t) * math.sin(2 * math.pi * (t / ROUND + phase)), 0, T, 1 / 16),
        "position": along_y(name, sampled(lambda t, phase=phase, hop=hop:
                                          y0 + tumble_ramp(t) * hop * abs(math.sin(2 * math.pi * (t / 0.5 + phase))), 0, T, 1 / 24)),
    }
stir["bones"]["dome"] = {"rotation": sampled(lambda t: 1.2 * shake_ramp(t) * wave(t, 0.25), 0, T, 1 / 16)}
stir["bones"]["body"] = {"position": along_x("body", sampled(
    lambda t: 2.0 * shake_ramp(t) * math.sin(2 * math.pi * t / 0.25 + 1.0), 0, T, 1 / 16))}
stir["bones"]["head"] = {"rotation": sampled(lambda t: 6 * stir_ramp(t) * wave(t, ROUND), 0, T, 1 / 16)}
stir["bones"]["tail"] = {"rotation": keys([(0, 0), (0.4, 15), (0.8, -10), (1.15, 12), (1.5, 0)])}
animations["idle-move-gashapons-loop"] = stir


# --- idle-drop-gift-COLOUR: 1 s. The gift pops up at the foot of the dome, the paw pushes it
# down, it drops through the body, swings the flap open and bounces to rest in the chute's
# mouth; at the last key it is hidden, because the scene's own capsule takes its place there. ----
def drop(colour):
    a = {"bones": {}, "slots": {}}
    cx, cy = CHUTE
    a["bones"]["gift"] = {
        # keyed in the body's space
        "position": [
            {"time": 0, "value": [0, 640], "curve": [0.33, 0, 0.67, 1]},
            {"time": 0.14, "value": [0, 640], "curve": [0.55, 0, 1, 0.6]},
            {"time": 0.32, "value": [-20, 470]},                      # out of sight from here
            {"time": 0.46, "value": [cx, 290], "curve": [0.5, 0, 1, 1]},
            {"time": 0.58, "value": [cx, cy - 2], "curve": [0.2, 0.7, 0.4, 1]},
            {"time": 0.68, "value": [cx + 5, cy + 26], "curve": [0.6, 0, 0.8, 0.4]},
            {"time": 0.78, "value": [cx + 1, cy - 1], "curve": [0.2, 0.7, 0.4, 1]},
            {"time": 0.84, "value": [cx, cy + 6], "curve": [0.5, 0, 0.8, 0.5]},
            {"time": 0.9, "value": [cx, cy]},
        ],
        "scale": vkeys([(0, [0.2, 0.2]), (0.08, [1.12, 1.12]), (0.14, [1, 1]), (0.3, [0.96, 1.06]),
                        (0.52, [0.94, 1.08]), (0.58, [1.16, 0.86]), (0.66, [1.08, 1.08]), (0.78, [1.1, 0.92]),
                        (0.86, [1, 1]), (1.0, [1, 1])]),
        "rotation": keys([(0, -30), (0.14, 0), (0.46, 20), (0.58, -8), (0.7, 14), (0.84, -4), (0.95, 0)]),
    }
    # the flap flips up and out as the capsule comes through, then swings shut
    a["bones"]["flap"] = {"scale": vkeys([(0, [1, 1]), (0.5, [1, 1]), (0.58, [1.04, -0.5]), (0.72, [1, 1.15]),
                                          (0.82, [1, 0.9]), (0.92, [1, 1.04]), (1.0, [1, 1])])}
    # the arm slides further out of the lid to push (its top stays hidden behind the head)
    sx, sy = local("arm-upper")
    a["bones"]["arm-upper"] = {
        "rotation": keys([(0, 0), (0.12, -4), (0.4, 0), (1.0, 0)]),
        "position": vkeys([(0, [sx, sy]), (0.12, [sx, sy - 26]), (0.3, [sx, sy - 8]), (0.45, [sx, sy]), (1.0, [sx, sy])]),
    }
    a["bones"]["arm-lower"] = {"rotation": keys([(0, 0), (0.12, 6), (0.4, 0), (1.0, 0)])}
    a["bones"]["dome"] = {"scale": vkeys([(0, [1, 1]), (0.16, [1.02, 0.98]), (0.3, [0.995, 1.008]), (0.42, [1, 1]), (1.0, [1, 1])])}
    a["bones"]["body"] = {"scale": vkeys([(0, [1, 1]), (0.56, [1, 1]), (0.62, [1.012, 0.988]), (0.74, [0.997, 1.004]),
                                          (0.86, [1, 1]), (1.0, [1, 1])])}
    a["bones"]["head"] = {"rotation": keys([(0, 0), (0.2, 6), (0.55, -4), (0.85, 0), (1.0, 0)])}
    a["bones"]["tail"] = {"rotation": keys([(0, 0), (0.6, 14), (0.8, -6), (1.0, 0)])}
    for name, x, y, tilt, c in PILE:
        if abs(x) < 100:            # the capsules beside the exit jostle as the gift leaves
            y0 = local(name)[1]
            a["bones"][name] = {"position": along_y(name, keys([(0, y0), (0.1, y0 - 6), (0.2, y0 + 8), (0.34, y0), (1.0, y0)]))}
    a["slots"]["gift"] = {"attachment": [{"time": 0, "name": f"gift-{colour}"}, {"time": 1.0, "name": None}]}
    a["slots"]["eyes"] = {"attachment": [
        {"time": 0, "name": "eyes-open"}, {"time": 0.6, "name": "eyes-closed"}, {"time": 0.72, "name": "eyes-open"}]}
    return a


for colour in GIFTS:
    animations[f"idle-drop-gift-{colour}"] = drop(colour)

# --- the file ------------------------------------------------------------------------------------
HEADER = """// The capsule machine: a cherry cabinet with a glass dome of capsules, and a ginger cat lying
// on top, reaching in with its paw. Made by make-skeleton.py (beside this file): change that
// and run it rather than editing here.
// Machine space, in px from the middle of the base, y up: chute exit (-170, 120), lever mount
// (200, 150), holes at (-190, 390), (0, 390) and (190, 390), paw at rest (4, 722).
"""


def dump(value, indent=0):
    """JSON with every key, bone and slot on a line of its own."""
    pad = "  " * indent

    def flat(v):
        return not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))

    if isinstance(value, dict):
        if all(flat(v) for v in value.values()):
            return json.dumps(value, separators=(", ", ": "))
        items = [f"{pad}  {json.dumps(k)}: {dump(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value, separators=(", ", ": "))
        if all(isinstance(v, dict) and all(not isinstance(x, dict) for x in v.values()) for v in value):
            items = [f"{pad}  {json.dumps(v, separators=(', ', ': '))}" for v in value]
        else:
            items = [f"{pad}  {dump(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + f"\n{pad}]"
    return json.dumps(value)


document = {"atlas": "atlas", "pixelsPerUnit": 100, "bones": bones, "slots": slots,
            "skins": {"default": skin}, "animations": animations}
with open(OUT, "w") as out:
    out.write(HEADER + dump(document) + "\n")
