#!/usr/bin/env python3
"""Writes the first version of every sheet in assets/sheets/ from the balance curves of
docs/balance.md. After that the CSV files are the source of truth: designers edit them in a
spreadsheet, and running this again overwrites their edits."""
import csv, math, os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

def write(name, header, rows):
    with open(os.path.join(OUT, name + ".csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        for r in rows:
            w.writerow(["TRUE" if v is True else "FALSE" if v is False else v for v in r])

def num(x, digits=2):
    """Short decimal text for a float cell."""
    if abs(x - round(x)) < 1e-9:
        return str(int(round(x)))
    return ("%." + str(digits) + "f") % x

# ---------------------------------------------------------------- curves
def exp_to_finish(level):            # the game's experience curve
    return 6 * level ** 2.3 + 50 * level ** 1.5

STAGES = 37                          # map 0 plus six chapters of six stages

def stage_level(s):                  # level a player is expected to have on stage s (docs/balance.md)
    return 1 + 104 * (s / (STAGES - 1)) ** 1.25

def stage_hp(s):                     # hit points of a stage's ordinary monster
    return 60 * 1.26 ** s

# From this chapter on every chapter multiplies the curve's hit points once more, so the first map of
# a new chapter asks for upgrades before it pays. From chapter 3: with a drawn staff from the first
# minutes the balance run otherwise crossed chapters 1 to 3 in a quarter of an hour.
CHAPTER_HP_STEP, CHAPTER_HP_FROM = 1.5, 3
def chapter_hp(s):
    chapter = 0 if s == 0 else (s - 1) // 6 + 1
    return CHAPTER_HP_STEP ** max(0, chapter - CHAPTER_HP_FROM + 1)

# Experience per kill rises quickly up to the defense dungeon (level 30 within the first hour), then
# starts again from a lower base: the game's curve asks only four times as much per level at 60 as at
# 30 while auto-hunt kills about as fast, so after 30 a kill has to pay less (docs/balance.md).
EXP_BASE, EXP_GROWTH, EXP_PEAK = 15, 1.35, 11
# Flat after that: with the passes collected, 2 % less a stage put level 100 past 120 hours.
EXP_AFTER, EXP_AFTER_GROWTH = 130, 1.0
# From chapter 5 a kill pays less again: geared up and rarely dying there, the run reached level 100
# after 63-70 hours on 130 a kill, on 90 after 90-95 (docs/balance.md, "A better weapon in every chapter").
EXP_LAST, EXP_LAST_FROM = 90, 25
def stage_exp(s):
    if s >= EXP_LAST_FROM:
        return EXP_LAST
    if s <= EXP_PEAK:
        return EXP_BASE * EXP_GROWTH ** s
    return EXP_AFTER * EXP_AFTER_GROWTH ** (s - EXP_PEAK - 1)

# A chapter's hard monster against its ordinary one; its experience is lower from stage 13, or its
# map, where the run waits for upgrades, becomes the best place to level.
HARD_HP, HARD_EXP, HARD_EXP_LATER = 3, 4, 2
CONTACT = 0.15                       # share of the curve's contact damage (see docs/balance.md)
# From stage 12 levels, and with them HP refills, come slower, so monsters hit softer.
CONTACT_AFTER, CONTACT_FROM = 0.05, 12
# From chapter 4 a player waits on the chapter's last maps for many levels, each taking hours while
# HP refills only with a level-up: at 0.05 a death an hour took half a level each time and the
# week run stood still in the high 80s (docs/balance.md, "The week target with the screens' rules").
CONTACT_LATE, CONTACT_LATE_FROM = 0.01, 19
# Geared up, the run reaches chapter 5 on its second day and waits there for many levels: at 0.01 it
# died about once an hour on maps 28-30 and stood in the low 90s after four days.
CONTACT_LAST, CONTACT_LAST_FROM = 0.005, 25
def contact_share(s):
    if s >= CONTACT_LAST_FROM:
        return CONTACT_LAST
    return CONTACT if s < CONTACT_FROM else CONTACT_AFTER if s < CONTACT_LATE_FROM else CONTACT_LATE

def player_hp(level):                # max HP of a player upgrading HP alongside attack
    return 150 * 1.045 ** (level - 1)

# ---------------------------------------------------------------- monsters
TEMPLATES = [
    # name, mover, width, height, skin
    ("Slime", "walk", 1.0, 0.9, "slime"), ("Mushroom", "walk", 1.0, 1.3, "mushroom"),
    ("Bat", "fly", 1.2, 0.8, "bat"), ("Wolf", "walk", 1.6, 1.1, "wolf"),
    ("Treant", "walk", 1.4, 2.0, "treant"), ("Wisp", "fly", 0.9, 0.9, "wisp"),
    ("Golem", "walk", 1.8, 2.2, "golem"), ("CrystalBat", "fly", 1.2, 0.8, "bat"),
    ("Skeleton", "walk", 1.0, 1.7, "skeleton"), ("Reaper", "fly", 1.3, 1.9, "reaper"),
    ("Imp", "fly", 0.9, 1.0, "imp"), ("HellHound", "walk", 1.7, 1.2, "wolf"),
    ("DemonKnight", "walk", 1.3, 2.1, "knight"), ("Wyvern", "fly", 2.2, 1.4, "wyvern"),
    ("GoldenPig", "walk", 1.2, 1.0, "pig"),
    ("BonusDefenseMob", "walk", 1.0, 1.4, "goblin"),
    ("TowerGoblin", "walk", 1.0, 1.4, "goblin"), ("TowerOrc", "walk", 1.5, 2.0, "orc"),
    ("TowerGargoyle", "fly", 1.4, 1.4, "gargoyle"), ("TowerWarden", "walk", 2.0, 2.6, "warden"),
]
write("EnemyTemplate", ["name", "mover", "width", "height", "skin"], TEMPLATES)

# Two monster kinds per chapter theme: (template, Korean name, colour) for the walker and the second kind.
CHAPTER_KINDS = [
    [("Slime", "슬라임", "#7BD389"), ("Mushroom", "독버섯", "#E0A96D")],          # map 0 and chapter 1
    [("Wolf", "들늑대", "#A7A9AC"), ("Bat", "숲박쥐", "#6D5A8C")],
    [("Golem", "바위 골렘", "#8C8C7A"), ("CrystalBat", "수정 박쥐", "#7FD8F0")],
    [("Skeleton", "해골 병사", "#E8E2D0"), ("Reaper", "리퍼", "#3C3C5A")],
    [("HellHound", "지옥견", "#C8452C"), ("Imp", "임프", "#E8762C")],
    [("DemonKnight", "마계 기사", "#5A1E2E"), ("Wyvern", "와이번", "#8E2C2C")],
]
CHAPTER_EXTRA = [("Treant", "고목 정령", "#5E8C3A"), ("Wisp", "도깨비불", "#B8F0FF")]
TIER_NAMES = ["", "어린 ", "떠돌이 ", "성난 ", "정예 ", "고대 ", "거대 "]
# The golden pig and the third kinds come back in later chapters: the chapter's word keeps every
# monster's name its own on the collection board.
CHAPTER_WORDS = ["", "숲 ", "동굴 ", "묘지 ", "지옥 ", "성곽 "]

enemies, stage_monsters = [], []
def add_enemy(template, name, color, s, hp_mul=1.0, exp_mul=1.0, hard=False, onedamage=False, flying=False):
    eid = len(enemies)
    L = stage_level(s)
    hp = stage_hp(s) * chapter_hp(s) * hp_mul
    if onedamage:
        hp = 6 + s // 6          # counted in hits, not damage
    speed = (1.6 if flying else 1.8) + 0.02 * s
    knock = 0 if hard or template in ("Golem", "Treant", "DemonKnight") or flying else 4 + s * 0.05
    use_collection = not hard
    enemies.append([
        eid, color, template, name,
        num(contact_share(s) * player_hp(L) * (0.05 if not hard else 0.09), 1), num(speed), num(hp, 0), num(stage_exp(s) * exp_mul, 1),
        num(hp * 1.4, 0), num(1.1),                                # gold / gold_fac: not read, kept for designers
        11, 10, int(25 + 5 * (s // 6)), int(100 + 25 * s), num(1 + 0.6 * s, 1),
        use_collection, num(knock, 1), onedamage, hard, "enemy%d" % eid if use_collection else "",
    ])
    return eid

for s in range(STAGES):
    chapter = 0 if s == 0 else (s - 1) // 6
    step = 0 if s == 0 else (s - 1) % 6 + 1
    (t1, n1, c1), (t2, n2, c2) = CHAPTER_KINDS[chapter]
    tier = TIER_NAMES[step]
    second_tier = tier
    if step in (2, 5):                                        # a third kind keeps mid-chapter maps fresh
        t2, n2, c2 = CHAPTER_EXTRA[chapter % 2]
        n2 = (CHAPTER_WORDS[chapter] if chapter >= len(CHAPTER_EXTRA) else "") + n2
        second_tier = "고대 " if step == 5 else ""
    first = add_enemy(t1, tier + n1, c1, s)
    if step == 6:                                             # each chapter ends on a hard monster
        second = add_enemy(t2, "두목 " + n2, c2, s, hp_mul=HARD_HP, exp_mul=HARD_EXP if s <= 12 else HARD_EXP_LATER, hard=True, flying=t2 in ("Bat", "CrystalBat", "Reaper", "Imp", "Wyvern", "Wisp"))
    elif step == 3:                                           # a lucky pig: hits count, not damage
        second = add_enemy("GoldenPig", CHAPTER_WORDS[chapter] + "황금 돼지", "#F2C14E", s, exp_mul=3, onedamage=True)
    else:
        fly = t2 in ("Bat", "CrystalBat", "Reaper", "Imp", "Wyvern", "Wisp")
        second = add_enemy(t2, second_tier + n2, c2, s, hp_mul=0.8 if fly else 1.0, flying=fly)
    stage_monsters.append((first, second))

write("EnemyTable", ["id", "color", "templatename", "name", "attackpower", "movespeed", "hp", "exp", "gold", "gold_fac",
                     "collectionabiltype", "collectionmaxlevel", "collectionneedamount", "stoneprice",
                     "collectionabilvalue", "usecollection", "knockbackpower", "useonedamage", "ishardenemy",
                     "collectionkey"], enemies)

stages = []
for s in range(STAGES):
    chapter = 0 if s == 0 else (s - 1) // 6
    preset = 0 if s == 0 else 1 + (s - 1) % 7
    per_platform = 5 if s < 13 else 4
    delay = 3.0 if s < 13 else 4.0
    stone = 1.0 * 1.1 ** s
    stages.append([s, preset, per_platform, num(delay, 1), chapter, stage_monsters[s][0], stage_monsters[s][1], num(stone, 1)])
write("StageMap", ["id", "mappreset", "spawnamountperplatform", "spawndelay", "mapthema", "monsterid1", "monsterid2",
                   "magicstoneamount"], stages)

# ---------------------------------------------------------------- weapons, books, effects
GRADE_WORDS = ["하급", "일반", "레어", "유니크", "유물"]
WEAPON_NAMES = [["견습 지팡이", "나무 지팡이", "뼈 지팡이", "구리 지팡이"],
                ["참나무 지팡이", "은빛 지팡이", "마력 지팡이", "정령 지팡이"],
                ["수정 지팡이", "폭풍 지팡이", "서리 지팡이", "화염 지팡이"],
                ["룬 지팡이", "심연 지팡이", "천공 지팡이", "용혈 지팡이"],
                ["태초의 지팡이", "마왕의 지팡이", "별의 지팡이", "영원의 지팡이"]]
BOOK_NAMES = [["마법서: 불씨", "마법서: 물방울", "마법서: 산들바람", "마법서: 조약돌"],
              ["마법서: 화염구", "마법서: 얼음창", "마법서: 돌풍", "마법서: 낙석"],
              ["마법서: 화염폭풍", "마법서: 빙하", "마법서: 뇌우", "마법서: 지진"],
              ["마법서: 태양", "마법서: 절대영도", "마법서: 천벌", "마법서: 대지의 분노"],
              ["마법서: 창세", "마법서: 종말", "마법서: 시간", "마법서: 공허"]]
# Summon level 1..5: chance of each grade (유물 only comes from upgrades), split over the grade's four steps.
# Summon level 1 (the first 500 draws, about the first hour) draws only 하급: with two copies making the
# next item, the best staff then grows with the number of draws rather than with a lucky 레어, so each
# of the short first chapters ends with a better one (docs/balance.md, "A better weapon in every
# chapter"). Every level draws each higher grade at least as often as the level before.
GRADE_ODDS = [[1.0, 0.0, 0.0, 0.0], [0.65, 0.27, 0.07, 0.01], [0.60, 0.31, 0.08, 0.01],
              [0.50, 0.37, 0.11, 0.02], [0.40, 0.42, 0.15, 0.03]]
REQUIRE_UPGRADE = 2                    # copies that make one of the next item
STEP_SPLIT = [0.4, 0.3, 0.2, 0.1]      # 4등급 (lowest step) is the most common

def gacha(i):
    g, st = i // 4, i % 4
    return [num(GRADE_ODDS[lv][g] * STEP_SPLIT[st], 5) if g < 4 else "0" for lv in range(5)]

effects, weapons, books = [], [], []
for i in range(20):
    g = i // 4
    base = 4 * 1.38 ** i
    effects.append([i, "%s 효과" % (GRADE_WORDS[g] + " " + WEAPON_NAMES[g][i % 4]),
                    11, num(base, 1), num(base * 0.08, 2),
                    4 if g >= 2 else 3, num(0.02 * g, 3) if g >= 2 else "0", num(0.002 if g >= 2 else 0.0005, 4),
                    0, "0", num(0.001 * (i + 1), 3),
                    2, "0", num(0.002 * (g + 1), 3)])
    weapons.append([i, "weapon%d" % i, GRADE_WORDS[g] + " " + WEAPON_NAMES[g][i % 4], g, REQUIRE_UPGRADE, num(1.0), 30 + 10 * g, i, g < 4] + gacha(i))
for i in range(20):
    g = i // 4
    eid = 20 + i
    effects.append([eid, "%s 효과" % (GRADE_WORDS[g] + " " + BOOK_NAMES[g][i % 4]),
                    4, num(0.03 * (1 + 0.35 * i), 3), num(0.003, 3),
                    3, num(0.005 * (g + 1), 3), num(0.0005, 4),
                    0, "0", num(0.0008 * (i + 1), 4),
                    2, "0", num(0.0016 * (g + 1), 4)])
    ctype = [11, 0, 1, 2, 4][i % 5]
    cval = {11: 10 * (i + 1), 0: 0.01, 1: 0.002, 2: 0.02, 4: 0.01}[ctype]
    books.append([i, "magicbook%d" % i, GRADE_WORDS[g] + " " + BOOK_NAMES[g][i % 4], g, REQUIRE_UPGRADE, num(1.0), 30 + 10 * g, eid, g < 4]
                 + gacha(i) + [ctype, 5, num(cval, 3)])
write("WeaponEffect", ["id", "description", "equipeffecttype1", "equipeffectbase1", "equipeffectvalue1",
                       "equipeffecttype2", "equipeffectbase2", "equipeffectvalue2", "haseffecttype1", "haseffectbase1",
                       "haseffectvalue1", "haseffecttype2", "haseffectbase2", "haseffectvalue2"], effects)
ITEM_COLS = ["id", "stringid", "name", "grade", "requireupgrade", "upgradepricefactor", "maxlevel"]
GACHA_COLS = ["gachaitem", "gachalv1", "gachalv2", "gachalv3", "gachalv4", "gachalv5"]
write("Weapon", ITEM_COLS + ["weaponeffectid"] + GACHA_COLS, weapons)
write("MagicBook", ITEM_COLS + ["magicbookeffectid"] + GACHA_COLS + ["collectionabiltype", "collectionabiltmaxlevel",
                                                                    "collectionvalue"], books)

# ---------------------------------------------------------------- skills
# One behaviour class each; the category (skilltype) is the shape, so a quick bar holds one of each.
SKILLS = [
    # class, name, desc, type, movedelay, cool, cost, dmg, dmg/lv, targets, hits, range, grade, weapon, req, awake, fx
    ("Skill0", "파이어 볼트", "전방의 적에게 불꽃 화살을 날립니다.", "전방", 0.3, 1.5, 0, 1.2, 0.05, 3, 2, 6, 0, 1, 2, 5, "Fire"),
    ("Skill1", "섬광 돌진", "번개처럼 앞으로 돌진하며 지나친 적을 벱니다.", "돌진", 0.3, 5, 12, 1.5, 0.06, 3, 2, 6, 0, 2, 2, 5, "Lightning"),
    ("Skill2", "서리 폭발", "주위에 냉기를 터뜨립니다.", "광역", 0, 6, 15, 1.3, 0.05, 5, 2, 4, 0, 3, 2, 5, "Ice"),
    ("Skill3", "라이트닝 스피어", "멀리 뻗는 번개창을 던집니다.", "전방", 0.4, 4, 14, 1.6, 0.07, 3, 3, 9, 1, 5, 3, 6, "Lightning"),
    ("Skill4", "그림자 질주", "그림자를 타고 질주하며 적을 연달아 벱니다.", "돌진", 0.3, 7, 20, 1.8, 0.08, 4, 3, 8, 1, 6, 3, 6, "Shadow"),
    ("Skill5", "화염 회오리", "불꽃 회오리로 주위를 휩씁니다.", "광역", 0, 8, 24, 1.7, 0.07, 6, 3, 5, 1, 7, 3, 6, "Fire"),
    ("Skill6", "아이스 랜스", "거대한 얼음창으로 일직선의 적을 꿰뚫습니다.", "전방", 0.5, 6, 28, 2.2, 0.09, 4, 4, 10, 2, 9, 3, 7, "Ice"),
    ("Skill7", "중력 돌진", "돌진한 뒤 적들을 등 뒤로 끌어당깁니다.", "돌진", 0.4, 9, 34, 2.0, 0.09, 5, 3, 9, 2, 10, 3, 7, "Void"),
    ("Skill8", "메테오 레인", "하늘에서 운석을 쏟아붓습니다.", "광역", 0, 12, 45, 2.4, 0.1, 8, 4, 6, 3, 13, 4, 8, "Fire"),
    ("Skill9", "천둥 도약", "높이 뛰어올라 머리 위의 적을 내리칩니다.", "도약", 0.5, 8, 30, 2.0, 0.08, 4, 3, 4, 2, 11, 3, 7, "Lightning"),
    ("Skill10", "쌍둥 번개 도약", "두 번 도약하며 위쪽의 적을 연달아 공격합니다.", "도약", 0.6, 10, 42, 2.3, 0.1, 5, 3, 4, 3, 14, 4, 8, "Lightning"),
    ("Skill11", "폭풍 승천", "폭풍과 함께 두 번 솟구치며 적을 끌어올립니다.", "도약", 0.7, 14, 60, 2.8, 0.12, 6, 4, 5, 4, 17, 4, 10, "Wind"),
    ("Skill12", "연쇄 마탄", "마력 탄환을 빠르게 연사합니다.", "전방", 0.4, 7, 38, 0.6, 0.03, 3, 8, 8, 3, 15, 4, 8, "Arcane"),
]
skills = []
for i, (cls, name, desc, stype, md, cd, cost, dmg, add, tc, hc, rng, grade, weapon, req, awake, fx) in enumerate(SKILLS):
    skills.append([i, cls, name, desc, "skill%d" % i, awake, num(md, 1), num(cd, 1), cost, num(dmg, 2), num(add, 2), tc, hc,
                   0, num(rng, 1), grade, weapon, req, "Cast_" + fx, "Aura_" + fx if grade >= 2 else "", "Hit_" + fx,
                   stype, i, "Skill_" + fx])
write("SkillTable", ["id", "skillclassname", "skillname", "skilldesc", "skillicon", "awakemaxnum", "movedelay", "cooltime",
                     "usecost", "damageper", "damageaddvalue", "targetcount", "hitcount", "activeoffset", "targetrange",
                     "skillgrade", "awakeweaponidx", "awakeweaponreqcount", "activeeffectname1", "activeeffectname2",
                     "hiteffectname", "skilltype", "displayorder", "soundname"], skills)

# ---------------------------------------------------------------- status settings
STATUS = [
    # key, description, where, maxlv, percent, base, add, statustype
    ("IntLevel_Gold", "마법공격력 (레벨^1.07 + 10)", 0, 50000, False, 10, 1.07, 11),
    ("HpLevel_Gold", "체력 (50 x 레벨 + 100)", 0, 20000, False, 100, 50, 12),
    ("MpLevel_Gold", "마력 (50 x 레벨 + 100)", 0, 20000, False, 100, 50, 13),
    ("HpRecover_Gold", "5초당 체력 회복 (레벨당 0.01%)", 0, 500, True, 0, 0.0001, 14),
    ("MpRecover_Gold", "5초당 마력 회복 (레벨당 0.01%)", 0, 500, True, 0, 0.0001, 15),
    ("CriticalLevel_Gold", "크리티컬 확률 (레벨당 0.02%)", 0, 1000, True, 0, 0.0002, 1),
    ("CriticalDamLevel_Gold", "크리티컬 데미지 (레벨당 0.3%)", 0, 5000, True, 0, 0.003, 2),
    ("IntLevelAddPer_StatPoint", "마법공격력 증가 (포인트당 1%)", 1, 3000, True, 0, 0.01, 0),
    ("CriticalLevel_StatPoint", "크리티컬 확률 (포인트당 0.05%)", 1, 400, True, 0, 0.0005, 1),
    ("CriticalDamLevel_StatPoint", "크리티컬 데미지 (포인트당 1%)", 1, 1000, True, 0, 0.01, 2),
    ("HpPer_StatPoint", "체력 증가 (포인트당 0.5%)", 1, 1000, True, 0, 0.005, 7),
    ("MpPer_StatPoint", "마력 증가 (포인트당 0.5%)", 1, 1000, True, 0, 0.005, 8),
    ("GoldGain_StatPoint", "골드 획득 증가 (포인트당 0.5%)", 1, 500, True, 0, 0.005, 9),
    ("ExpGain_StatPoint", "경험치 획득 증가 (포인트당 0.5%)", 1, 300, True, 0, 0.005, 10),
    ("CriticalLevel_memory", "크리티컬 확률 (레벨당 0.1%)", 2, 100, True, 0, 0.001, 1),
    ("CriticalDamLevel_memory", "크리티컬 데미지 (레벨당 1%)", 2, 500, True, 0, 0.01, 2),
    ("SkillCoolTime_memory", "스킬 쿨타임 감소 (레벨당 0.05%)", 2, 600, True, 0, 0.0005, 3),
    ("SkillDamage_memory", "추가 스킬 데미지 (레벨당 0.3%)", 2, 1000, True, 0, 0.003, 4),
    ("DamageBalance_memory", "최소데미지 보정 (레벨당 0.2%)", 2, 200, True, 0, 0.002, 6),
]
write("StatusSetting", ["key", "description", "statuswhere", "maxlv", "active", "ispercent", "basevalue", "addvalue",
                        "destable", "statustype"],
      [[k, d, w, m, True, p, num(b, 4), num(a, 4), "", t] for k, d, w, m, p, b, a, t in STATUS])

# ---------------------------------------------------------------- pets and costumes
write("PetTable", ["id", "stringid", "name", "price", "time", "movespeed", "hastype1", "hasvalue1", "hastype2", "hasvalue2",
                   "petgettype"], [
    [0, "pet0", "꼬마 유령", -1, 1800, 6, 11, 0, 1, 0, 0],
    [1, "pet1", "불꽃 여우", 3000, 0, 7, 11, 50, 1, num(0.01), 1],
    [2, "pet2", "얼음 부엉이", 8000, 0, 8, 7, num(0.1), 13, 200, 1],
    [3, "pet3", "황금 드래곤", 0, 0, 9, 11, 300, 1, num(0.03), 2],
])
write("Costume", ["id", "stringid", "name", "resource", "slotnum", "description"], [
    [0, "costume0", "견습 마법사 로브", "Costume/0", 2, "마법 학교에서 지급하는 낡은 로브."],
    [1, "costume1", "숲의 현자", "Costume/1", 3, "이상한 숲의 정령이 깃든 녹색 로브."],
    [2, "costume2", "심연의 마도사", "Costume/2", 4, "마법 동굴 깊은 곳의 힘을 담은 로브."],
    [3, "costume3", "지옥불 군주", "Costume/3", 5, "지옥 성곽의 불꽃으로 짠 군주의 예복."],
])
# Row p holds option id p - 1 (the draw stores position - 1). Row 0 is the empty option -1 with weight 0:
# it is drawn only by the pick's fall-back, which then leaves an intended empty slot.
OPTION_TYPES = [(0, "마법공격력 증가", 0.02, True), (1, "크리티컬 확률", 0.005, True), (2, "크리티컬 데미지", 0.03, True),
                (3, "스킬 쿨타임 감소", 0.005, True), (4, "추가 스킬 데미지", 0.02, True), (7, "체력 증가", 0.02, True),
                (8, "마력 증가", 0.02, True), (9, "골드 획득 증가", 0.02, True), (10, "경험치 획득 증가", 0.01, True)]
GRADE_MULT = [1, 2, 3.5, 6, 10]
GRADE_PROB = [30, 15, 6, 1.5, 0.3]
options = [[-1, 0, 0, 0, 0, "빈 슬롯"]]
for g in range(5):
    for t, label, base, pct in OPTION_TYPES:
        v = base * GRADE_MULT[g]
        options.append([len(options) - 1, t, num(v, 4), num(GRADE_PROB[g], 1), g + 1, "%s +%s%%" % (label, num(v * 100, 1))])
write("CostumeAbility", ["id", "abilitytype", "abilityvalue", "prob", "grade", "description"], options)

# ---------------------------------------------------------------- missions and passes
MISSIONS = [
    ("KillEnemy", "몬스터 처치", 1000, 100), ("LevelUp", "레벨 업", 5, 100), ("GachaWeapon", "무기 소환", 11, 150),
    ("GachaMagicBook", "마법책 소환", 11, 150), ("AbilUpgrade", "능력치 강화", 100, 100),
    ("WeaponLevelUp", "무기 레벨업", 10, 100), ("MagicBookLevelUp", "마법책 레벨업", 10, 100),
    ("ClearInfinityTower", "지하던전 클리어", 1, 200), ("ClearBonusDungeon", "고블린 도적단 소탕 입장", 1, 200),
    ("RewardedBossContents", "보스전 보상 획득", 1, 300), ("SkillAwake", "스킬 각성", 1, 100),
    ("Collection", "몬스터 도감 달성", 1, 100), ("Attendance", "출석 체크", 1, 300),
    # Per 15 copies made: at 1 a summon's copies upgraded into enough rewards to pay for the next
    # summon, and the balance run drew 190 000 times in its first 12 hours. Two copies make the next
    # item, so a draw makes about one copy by upgrading: 15 keeps the rebate near 7 a draw.
    ("WeaponUpgrade", "무기 승급", 15, 100), ("MagicbookUpgrade", "마법책 승급", 15, 100),
]
write("DailyMission", ["id", "stringid", "title", "rewardrequire", "rewardtype", "rewardvalue"],
      [[i, k, t, r, 1, v] for i, (k, t, r, v) in enumerate(MISSIONS)])
DAILY_STEPS = [100, 300, 600, 1000, 1500, 2000, 3000, 4000, 5000, 7000]
write("DailyPass", ["id", "unlockamount", "reward1", "reward1_value", "reward2", "reward2_value"],
      [[i, k, 1, 50 + 25 * i, 2 if i % 2 == 0 else 3, 200 * (i + 1) if i % 2 == 0 else 30 * (i + 1)]
       for i, k in enumerate(DAILY_STEPS)])
# The free track's first steps in chapters 1 and 2 (levels 10 and 20) pay for the summons that give
# a new player a better staff in each of those chapters, which last minutes each.
LEVEL_PASS_FIRST_GRANTS = {10: 2500, 20: 5000}
level_pass = []
for group in range(3):
    for step in range(10):
        lv = 5 + 5 * (group * 10 + step)
        paid_type = [1, 3, 4][step % 3]
        paid = {1: 500 + 100 * lv, 3: 20 * lv, 4: 2 + lv // 25}[paid_type]
        level_pass.append([len(level_pass), group, lv, 1, LEVEL_PASS_FIRST_GRANTS.get(lv, 100 + 10 * lv), paid_type, paid, "levelpass_%d" % group])
write("LevelPass", ["id", "group", "unlocklevel", "reward1", "reward1_value", "reward2", "reward2_value", "shopid"], level_pass)

# ---------------------------------------------------------------- shop
def lst(values):
    return "|".join(str(v) for v in values)
PRODUCTS = [
    # productid, subscribe, title, description, types, values, buytype, price(KRW), category, grade
    ("gem_1000", False, "마나스톤 1,000개", "마나스톤 1,000개", [1], [1000], 0, 1200, 0, 0),
    ("gem_5500", False, "마나스톤 5,500개", "마나스톤 5,000개 + 보너스 500개", [1], [5500], 0, 5900, 0, 1),
    ("gem_12000", False, "마나스톤 12,000개", "마나스톤 10,000개 + 보너스 2,000개", [1], [12000], 0, 12000, 0, 2),
    ("daily_pack", False, "일일 패키지", "매일 한 번: 마나스톤과 마계티켓", [1, 4], [300, 3], 1, 1200, 1, 0),
    ("daily_memory", False, "기억의조각 상자", "하루 다섯 번: 기억의조각", [3], [300], 7, 1200, 1, 0),
    ("weekly_pack", False, "주간 패키지", "주 두 번: 마나스톤과 기억의파편", [1, 2], [2000, 20000], 2, 5900, 1, 1),
    ("weekly_ticket", False, "주간 티켓 묶음", "주 다섯 번: 마계티켓", [4], [5], 6, 3300, 1, 1),
    ("monthly_pack", False, "월간 패키지", "달마다 한 번: 대량의 마나스톤", [1, 3], [15000, 3000], 3, 33000, 1, 3),
    ("monthly_stone", False, "월간 파편 상자", "달마다 다섯 번: 기억의파편", [2], [50000], 5, 11000, 1, 2),
    ("starter_pack", False, "초보 마법사 패키지", "계정당 한 번: 성장에 필요한 재화", [1, 2, 3], [3000, 10000, 500], 4, 4400, 1, 2),
    ("removead", True, "광고 제거", "광고 없이 바로 보상을 받습니다. 마나스톤 1,000개 포함", [1], [1000], 4, 11000, 1, 3),
    ("levelpass_0", True, "성장패스 I", "레벨 5~50 성장패스 보상", [1], [1000], 4, 11000, 1, 2),
    ("levelpass_1", True, "성장패스 II", "레벨 55~100 성장패스 보상", [1], [1000], 4, 22000, 1, 3),
    ("levelpass_2", True, "성장패스 III", "레벨 105~150 성장패스 보상", [1], [1000], 4, 33000, 1, 4),
    ("pet_dragon", False, "황금 드래곤 패키지", "펫 황금 드래곤과 마나스톤", [1304, 1], [1, 3000], 4, 22000, 2, 4),
    ("costume_forest", False, "숲의 현자 코스튬", "코스튬 숲의 현자", [1202], [1], 4, 11000, 3, 2),
    ("costume_abyss", False, "심연의 마도사 코스튬", "코스튬 심연의 마도사", [1203], [1], 4, 22000, 3, 3),
    ("costume_hellfire", False, "지옥불 군주 코스튬", "코스튬 지옥불 군주와 마나스톤", [1204, 1], [1, 5000], 4, 33000, 3, 4),
]
write("InAppPurchase", ["id", "productid", "issubscribeitem", "title", "description", "rewardtypes", "rewardvalues", "buytype",
                        "price", "shopcategory", "grade", "bonusratio"],
      [[i, p, sub, t, d, lst(ty), lst(v), b, pr, c, g, ""] for i, (p, sub, t, d, ty, v, b, pr, c, g) in enumerate(PRODUCTS)])

# ---------------------------------------------------------------- modes
write("BossTable", ["id", "stringid", "name", "title", "description", "hp", "rewardminhp", "rewardmaxhp", "attackpowermin",
                    "attackpowermax", "islock", "rewardtypes", "rewardmaxvalues"], [
    [0, "boss0", "타락한 골렘왕", "마법 동굴의 지배자", "동굴을 무너뜨리는 거대한 골렘왕. 60초 동안 최대한 피해를 입히세요.",
     "10000000", "100000", "10000000", 150, 900, False, "1|2|3", "3000|50000|1500"],
    [1, "boss1", "리퍼 군주", "영혼을 거두는 자", "리퍼의 영역을 다스리는 군주. 체력이 줄수록 공격이 거세집니다.",
     "100000000", "1000000", "100000000", 600, 3600, False, "1|2|3|4", "5000|150000|4000|3"],
    [2, "boss2", "마왕 젤프", "지옥 성곽의 주인", "되살아나려는 마왕 젤프. 준비 중인 보스입니다.",
     "1000000000", "10000000", "1000000000", 2500, 15000, True, "1|2|3|4", "8000|400000|10000|5"],
])
TOWER_KINDS = ["TowerGoblin", "TowerOrc", "TowerGargoyle"]
# An entry costs 500 gems, so every floor pays more: from floor 0 a clear leaves a summon of 10 (450)
# over. The shop prices 300 memory fragments like 1000 gems, so a fifth floor pays about what the gem
# floors beside it pay; a tenth floor's tickets (500 gems each) are worth at least twice the entry.
# At 300 + 20 x floor the first ten floors lost gems on every clear (docs/balance.md, "Modes").
TOWER_GEMS, TOWER_MEMORY = 1000, 300
tower = []
for f in range(120):
    L = 60 + f * 0.4                  # level the floor is meant for
    boss = f % 10 == 9
    kind = "TowerWarden" if boss else TOWER_KINDS[f % 3]
    rtype = 4 if boss else (3 if f % 5 == 4 else 1)
    rvalue = {4: 2 + f // 30, 3: TOWER_MEMORY + 10 * f, 1: TOWER_GEMS + 20 * f}[rtype]
    count = 1 if boss else min(10, 3 + f // 12)
    hp = stage_hp(24 + f * 0.1) * (10 if boss else 2)
    tower.append([f, kind, rtype, rvalue, count, num(hp, 0), num(player_hp(L) * (0.12 if boss else 0.06), 1),
                  num(2.0 + 0.01 * f, 2), num(0 if boss else 3, 1)])
write("TowerTable", ["id", "materialtype", "rewardtype", "rewardvalue", "spawnnum", "hp", "attackpower", "movespeed",
                     "knockbackpower"], tower)
write("BonusRoulette", ["id", "itemtype", "prob", "min", "max"], [
    [0, 0, 30, 1000, 5001], [1, 1, 20, 50, 151], [2, 2, 20, 100, 501], [3, 3, 12, 10, 51],
    [4, 4, 8, 1, 3], [5, 1, 5, 300, 501], [6, 2, 3, 2000, 5001], [7, 3, 2, 100, 201],
])
write("LoadingTip", ["id", "description"], [[i, t] for i, t in enumerate([
    "자동 사냥을 켜 두면 스킬을 알아서 사용하며 몬스터를 찾아갑니다.",
    "골드로 마법공격력을 올리는 것이 다음 스테이지로 가는 가장 빠른 길입니다.",
    "레벨이 오를 때마다 스탯 포인트 3개와 스킬 포인트 1개를 얻습니다.",
    "같은 무기 4개를 모으면 한 단계 높은 무기로 승급할 수 있습니다.",
    "레벨 30이 되면 고블린 도적단 소탕에서 마나스톤을 모을 수 있습니다.",
    "지하던전은 레벨 60부터 도전할 수 있으며 층마다 보상이 있습니다.",
    "보스전은 레벨 100부터 열리며 입힌 피해만큼 보상을 받습니다.",
    "코스튬 능력치는 잠금으로 지키고 나머지만 다시 뽑을 수 있습니다.",
    "펫은 떨어진 기억의파편을 대신 주워 줍니다.",
    "일일 미션과 일일패스로 매일 마나스톤을 받아 가세요.",
    "사망하면 현재 경험치의 50%를 잃습니다. 체력 포션을 챙기세요.",
    "몬스터 도감을 채우면 마법공격력이 영구히 오릅니다.",
])])
write("BadWord", ["idx", "text"], [[i, w] for i, w in enumerate([
    "시발", "씨발", "ㅅㅂ", "병신", "ㅂㅅ", "개새끼", "새끼", "좆", "존나", "미친놈", "미친년", "닥쳐", "꺼져",
    "fuck", "shit", "bitch", "asshole", "bastard", "dick", "cunt", "운영자", "관리자", "admin", "gamemaster",
])])

if __name__ == "__main__":
    for s in (0, 6, 12, 13, 18, 24, 30, 36):
        e = enemies[stage_monsters[s][0]]
        print("stage %2d  level %5.1f  hp %8s  exp %7s  stone %s" % (s, stage_level(s), e[6], e[7], stages[s][7]))
