#!/usr/bin/env python3
"""Writes the first version of the map layouts (the editor's JSON map format) and the map themes.
Afterwards the JSON files are the source of truth and are edited in the map editor; running this
again overwrites those edits. Conventions: docs/maps.md."""
import json, os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PX = 32                                  # pixels per tile = per world unit

class Map:
    def __init__(self, width, height, properties=None):
        self.w, self.h = width, height
        self.layers = {}
        self.next_id = 1
        self.properties = properties or {}

    def _add(self, layer, obj):
        obj["id"] = self.next_id
        self.next_id += 1
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        self.layers.setdefault(layer, []).append(obj)
        return obj

    def rect(self, layer, type_, name, left, bottom, width, height, **props):
        """A box given in world units (y up)."""
        return self._add(layer, {"name": name, "type": type_, "x": left * PX, "y": (self.h - bottom - height) * PX,
                                 "width": width * PX, "height": height * PX, "properties": _props(props)})

    def point(self, layer, type_, name, x, y, **props):
        return self._add(layer, {"name": name, "type": type_, "point": True, "x": x * PX, "y": (self.h - y) * PX,
                                 "width": 0, "height": 0, "properties": _props(props)})

    def camera(self):
        self._add("Camera", {"name": "CameraBounds", "type": "CameraBounds", "x": 0, "y": 0, "width": 0, "height": 0,
                             "polygon": [{"x": 0, "y": 0}, {"x": self.w * PX, "y": 0},
                                         {"x": self.w * PX, "y": self.h * PX}, {"x": 0, "y": self.h * PX}],
                             "properties": []})

    def frame(self, floor_spawn):
        """Floor, outer walls, camera limit and the open-area markers every map has."""
        self.rect("Platforms", "Floor", "BottomBlock", 0, 0, self.w, 1, spawn=floor_spawn)
        self.rect("Walls", "Wall", "LeftWall", -1, 0, 1, self.h)
        self.rect("Walls", "Wall", "RightWall", self.w, 0, 1, self.h)
        self.camera()
        self.point("Markers", "Marker", "min", 1.5, 2)
        self.point("Markers", "Marker", "max", self.w - 1.5, self.h - 3)

    def platform(self, left, top, width, spawn=False, type_="Platform", walls=True):
        p = self.rect("Platforms", type_, "", left, top - 0.5, width, 0.5, spawn=spawn)
        if walls:
            # Turning walls just past both ends keep walkers on their platform.
            self.rect("Walls", "EnemyWall", "", left - 0.2, top, 0.2, 2)
            self.rect("Walls", "EnemyWall", "", left + width, top, 0.2, 2)
        return p

    def stairs(self, left, bottom_top, steps, rise, run, width=2.0):
        for i in range(steps):
            self.platform(left + i * run, bottom_top + (i + 1) * rise, width, type_="Stair", walls=False)

    def save(self, relpath):
        layers = []
        for i, name in enumerate(["Platforms", "Walls", "Portals", "Spawns", "Markers", "Camera"]):
            if name in self.layers:
                layers.append({"id": i + 1, "name": name, "type": "objectgroup", "draworder": "topdown",
                               "objects": self.layers[name], "opacity": 1, "visible": True, "x": 0, "y": 0})
        doc = {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
               "renderorder": "right-down", "infinite": False, "width": self.w, "height": self.h,
               "tilewidth": PX, "tileheight": PX, "nextlayerid": len(layers) + 1, "nextobjectid": self.next_id,
               "layers": layers, "tilesets": [], "properties": _props(self.properties)}
        path = os.path.join(OUT, relpath)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")

def _props(props):
    out = []
    for k, v in props.items():
        kind = "bool" if isinstance(v, bool) else "int" if isinstance(v, int) else "float" if isinstance(v, float) else "string"
        out.append({"name": k, "type": kind, "value": v})
    return out

def portals(m):
    m.rect("Portals", "Portal", "PrevPortal", 1.5, 1, 2, 3, isNextPortal=False)
    m.rect("Portals", "Portal", "NextPortal", m.w - 3.5, 1, 2, 3, isNextPortal=True)

