/*
 * Builds a demonstration scene from two functions registered under one build index: the first sets
 * up the stage with its walkers and emitters, the second the widgets on a canvas. Small helpers
 * place sprites, solid boxes, walkers and particle emitters, and UiStyle supplies the widgets.
 * Once built, the scene runs through components and event handlers. The handlers hold references
 * or pointers to objects created here, so those objects must live as long as the subscriptions do.
 */
#include "engine/showcase/ShowcaseScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/showcase/SkeletonPlayer.h"
#include "engine/showcase/SkillCooldown.h"
#include "engine/showcase/Wanderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"

namespace mageborn::engine {

namespace {

// World height of the walking surface. The floor, the wall and both walkers are placed from it, so
// they move together when it changes.
constexpr float kFloorTop = -3.6f;

// Stays silent when the engine has no audio module, so callers need no check of their own.
void Sound(Engine& engine, const char* clip, float volume = 1.0f) {
  if (auto* audio = engine.module<AudioModule>()) audio->PlayEffect(clip, volume);
}

// The texture path doubles as the object's name. The position is the picture's centre, and
// pixelsPerUnit sets its world size: 128 pixels at 128 per unit cover one unit.
GameObject& SpriteAt(Scene& scene, const std::string& texture, Vec2 position, float pixelsPerUnit, int order,
                     Transform* parent = nullptr) {
  GameObject& o = scene.CreateGameObject(texture, parent);
  o.transform().SetPosition(position);
  auto& sprite = o.AddComponent<SpriteRenderer>(Sprite{texture, {}, pixelsPerUnit, {0.5f, 0.5f}});
  sprite.sortingOrder = order;
  return o;
}

// A static box on a named layer.
void Solid(Scene& scene, const char* name, const Rect& r, const char* layer) {
  GameObject& o = scene.CreateGameObject(name);
  // A negative layer number from the lookup becomes layer 0.
  o.SetLayer(std::max(0, LayerMask::NameToLayer(layer)));
  o.transform().SetPosition(r.center());
  o.AddComponent<BoxCollider2D>(Vec2{r.width, r.height});
}

// A platform from the theme's three tile pieces, solid along its top.
void Platform(Scene& scene, float left, int pieces, float top) {
  constexpr float kTile = 1.0f;  // 128 px at 128 px per unit
  for (int i = 0; i < pieces; ++i) {
    // The left piece is tested first, so a platform of one piece shows the left tile; three pieces
    // give left, centre, right.
    const char* piece = i == 0 ? "images/theme/0/tile_left"
                               : (i == pieces - 1 ? "images/theme/0/tile_right" : "images/theme/0/tile_center");
    SpriteAt(scene, piece, {left + kTile * (static_cast<float>(i) + 0.5f), top - 0.3f}, 128, -10);
  }
  // The box is 0.1 narrower than the tiles at each end: three pieces from -6.6 are drawn to -3.6
  // but solid from -6.5 to -3.7. Its upper edge lies exactly at top.
  Solid(scene, "Platform", {left + 0.1f, top - 0.6f, kTile * static_cast<float>(pieces) - 0.2f, 0.6f}, "Platform");
}

// A walker with its body: the box stands on the object's position (the feet).
Wanderer& Walker(GameObject& o, Vec2 size, const char* layer) {
  o.SetLayer(std::max(0, LayerMask::NameToLayer(layer)));
  auto& body = o.AddComponent<Rigidbody2D>();
  // Keeps the walker upright when contacts would otherwise tip the box over.
  body.SetFreezeRotation(true);
  auto& box = o.AddComponent<BoxCollider2D>(size);
  // Lifts the box by half its height, so a box 1.8 high is centred 0.9 above the feet and its
  // lower edge meets the object's position.
  box.SetOffset({0, size.y * 0.5f});
  // No friction, so walking speed is what the walker asks for, against floor and walls alike.
  box.SetMaterial(PhysicsMaterial2D{0, 0});
  // Wanderer::Start looks up the body and the box on this object, so both are added along with it.
  return o.AddComponent<Wanderer>();
}

// Leaves the system as configured; callers fire it with Emit or start it with Play.
ParticleSystem& Emitter(Scene& scene, std::string name, Vec2 at, ParticleSettings settings, int order = 20) {
  GameObject& o = scene.CreateGameObject(std::move(name));
  o.transform().SetPosition(at);
  auto& p = o.AddComponent<ParticleSystem>(std::move(settings));
  p.sortingOrder = order;
  return p;
}

// A one-off spray of particles fired with Emit.
ParticleSettings Burst(float speedMin, float speedMax, float lifeMin, float lifeMax, float size, Color from, Color to) {
  ParticleSettings s;
  s.rate = 0;
  s.looping = false;
  s.speedMin = speedMin;
  s.speedMax = speedMax;
  s.lifetimeMin = lifeMin;
  s.lifetimeMax = lifeMax;
  s.startSize = size;
  // Particles shrink to 15 percent over their life, so a start size of 0.3 ends at 0.045.
  s.endSize = size * 0.15f;
  s.startColor = from;
  s.endColor = to;
  return s;
}

void BuildWorld(Scene& scene) {
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.AddComponent<Camera2D>().orthographicSize = 5.0f;

  // Three parallax layers of the demon-castle garden, scaled to fill the view's height.
  SpriteAt(scene, "images/theme/0/bg_far", {0, 0}, 57.6f, -100);
  // Each layer has a second copy 17.7 units to the right, which is about 1020 picture pixels at
  // 57.6 per unit. The sorting orders -100, -90 and -80 stack the layers from far to near.
  SpriteAt(scene, "images/theme/0/bg_far", {17.7f, 0}, 57.6f, -100);
  SpriteAt(scene, "images/theme/0/bg_mid", {0, -0.5f}, 57.6f, -90);
  SpriteAt(scene, "images/theme/0/bg_mid", {17.7f, -0.5f}, 57.6f, -90);
  SpriteAt(scene, "images/theme/0/bg_near", {0, -2.6f}, 57.6f, -80);
  SpriteAt(scene, "images/theme/0/bg_near", {17.7f, -2.6f}, 57.6f, -80);

  // Ten pieces two units apart, centred from x -9 to 9, each with its centre half a unit below the
  // walking surface.
  for (int i = 0; i < 10; ++i) {
    SpriteAt(scene, "images/theme/0/floor", {-9.0f + 2.0f * static_cast<float>(i), kFloorTop - 0.5f}, 128, -5);
  }
  // Reaches from x -20 to 20, well past the drawn floor. It must be on the Platform layer, because
  // Wanderer looks for ground on that layer alone.
  Solid(scene, "BottomBlock", {-20, kFloorTop - 2, 40, 2}, "Platform");
  Platform(scene, -6.6f, 3, -1.2f);
  Platform(scene, -2.4f, 3, 0.6f);
  // The wall the monster bounces off, two blocks high on the floor.
  for (int i = 0; i < 2; ++i)
    SpriteAt(scene, "images/theme/0/wall", {2.75f, kFloorTop + 1.0f + 2.0f * static_cast<float>(i)}, 128, -6);
  // On Default rather than Platform, so Wanderer's ground, ledge and pass-through probes ignore
  // the wall and it acts through collision contacts. It covers x 2.5 to 3 and four units up from
  // the floor.
  Solid(scene, "Wall", {2.5f, kFloorTop, 0.5f, 4}, "Default");
  // Stands over the middle of the left platform: -6.6 plus half of its three units is -5.1, and
  // -1.2 is that platform's top.
  SpriteAt(scene, "images/theme/0/portal", {-5.1f, -1.2f + 0.86f}, 128, -7);

  // The mage walks the floor and hops up the platforms now and then.
  GameObject& mage = scene.CreateGameObject("Mage");
  mage.transform().SetPosition({-5.0f, kFloorTop});
  // The renderer goes on before SkeletonPlayer, whose Awake looks it up to hand over the skeleton
  // and skips the handover when it finds none.
  mage.AddComponent<SkeletonRenderer>().imagePrefix = "images/";
  mage.GetComponent<SkeletonRenderer>()->sortingOrder = 10;
  mage.AddComponent<SkeletonPlayer>("skeletons/mage", "costume1");
  auto& mageWalk = Walker(mage, {0.7f, 1.8f}, "Player");
  mageWalk.speed = 2.0f;
  mageWalk.patrolMin = -7.0f;
  // Turns the mage short of the wall: at 1.6, half its 0.7 width reaches 1.95, while the wall's
  // face is at 2.5.
  mageWalk.patrolMax = 1.6f;
  mageWalk.climbsPlatforms = true;
  mageWalk.jumpSpeed = 13.5f;

  GameObject& slime = scene.CreateGameObject("Slime");
  slime.transform().SetPosition({-1.0f, kFloorTop});
  slime.AddComponent<SkeletonRenderer>().imagePrefix = "images/";
  slime.GetComponent<SkeletonRenderer>()->sortingOrder = 9;
  slime.AddComponent<SkeletonPlayer>("skeletons/monster_slime").tint = Color::Rgba8(120, 230, 110);
  auto& slimeWalk = Walker(slime, {0.9f, 0.8f}, "Enemy");
  // Keeps the slime's box solid at all times, since Wanderer then returns before it would make the
  // box a trigger.
  slimeWalk.oneWayPlatforms = false;
  slimeWalk.speed = 3.0f;
  // Jumps again on each physics step that finds it standing, at the low speed below, so it moves
  // in small hops.
  slimeWalk.hopping = true;
  slimeWalk.jumpSpeed = 4.5f;
  slimeWalk.patrolMin = -7.5f;

  // A puff where the slime hits the wall, and the portal's slow sparkle.
  const ParticleSettings puff =
      Burst(1.5f, 3.5f, 0.3f, 0.6f, 0.25f, Color::Rgba8(190, 255, 170), Color::Rgba8(120, 220, 120, 0));
  // The position given here is just a start value; each bounce moves the emitter before firing it.
  auto& wallPuff = Emitter(scene, "WallPuff", {2.4f, kFloorTop + 0.5f}, puff);
  slimeWalk.Own(slimeWalk.onWallBounce.Subscribe([&wallPuff, &slime] {
    // The slime's position is at its feet, so this puts the puff near the right side of its 0.9 by
    // 0.8 box, at half height, where it meets the wall.
    wallPuff.transform().SetPosition(slime.transform().position() + Vec2{0.4f, 0.4f});
    wallPuff.Emit(14);
  }));

  ParticleSettings sparkle;
  sparkle.rate = 14;
  sparkle.direction = 90;
  sparkle.spread = 70;
  sparkle.speedMin = 0.3f;
  sparkle.speedMax = 1.0f;
  sparkle.lifetimeMin = 0.8f;
  sparkle.lifetimeMax = 1.6f;
  sparkle.startSize = 0.16f;
  sparkle.endSize = 0.02f;
  sparkle.startColor = Color::Rgba8(200, 150, 255);
  sparkle.endColor = Color::Rgba8(255, 220, 255, 0);
  sparkle.texture = "images/fx/particle_star";
  // Unlike the bursts, which have rate 0 and wait for Emit, this emitter runs on its own rate and
  // has to be started.
  Emitter(scene, "PortalSparkle", {-5.1f, -0.2f}, sparkle).Play();
}

// Anchor and pivot both sit at the top centre, so y is the distance of the widget's upper edge
// from the parent's top, negative downwards, and x shifts its centre. With y -82 and height 80 a
// widget covers 82 to 162 below the top.
RectTransform& PlaceTop(GameObject& o, float y, Vec2 size, float x = 0) {
  auto& rt = UiStyle::RectOf(o);
  rt.anchorMin = rt.anchorMax = {0.5f, 1};
  rt.pivot = {0.5f, 1};
  rt.anchoredPosition = {x, y};
  rt.sizeDelta = size;
  return rt;
}

void BuildInfoPanel(Transform& root) {
  Image& panel = UiStyle::Panel(root, "InfoPanel", {470, 286});
  UiStyle::RectOf(panel.gameObject()).Place({0, 1}, {16, -16}, {470, 286});
  UiStyle::TitleBand(panel.transform(), "엔진 쇼케이스");
  struct Line {
    const char* text;
    int size;
  };
  const Line lines[] = {
      {"<size=36>마법사의 <color=#ffcf5aff>모험</color>이 시작됩니다</size>", 30},
      {"<color=#7ad0ffff>파란 마나석</color> · <color=#ff7a6aff>붉은 물약</color> · <color=#9bea7aff>초록 등급</color>",
       22},
      {"<color=#c59bffff>보라색 전설</color> 지팡이 <size=30><color=#ffb347ff>+15</color></size>", 24},
      {"작은 글씨 16: 한글 가나다라마바사 0123456789", 16},
  };
  // Starts below the title band and steps down by each line's height plus a gap of 4. The first
  // line, size 30, is 57 high, so the second starts at -143; the last ends near -269, inside the
  // 286-high panel.
  float y = -82;
  for (const Line& l : lines) {
    Text& t = UiStyle::Label(panel.transform(), "Line", l.text, l.size, TextAlignH::Left);
    PlaceTop(t.gameObject(), y, {430, static_cast<float>(l.size) * 1.9f});
    t.outline = 1;
    y -= static_cast<float>(l.size) * 1.9f + 4;
  }
}

// Builds the popup switched off and returns the two things needed to open it: the root to activate
// and the panel's animator. The root carries its own animator, which the caller fetches from it.
void BuildPopup(Scene& scene, Engine& engine, UiAnimator*& animatorOut, GameObject*& rootOut) {
  // Order 10 against the main canvas's 0 puts the popup over the other widgets.
  Canvas& canvas = UiStyle::CreateCanvas(scene, "PopupCanvas", 10);
  GameObject& root = UiStyle::Node(canvas.transform(), "Popup");
  UiStyle::RectOf(root).Stretch();
  auto& rootAnimator = root.AddComponent<UiAnimator>();
  rootAnimator.Add("open", {UiAnimation::Kind::FadeIn, 0.2f});
  rootAnimator.Add("close", {UiAnimation::Kind::FadeOut, 0.2f});
  root.AddComponent<CanvasGroup>();
  // The dim cover also keeps presses from reaching the screen behind.
  auto& dim = root.AddComponent<Image>();
  dim.color = Color{0, 0, 0, 0.55f};

  Image& panel = UiStyle::Panel(root.transform(), "Panel", {560, 330});
  auto& panelAnimator = panel.gameObject().AddComponent<UiAnimator>();
  // Adds a pop to the panel on top of the root's fade. The panel has no close animation, so
  // closing is left to the root's fade-out.
  panelAnimator.Add("open", {UiAnimation::Kind::PopIn, 0.3f});
  UiStyle::TitleBand(panel.transform(), "알림");
  Text& message = UiStyle::Label(panel.transform(), "Message",
                                 "팝업은 <color=#ffcf5aff>열림 애니메이션</color>과 함께 나타나고, 뒤의 화면은 눌리지 "
                                 "않습니다. 확인을 누르면 닫힙니다.",
                                 24, TextAlignH::Center);
  message.wrap = true;
  PlaceTop(message.gameObject(), -84, {490, 130});
  Button& ok = UiStyle::TextButton(panel.transform(), "Ok", "확인", {200, 76}, UiStyle::ButtonColor::Green);
  auto& okRect = UiStyle::RectOf(ok.gameObject());
  okRect.Place({0.5f, 0}, {0, 22}, {200, 76});
  ok.Own(ok.onClick.Subscribe([&engine, &rootAnimator] {
    Sound(engine, "sounds/Effect_sound/Button");
    rootAnimator.SetTrigger("close");
  }));
  animatorOut = &panelAnimator;
  rootOut = &root;
  // Comes last, once the whole popup is built; the open button switches it on.
  root.SetActive(false);
}

// Stacks the widgets down a panel at the right edge, with fixed distances from its top. Changing
// one widget's height means moving those below it by hand.
void BuildControls(Scene& scene, Engine& engine, Transform& root) {
  Image& panel = UiStyle::Panel(root, "Widgets", {404, 690});
  UiStyle::RectOf(panel.gameObject()).Place({1, 0.5f}, {-14, 0}, {404, 690});
  UiStyle::TitleBand(panel.transform(), "위젯");
  Transform& p = panel.transform();

  // Fire: particles at the mage and a sound, and a counter.
  Button& fire = UiStyle::TextButton(p, "Fire", "불꽃 발사!", {220, 80}, UiStyle::ButtonColor::Yellow);
  // Button and counter share a row: centred at -70 and 220 wide, the button ends at x 40, and the
  // counter, 120 wide around 120, starts at 60.
  PlaceTop(fire.gameObject(), -82, {220, 80}, -70);
  Text& count = UiStyle::Label(p, "FireCount", "누른 횟수 0", 22, TextAlignH::Center);
  PlaceTop(count.gameObject(), -96, {120, 52}, 120);
  ParticleSettings burst = Burst(2, 6, 0.4f, 0.9f, 0.3f, Color::Rgba8(255, 200, 80), Color::Rgba8(255, 80, 30, 0));
  burst.gravityScale = 0.4f;
  auto& fireBurst = Emitter(scene, "FireBurst", {0, 0}, burst, 30);
  // The count has to outlive this function, so the click handler holds a shared pointer to it
  // instead of a reference to a local.
  auto clicks = std::make_shared<int>(0);
  fire.Own(fire.onClick.Subscribe([&engine, &scene, &fireBurst, &count, clicks] {
    ++*clicks;
    count.text = "누른 횟수 <color=#ffcf5aff>" + std::to_string(*clicks) + "</color>";
    // Looks the mage up at each click, because it keeps walking. If there is none, the burst still
    // fires from wherever the emitter last was.
    if (GameObject* mage = scene.Find("Mage"))
      fireBurst.transform().SetPosition(mage->transform().position() + Vec2{0, 1.2f});
    fireBurst.Emit(40);
    Sound(engine, "sounds/Effect_sound/SkillFire");
  }));

  Toggle& music = UiStyle::CheckBox(p, "Music", "배경 음악", {340, 60});
  PlaceTop(music.gameObject(), -176, {340, 60});
  // The click sound plays for both on and off; the new state then decides whether the music starts
  // or stops.
  music.Own(music.onValueChanged.Subscribe([&engine](bool on) {
    Sound(engine, "sounds/Effect_sound/Button");
    if (auto* audio = engine.module<AudioModule>()) {
      if (on) {
        audio->PlayMusic("sounds/bgm/field_0");
      } else {
        audio->StopMusic();
      }
    }
  }));

  Text& volumeLabel = UiStyle::Label(p, "VolumeLabel", "효과음 볼륨 80%", 22, TextAlignH::Left);
  PlaceTop(volumeLabel.gameObject(), -240, {340, 34});
  Slider& volume = UiStyle::SliderBar(p, "Volume", {340, 48});
  PlaceTop(volume.gameObject(), -274, {340, 48});
  // Must agree with the 80% written in the label: setting the value without notifying skips the
  // handler that updates the text and passes the volume on.
  volume.SetValueWithoutNotify(0.8f);
  volume.Own(volume.onValueChanged.Subscribe([&engine, &volumeLabel](float v) {
    // Adding 0.5 rounds to the nearest percent where the cast alone would cut off: 0.567 gives
    // 57.2 and so 57, not 56.
    volumeLabel.text = "효과음 볼륨 " + std::to_string(static_cast<int>(v * 100 + 0.5f)) + "%";
    if (auto* audio = engine.module<AudioModule>()) audio->SetEffectsVolume(v);
  }));

  InputField& name = UiStyle::TextInput(p, "Name", "이름을 입력하세요", {340, 64});
  PlaceTop(name.gameObject(), -334, {340, 64});
  name.characterLimit = 8;
  Text& greeting = UiStyle::Label(p, "Greeting", "반가워요, 모험가님!", 22, TextAlignH::Center);
  PlaceTop(greeting.gameObject(), -400, {340, 34});
  name.Own(name.onValueChanged.Subscribe([&greeting](const std::string& s) {
    // A name is player text: shown without markup.
    greeting.richText = false;
    // An emptied field falls back to the default word, which brings back the greeting the label
    // started with.
    greeting.text = "반가워요, " + (s.empty() ? std::string("모험가") : s) + "님!";
  }));

  ScrollRect& list = UiStyle::ScrollList(p, "Quests", {340, 140}, 6);
  PlaceTop(list.gameObject(), -440, {340, 140});
  static constexpr const char* kQuests[] = {"슬라임 10마리 처치", "고블린 대장 물리치기", "마나석 30개 모으기",
                                            "이상한 숲 탐험",     "박쥐 동굴 정화",       "해골 기사 격파",
                                            "지옥문 봉인",        "보물 상자 열기",       "물약 5개 만들기",
                                            "마왕성 정원 산책",   "전설 지팡이 강화",     "길드에 가입하기"};
  // Incremented before use, so numbering starts at 1. Twelve rows of 48 need at least 576 of
  // height against the list's 140, which gives it something to scroll.
  int row = 0;
  for (const char* quest : kQuests) {
    ++row;
    GameObject& item = UiStyle::Node(list.content->transform(), "Quest");
    UiStyle::RectOf(item).sizeDelta = {300, 48};
    auto& back = item.AddComponent<Image>();
    // Alternates the row shade: odd rows, the first included, are a little brighter than even
    // ones.
    back.color = row % 2 == 0 ? Color{1, 1, 1, 0.06f} : Color{1, 1, 1, 0.12f};
    back.cornerRadius = 8;
    // A pressed scale of 1 keeps the row at full size while it is held.
    item.AddComponent<Button>().pressedScale = 1.0f;
    Text& t = UiStyle::Label(item.transform(), "Label",
                             "<color=#ffcf5aff>" + std::to_string(row) + ".</color> " + quest, 22, TextAlignH::Left);
    UiStyle::RectOf(t.gameObject()).Stretch(14, 0, 8, 0);
  }

  UiAnimator* popupAnimator = nullptr;
  GameObject* popupRoot = nullptr;
  BuildPopup(scene, engine, popupAnimator, popupRoot);
  Button& open = UiStyle::TextButton(p, "OpenPopup", "팝업 열기", {260, 80}, UiStyle::ButtonColor::Blue);
  UiStyle::RectOf(open.gameObject()).Place({0.5f, 0}, {0, 20}, {260, 80});
  // Both pointers are captured by value, since the variables holding them end with this function;
  // the objects they point to belong to the scene.
  open.Own(open.onClick.Subscribe([&engine, popupAnimator, popupRoot] {
    Sound(engine, "sounds/Effect_sound/PopupOpen");
    // BuildPopup leaves the root inactive, so it is switched on before the triggers. Both
    // animators get one: the root fades in over 0.2 while the panel pops in over 0.3.
    popupRoot->SetActive(true);
    popupRoot->GetComponent<UiAnimator>()->SetTrigger("open");
    popupAnimator->SetTrigger("open");
  }));
}

// A skill slot: pressing it starts a cooldown drawn as a radial sweep over the icon.
void BuildSkillSlot(Engine& engine, Transform& root) {
  GameObject& slot = UiStyle::Node(root, "SkillSlot");
  UiStyle::RectOf(slot).Place({0, 0}, {28, 44}, {112, 112});
  auto& frame = slot.AddComponent<Image>();
  frame.sprite = "images/ui/skill_slot";
  frame.fallbackColor = UiStyle::kInset;
  frame.cornerRadius = 16;
  frame.frameColor = UiStyle::kGold;
  frame.frameWidth = 3;
  auto& button = slot.AddComponent<Button>();
  GameObject& icon = UiStyle::Node(slot.transform(), "Icon");
  UiStyle::RectOf(icon).Stretch(12, 12, 12, 12);
  auto& iconImage = icon.AddComponent<Image>();
  iconImage.sprite = "images/icon/skill/skill_5";
  iconImage.fallbackColor = Color::Rgba8(255, 120, 40);
  // The icon lies over the slot, so it takes no presses itself and leaves them to the slot's
  // button. The cooldown cover does the same.
  iconImage.raycastTarget = false;
  GameObject& cover = UiStyle::Node(slot.transform(), "Cooldown");
  UiStyle::RectOf(cover).Stretch(12, 12, 12, 12);
  auto& coverImage = cover.AddComponent<Image>();
  coverImage.color = Color{0, 0, 0, 0.62f};
  // A filled image shows just the part given by fillAmount, which SkillCooldown::Update sets each
  // frame to the share of cooldown left.
  coverImage.type = Image::Type::Filled;
  coverImage.fillMethod = Image::FillMethod::Radial360;
  coverImage.fillOrigin = Image::FillOrigin::Top;
  coverImage.raycastTarget = false;
  Text& label = UiStyle::Label(slot.transform(), "Label", "스킬", 20, TextAlignH::Center, true);
  UiStyle::RectOf(label.gameObject()).Place({0.5f, 0}, {0, -30}, {112, 28});
  label.outline = 2;

  auto& cooldown = slot.AddComponent<SkillCooldown>();
  cooldown.cover = &coverImage;
  // Begins partway through: 0.65 of the default 3 seconds leaves 1.95 seconds to run.
  cooldown.Start(0.65f);
  button.Own(button.onClick.Subscribe([&engine, &cooldown] {
    // A press during the cooldown gives an error sound and leaves the remaining time untouched.
    if (cooldown.running()) {
      Sound(engine, "sounds/Effect_sound/Error", 0.6f);
      return;
    }
    cooldown.Start();
    Sound(engine, "sounds/Effect_sound/SkillThunder");
  }));
}

void BuildInterface(Scene& scene) {
  Engine& engine = scene.engine();
  Canvas& canvas = UiStyle::CreateCanvas(scene, "ShowcaseCanvas", 0);
  BuildInfoPanel(canvas.transform());
  BuildControls(scene, engine, canvas.transform());
  BuildSkillSlot(engine, canvas.transform());
}

}  // namespace

// Builds nothing yet; it hands the scene system the two builder functions under the given index.
void RegisterShowcaseScene(Engine& engine, int buildIndex) {
  engine.scenes().Register(buildIndex, SceneDefinition{"Showcase", {BuildWorld, BuildInterface}});
}

}  // namespace mageborn::engine
