/*
 * Reads skeleton JSON into plain structs and writes such structs back as JSON. Parse takes bones,
 * slots, skins and animations in that order, because each stage checks names against lists filled
 * before it; slots and timelines then store indexes instead of names. Format errors found here and
 * errors thrown by the JSON library leave as std::runtime_error, to which LoadFile adds the path.
 * ToJson turns the indexes back into names under the keys that Parse reads.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace mageborn::engine {
namespace {

using nlohmann::json;

// [[noreturn]] lets functions such as ParseCurve end in a call to this without a return value.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("skeleton: " + what); }

Color ParseColor(const json& j, const std::string& where) {
  if (!j.is_string()) Fail(where + ": colour must be a \"#rrggbb[aa]\" text");
  std::string s = j.get<std::string>();
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  // Alpha starts at 255, so the six-digit form is opaque.
  unsigned v[4] = {0, 0, 0, 255};
  // Checked in full before the conversion, because std::stoul by itself would accept a sign or
  // leading blanks and stop quietly at a bad character.
  bool ok = (s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!ok) Fail(where + ": bad colour \"" + j.get<std::string>() + "\"");
  // Two digits make one channel: "#ff8000" gives 255, 128, 0 and keeps the alpha of 255.
  for (size_t i = 0; i < s.size() / 2; ++i) v[i] = static_cast<unsigned>(std::stoul(s.substr(i * 2, 2), nullptr, 16));
  return Color::Rgba8(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                      static_cast<uint8_t>(v[3]));
}

std::string ColorText(const Color& c) {
  // Clamping keeps each channel within two hex digits, and rounding picks the nearest step: 0.5
  // becomes 127.5, then 128, written as "80".
  auto b = [](float f) { return static_cast<unsigned>(std::lround(mathf::Clamp01(f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

float Num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  // Only an absent key takes the fallback. A key that is present but null or text is an error.
  if (!it->is_number()) Fail(std::string("\"") + key + "\" must be a number");
  return it->get<float>();
}

Curve ParseCurve(const json& key) {
  auto it = key.find("curve");
  if (it == key.end()) return Curve::Linear;
  // A curve that is not text throws a JSON exception here, which Parse reports as a bad field.
  std::string c = it->get<std::string>();
  if (c == "linear") return Curve::Linear;
  if (c == "stepped") return Curve::Stepped;
  Fail("unknown curve \"" + c + "\"");
}

float KeyTime(const json& key, const std::string& where) {
  // A key without a time sits at 0.
  float t = Num(key, "time", 0);
  if (t < 0) Fail(where + ": negative key time");
  return t;
}

template <typename Key>
void SortKeys(std::vector<Key>& keys) {
  // Sampling searches by time, so the order in the file must not matter. The sort is stable to
  // keep keys of equal time in file order, and KeyBefore then picks the later one. Two keys at
  // time 1 thus make a jump: values blend towards the first and continue from the second.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Needs the bones and slots of `data` to be complete, since it resolves each name to an index and
// refuses unknown ones.
Animation ParseAnimation(const SkeletonData& data, const std::string& name, const json& j) {
  Animation anim;
  anim.name = name;
  std::string where = "animation \"" + name + "\"";
  if (auto bones = j.find("bones"); bones != j.end()) {
    for (auto& [boneName, props] : bones->items()) {
      int bone = data.FindBone(boneName);
      if (bone < 0) Fail(where + ": unknown bone \"" + boneName + "\"");
      for (auto& [prop, keys] : props.items()) {
        BoneTimeline tl;
        tl.bone = bone;
        if (prop == "rotate") tl.property = BoneProperty::Rotate;
        else if (prop == "translate") tl.property = BoneProperty::Translate;
        else if (prop == "scale") tl.property = BoneProperty::Scale;
        else Fail(where + ": unknown bone timeline \"" + prop + "\"");
        // A missing x or y has to leave the setup pose alone, which means 1 for a factor and 0 for
        // an offset. A scale key with only "x": 2 becomes (2, 1).
        float def = tl.property == BoneProperty::Scale ? 1.0f : 0.0f;
        for (const json& k : keys) {
          BoneKey key;
          key.time = KeyTime(k, where);
          key.curve = ParseCurve(k);
          if (tl.property == BoneProperty::Rotate) {
            // The angle is stored in x, where Animation::Apply reads it; y stays 0.
            key.x = Num(k, "angle", 0);
          } else {
            key.x = Num(k, "x", def);
            key.y = Num(k, "y", def);
          }
          tl.keys.push_back(key);
        }
        SortKeys(tl.keys);
        anim.bones.push_back(std::move(tl));
      }
    }
  }
  if (auto slots = j.find("slots"); slots != j.end()) {
    for (auto& [slotName, props] : slots->items()) {
      int slot = data.FindSlot(slotName);
      if (slot < 0) Fail(where + ": unknown slot \"" + slotName + "\"");
      for (auto& [prop, keys] : props.items()) {
        if (prop == "attachment") {
          AttachmentTimeline tl{slot, {}};
          for (const json& k : keys) {
            auto n = k.find("name");
            // A missing name and a null one both become the empty text that hides the slot.
            tl.keys.push_back({KeyTime(k, where), n == k.end() || n->is_null() ? "" : n->get<std::string>()});
          }
          SortKeys(tl.keys);
          anim.attachments.push_back(std::move(tl));
        } else if (prop == "color") {
          ColorTimeline tl{slot, {}};
          // A key without a colour counts as opaque white, while one with a malformed colour is
          // refused.
          for (const json& k : keys)
            tl.keys.push_back(
                {KeyTime(k, where), ParseColor(k.value("color", json("#ffffffff")), where), ParseCurve(k)});
          SortKeys(tl.keys);
          anim.colors.push_back(std::move(tl));
        } else {
          Fail(where + ": unknown slot timeline \"" + prop + "\"");
        }
      }
    }
  }
  // Must come after all timelines are read and sorted, because LastKeyTime looks at the last key
  // of each. A given duration may go beyond the keys: with 2 and a last key at 1.5, the final
  // values hold for the last half second.
  anim.duration = Num(j, "duration", anim.LastKeyTime());
  if (anim.duration < 0) Fail(where + ": negative duration");
  return anim;
}

json KeyJson(const BoneKey& k, BoneProperty p) {
  json j{{"time", k.time}};
  if (p == BoneProperty::Rotate) j["angle"] = k.x;
  else j["x"] = k.x, j["y"] = k.y;
  // The linear curve is left out because ParseCurve assumes it when the field is absent.
  if (k.curve == Curve::Stepped) j["curve"] = "stepped";
  return j;
}

}  // namespace

// Looks up the slot first and then the attachment within it, so the same attachment name can mean
// a different image in each slot. A miss at either level gives null, on which Skeleton tries the
// default skin.
const Attachment* Skin::Find(const std::string& slot, const std::string& attachment) const {
  auto s = slots.find(slot);
  if (s == slots.end()) return nullptr;
  auto a = s->second.find(attachment);
  return a == s->second.end() ? nullptr : &a->second;
}

// A linear search that also works while Parse is still filling the list; the duplicate and parent
// checks depend on that.
int SkeletonData::FindBone(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

// Skeleton keeps the returned pointer as its current skin, so the list of skins must not change
// while a skeleton uses the data.
const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
  for (const Skin& s : skins)
    if (s.name == skinName) return &s;
  return nullptr;
}

// Track entries hold on to the returned pointer, so the list of animations must stay unchanged
// while an AnimationState plays from it.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
  for (const Animation& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

SkeletonData SkeletonData::Parse(const std::string& text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    Fail(std::string("not valid JSON: ") + e.what());
  }
  // Fail throws std::runtime_error, which is no json::exception, so its messages pass the handler
  // below unchanged. That handler only rewords errors from the JSON library, such as a missing
  // "name" or a value of the wrong type.
  try {
    SkeletonData data;
    if (auto s = j.find("skeleton"); s != j.end()) data.name = s->value("name", "");
    // The array is itself the range of the loop, so the temporary lives until the loop ends. An
    // absent list counts as empty.
    for (const json& b : j.value("bones", json::array())) {
      BoneData bone;
      bone.name = b.at("name").get<std::string>();
      // Lookups by name return the first match, so a second bone of the same name could never be
      // reached.
      if (data.FindBone(bone.name) >= 0) Fail("duplicate bone \"" + bone.name + "\"");
      if (auto p = b.find("parent"); p != b.end() && !p->is_null()) {
        // The bone itself is not in the list yet, so it cannot name itself as parent, and cycles
        // are ruled out as well.
        bone.parent = data.FindBone(p->get<std::string>());
        // Parents must come first: that is what lets one pass pose the whole tree.
        if (bone.parent < 0)
          Fail("bone \"" + bone.name + "\" names parent \"" + p->get<std::string>() + "\" before it is defined");
      }
      bone.position = {Num(b, "x", 0), Num(b, "y", 0)};
      bone.rotation = Num(b, "rotation", 0);
      bone.scale = {Num(b, "scaleX", 1), Num(b, "scaleY", 1)};
      data.bones.push_back(std::move(bone));
    }
    for (const json& s : j.value("slots", json::array())) {
      SlotData slot;
      slot.name = s.at("name").get<std::string>();
      if (data.FindSlot(slot.name) >= 0) Fail("duplicate slot \"" + slot.name + "\"");
      std::string boneName = s.at("bone").get<std::string>();
      slot.bone = data.FindBone(boneName);
      if (slot.bone < 0) Fail("slot \"" + slot.name + "\" names unknown bone \"" + boneName + "\"");
      // Without an attachment, or with null, the slot starts out hidden.
      if (auto a = s.find("attachment"); a != s.end() && !a->is_null()) slot.attachment = a->get<std::string>();
      if (auto c = s.find("color"); c != s.end()) slot.color = ParseColor(*c, "slot \"" + slot.name + "\"");
      data.slots.push_back(std::move(slot));
    }
    // Kept in locals: items() over a temporary would dangle.
    const json skinsJ = j.value("skins", json::object());
    for (auto& [skinName, slots] : skinsJ.items()) {
      Skin skin;
      skin.name = skinName;
      for (auto& [slotName, atts] : slots.items()) {
        // Skins keep slot names instead of indexes, so a misspelt name would otherwise go
        // unnoticed and its images would just not show.
        if (data.FindSlot(slotName) < 0) Fail("skin \"" + skinName + "\" names unknown slot \"" + slotName + "\"");
        for (auto& [attName, a] : atts.items()) {
          Attachment att;
          // The attachment's own name serves as the image name unless one is given, so an entry
          // "sword" with no fields uses the image "sword", sized 1 by 1 with a centred pivot.
          att.image = a.value("image", attName);
          att.offset = {Num(a, "x", 0), Num(a, "y", 0)};
          att.rotation = Num(a, "rotation", 0);
          att.size = {Num(a, "width", 1), Num(a, "height", 1)};
          att.pivot = {Num(a, "pivotX", 0.5f), Num(a, "pivotY", 0.5f)};
          skin.slots[slotName][attName] = std::move(att);
        }
      }
      data.skins.push_back(std::move(skin));
    }
    const json animsJ = j.value("animations", json::object());
    // The JSON object keeps its keys sorted, so animations end up in order of name and not in file
    // order. Code should find them by name and not by position.
    for (auto& [animName, a] : animsJ.items()) data.animations.push_back(ParseAnimation(data, animName, a));
    return data;
  } catch (const json::exception& e) {
    Fail(std::string("bad field: ") + e.what());
  }
}

SkeletonData SkeletonData::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("skeleton: cannot open " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Parse(ss.str());
  } catch (const std::runtime_error& e) {
    // The path goes in front of the message Parse built, as in "hero.json: skeleton: bad field:
    // ...".
    throw std::runtime_error(path + ": " + e.what());
  }
}

std::string SkeletonData::ToJson() const {
  json j;
  j["skeleton"] = {{"name", name}, {"format", 1}};
  json bonesJ = json::array();
  // Written in index order, which puts parents before their children again, as Parse demands.
  for (const BoneData& b : bones) {
    json bj{{"name", b.name},         {"x", b.position.x},   {"y", b.position.y},
            {"rotation", b.rotation}, {"scaleX", b.scale.x}, {"scaleY", b.scale.y}};
    // A root gets no "parent" field, which Parse reads as having none.
    if (b.parent >= 0) bj["parent"] = bones[static_cast<size_t>(b.parent)].name;
    bonesJ.push_back(std::move(bj));
  }
  j["bones"] = std::move(bonesJ);
  json slotsJ = json::array();
  for (const SlotData& s : slots) {
    json sj{{"name", s.name}, {"bone", bones[static_cast<size_t>(s.bone)].name}, {"color", ColorText(s.color)}};
    if (!s.attachment.empty()) sj["attachment"] = s.attachment;
    slotsJ.push_back(std::move(sj));
  }
  j["slots"] = std::move(slotsJ);
  json skinsJ = json::object();
  for (const Skin& skin : skins) {
    // Starts as an object so that a skin without attachments is written as {} and not as null.
    json sk = json::object();
    for (const auto& [slotName, atts] : skin.slots)
      for (const auto& [attName, a] : atts)
        sk[slotName][attName] = {{"image", a.image},       {"x", a.offset.x},    {"y", a.offset.y},
                                 {"rotation", a.rotation}, {"width", a.size.x},  {"height", a.size.y},
                                 {"pivotX", a.pivot.x},    {"pivotY", a.pivot.y}};
    skinsJ[skin.name] = std::move(sk);
  }
  j["skins"] = std::move(skinsJ);
  json animsJ = json::object();
  for (const Animation& a : animations) {
    json aj{{"duration", a.duration}};
    for (const BoneTimeline& tl : a.bones) {
      // The order must match BoneProperty, whose value is used as the index: Scale is 2 and picks
      // "scale".
      static const char* names[] = {"rotate", "translate", "scale"};
      json& keys = aj["bones"][bones[static_cast<size_t>(tl.bone)].name][names[static_cast<int>(tl.property)]];
      // operator[] creates the missing levels with a null at the end; the array makes a timeline
      // without keys come out as [].
      keys = json::array();
      for (const BoneKey& k : tl.keys) keys.push_back(KeyJson(k, tl.property));
    }
    for (const AttachmentTimeline& tl : a.attachments) {
      json& keys = aj["slots"][slots[static_cast<size_t>(tl.slot)].name]["attachment"];
      keys = json::array();
      // An empty name is written as null, which Parse turns back into the empty text.
      for (const AttachmentKey& k : tl.keys)
        keys.push_back({{"time", k.time}, {"name", k.attachment.empty() ? json(nullptr) : json(k.attachment)}});
    }
    for (const ColorTimeline& tl : a.colors) {
      json& keys = aj["slots"][slots[static_cast<size_t>(tl.slot)].name]["color"];
      keys = json::array();
      for (const ColorKey& k : tl.keys) {
        json kj{{"time", k.time}, {"color", ColorText(k.color)}};
        if (k.curve == Curve::Stepped) kj["curve"] = "stepped";
        keys.push_back(std::move(kj));
      }
    }
    animsJ[a.name] = std::move(aj);
  }
  j["animations"] = std::move(animsJ);
  // Indents by one space per level, which keeps the file readable line by line.
  return j.dump(1);
}

}  // namespace mageborn::engine