# Stage presets: platform tiers 3.5 units apart (a single jump reaches the next tier), stairs from
# the floor to the first tier, spawn platforms at least 8 units wide.
PRESETS = {
    0: [(6, 4.5, 12, True), (28, 4.5, 12, True), (16, 8.0, 14, True)],
    1: [(5, 4.5, 10, True), (20, 4.5, 8, False), (33, 4.5, 10, True), (10, 8.0, 12, True), (28, 8.0, 12, True), (18, 11.5, 12, True)],
    2: [(4, 4.5, 16, True), (28, 4.5, 16, True), (14, 8.0, 20, True), (6, 11.5, 10, True), (32, 11.5, 10, True)],
    3: [(8, 4.5, 9, True), (22, 4.5, 9, True), (36, 4.5, 8, False), (4, 8.0, 12, True), (30, 8.0, 12, True), (16, 11.5, 16, True)],
    4: [(3, 4.5, 12, True), (19, 4.5, 10, True), (33, 4.5, 12, True), (9, 8.0, 10, True), (27, 8.0, 10, True), (12, 11.5, 24, True)],
    5: [(9, 4.5, 30, True), (10, 8.0, 10, True), (28, 8.0, 10, True), (17, 11.5, 14, True)],
    6: [(4, 4.5, 10, True), (34, 4.5, 10, True), (16, 6.5, 16, True), (6, 10.0, 12, True), (30, 10.0, 12, True), (18, 13.5, 12, True)],
    7: [(5, 4.5, 14, True), (29, 4.5, 14, True), (12, 8.0, 24, True), (3, 11.5, 12, True), (33, 11.5, 12, True), (19, 15.0, 10, True)],
}
for preset, platforms in PRESETS.items():
    m = Map(48, 20 if preset != 7 else 22)
    m.frame(floor_spawn=True)
    m.rect("Walls", "EnemyWall", "", 4.0, 1, 0.2, 2)       # walkers on the floor turn before the portals
    m.rect("Walls", "EnemyWall", "", m.w - 4.2, 1, 0.2, 2)
    for left, top, width, spawn in platforms:
        m.platform(left, top, width, spawn=spawn)
    left, top, width, _ = platforms[0]
    # Two steps up from the floor to the right end of the first tier, clear of the portals.
    m.stairs(left + width + 2.2, 1, 2, 1.2, -2.0)
    portals(m)
    if preset == 0:
        # The boss raid is entered from the first map.
        m.rect("Portals", "BossContentsPortal", "BossPortal", 22, 1, 3, 3)
    m.save("StageMap/%d.json" % preset)

# Bonus defense: goblins run in from both edges toward the gate in the middle.
m = Map(40, 16, {"playTime": 60.0, "mapthema": 0})
m.frame(floor_spawn=False)
m.platform(4, 4.5, 10, walls=False)
m.platform(26, 4.5, 10, walls=False)
m.stairs(14.2, 1, 2, 1.2, 2.0)
for y in (1.5, 5.0):
    m.point("Spawns", "SpawnPointLeft", "SpawnLeft", 1.0, y)
    m.point("Spawns", "SpawnPointRight", "SpawnRight", m.w - 1.0, y)
m.rect("Walls", "DefenseWall", "DefenseGate", 19.5, 1, 1, 10)
m.point("Spawns", "PlayerStart", "PlayerStart", 17, 1.5)
m.save("ContentsMap/BonusDefense.json")

# Boss raid: an arena with the boss on the right and room to dodge on two ledges.
m = Map(36, 16, {"playTime": 60.0, "mapthema": 2})
m.frame(floor_spawn=False)
m.platform(6, 5.0, 8, walls=False)
m.platform(20, 5.0, 8, walls=False)
m.point("Spawns", "BossSpawn", "BossSpawn", 27, 1)
m.point("Markers", "AttackStrip", "AttackStripMin", 3, 1)
m.point("Markers", "AttackStrip", "AttackStripMax", 33, 1)
for x, y in ((8, 1), (14, 1), (24, 5), (10, 5), (17, 1)):   # the last point is struck every third time
    m.point("Spawns", "Attack2SpawnPos", "", x, y)
for x, y in ((6, 1), (18, 1), (12, 5)):
    m.point("Spawns", "AlarmHitSpawnPos", "", x, y)
m.rect("Portals", "ContentsPortal", "ExitPortal", 1, 1, 2, 3)
m.point("Spawns", "PlayerStart", "PlayerStart", 6, 1.5)
m.save("ContentsMap/SingleRaid.json")

# Infinite tower: one hall per floor; the floor's monsters appear around the spawn point.
m = Map(30, 14, {"playTime": 60.0, "mapthema": 3})
m.frame(floor_spawn=False)
m.platform(5, 4.5, 8, walls=False)
m.platform(17, 4.5, 8, walls=False)
m.point("Spawns", "EnemySpawn", "EnemySpawnPos", 20, 2.5)
m.point("Spawns", "PlayerStart", "PlayerStart", 5, 1.5)
m.save("ContentsMap/InfiniteTower.json")

THEMES = [
    ("마왕성 정원", {"sky": "#9FD3E6", "horizon": "#E8F4D8", "ground": "#5E9E4A", "accent": "#C8A2D8"}),
    ("이상한 숲", {"sky": "#7A9E8E", "horizon": "#C8DDB0", "ground": "#3E6B34", "accent": "#E0C86D"}),
    ("마법 동굴", {"sky": "#2A2E4A", "horizon": "#4A5A8C", "ground": "#5A5560", "accent": "#7FD8F0"}),
    ("리퍼의 영역", {"sky": "#2E2A3A", "horizon": "#5A4A6A", "ground": "#3A3640", "accent": "#B0F0C0"}),
    ("지옥 입구", {"sky": "#3A1E1E", "horizon": "#8C3A2A", "ground": "#4A2A24", "accent": "#F0A040"}),
    ("지옥 성곽", {"sky": "#1E0E14", "horizon": "#6A1E24", "ground": "#3A1A1E", "accent": "#FF5A3A"}),
]
for i, (name, palette) in enumerate(THEMES):
    path = os.path.join(OUT, "MapThema", "%d.json" % i)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"name": name, "backGround": "MapThema/%d/background" % i, "leftTile": "MapThema/%d/tile_left" % i,
                   "centerTile": "MapThema/%d/tile_center" % i, "rightTile": "MapThema/%d/tile_right" % i,
                   "music": "Field%d" % i, "palette": palette}, f, ensure_ascii=False, indent=1)
        f.write("\n")
