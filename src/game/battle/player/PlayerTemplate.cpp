/*
 * Assembles the mage and the battle controls in code, object by object. BuildPlayer stacks the
 * physics body, the mirrored view with its weapon, the name tag and the controllers, passing each
 * component references to the parts made before it. BuildBattleUi lays out the widgets block by
 * block: pictures and labels first, then the component that drives them, then the button
 * subscriptions that call into that component. A few pointers are carried from the earlier blocks
 * to the last one, which hangs the keyboard hints on them. The small helpers in the unnamed
 * namespace fix the placement and picture conventions that the layout relies on.
 */
#include "game/battle/player/PlayerTemplate.h"

#include <array>
#include <utility>
#include <vector>

#include "game/framework/PopupBackdrop.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/MainCameraController.h"
#include "game/battle/hud/AutoButton.h"
#include "game/battle/hud/UiKeyboardHints.h"
#include "game/battle/hud/UiMoveStick.h"
#include "game/battle/hud/UiPlayerHpBar.h"
#include "game/battle/hud/UiPlayerMpBar.h"
#include "game/battle/hud/UiPlayerSkillInputBoard.h"
#include "game/battle/hud/UiPotionUseToggle.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/battle/player/PlayerCostumeView.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/player/PlayerNickNameBoard.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/player/PlayerViewController.h"
#include "game/battle/player/WeaponChangeTest.h"
#include "game/battle/player/WeaponEquipView.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/framework/CommonString.h"
#include "game/framework/LayerMasks.h"
#include "game/framework/PopupBackdrop.h"

namespace mageborn {

engine::GameObject& PlayerTemplate::BuildPlayer(engine::Scene& scene, engine::Vec2 position,
                                                const engine::Observable<bool>& autoMode) {
  // Held until the function returns, so the scope spans every object and component made below.
  engine::Scene::BuildScope build(scene);
  // The pivot is at the feet: the landing test compares pivots, and the drop ray starts there.
  engine::GameObject& player = scene.CreateGameObject("Player");
  player.SetTag(std::string(Tags::Player));
  player.SetLayer(LayerMasks::PlayerLayer);
  player.transform().SetPosition(position);
  auto& rb = player.AddComponent<engine::Rigidbody2D>();
  rb.SetMass(mass);
  // Without this a collision could tip the box over, and the feet would no longer be straight
  // below the body.
  rb.SetFreezeRotation(true);
  rb.SetContinuous(true);
  auto& body = player.AddComponent<engine::BoxCollider2D>(bodySize);
  // Lifts the box by half its height, 0.85, so it spans 0 to 1.7 above the pivot at the feet.
  body.SetOffset({0, bodySize.y * 0.5f});
  body.SetMaterial({0.f, 0.f});  // no friction, so the body never sticks to a platform's side

  engine::GameObject& view = scene.CreateGameObject("CharacterView", &player.transform());
  auto& skeleton = view.AddComponent<engine::SkeletonRenderer>();
  // The sorting orders form one stack: body 50, weapon 51, glow 52, name 60. A new layer has to
  // fit between these numbers.
  skeleton.sortingOrder = 50;
  view.AddComponent<PlayerViewController>();
  view.AddComponent<PlayerCostumeView>(skeleton);

  // A child of the view, so the weapon mirrors together with the body when the mage turns.
  engine::GameObject& weapon = scene.CreateGameObject("Weapon", &view.transform());
  weapon.AddComponent<WeaponChangeTest>(view.transform());
  auto& weaponSprite = weapon.AddComponent<engine::SpriteRenderer>();
  weaponSprite.sortingOrder = 51;
  engine::ParticleSettings glowSettings;
  // At rate 0 the system gives off no steady stream of its own; WeaponEquipView receives it below
  // along with the sprite.
  glowSettings.rate = 0.f;
  glowSettings.texture = "images/fx/particle_dot";
  glowSettings.startColor = engine::Color{1.f, 0.85f, 0.4f, 0.9f};
  glowSettings.speedMin = 0.2f;
  glowSettings.speedMax = 0.6f;
  glowSettings.startSize = 0.25f;
  auto& glow = weapon.AddComponent<engine::ParticleSystem>(glowSettings);
  glow.sortingOrder = 52;
  weapon.AddComponent<WeaponEquipView>(weaponSprite, glow);

  // On the body, not the view: the view mirrors when the mage turns, the name must not.
  engine::GameObject& tag = scene.CreateGameObject("PlayerNickNameBoard", &player.transform());
  // 1.7 + 0.55 puts the name 2.25 above the feet, clear of the top of the box.
  tag.transform().SetLocalPosition({0, bodySize.y + 0.55f});
  auto& name = tag.AddComponent<engine::WorldText>();
  name.sortingOrder = 60;
  name.style.size = 20;
  name.style.bold = true;
  name.style.outline = 2;
  name.style.color = engine::Color::Rgba8(255, 244, 214);
  name.style.alignH = engine::TextAlignH::Center;
  name.style.alignV = engine::TextAlignV::Middle;
  tag.AddComponent<PlayerNickNameBoard>(name);

  engine::GameObject& feet = scene.CreateGameObject("JumpRayPos", &player.transform());
  // Slightly above the pivot, so the point lies inside the body's box and not on its lower edge.
  feet.transform().SetLocalPosition({0, 0.1f});

  // The mover is added before the caster because the caster takes a reference to it. Both receive
  // the same autoMode observable, so they see one shared state.
  auto& moveController = player.AddComponent<PlayerMoveController>(
      PlayerMoveController::Parts{rb, body, view.transform(), feet.transform()}, autoMode);
  player.AddComponent<PlayerSkillCaster>(moveController, autoMode);
  player.AddComponent<PlayerStatusController>();

  // The zoom setting drives the scene's camera, wherever the scene put it.
  if (auto* camera = scene.FindObjectOfType<engine::Camera2D>()) {
    // The camera belongs to the scene, not to the mage, so it may already carry a controller; the
    // check keeps a second build from adding another.
    if (camera->GetComponent<MainCameraController>() == nullptr) {
      camera->gameObject().AddComponent<MainCameraController>(*camera);
    }
  }
  return player;
}

}  // namespace mageborn

namespace mageborn {

namespace {

using engine::UiStyle;

// Uses one point as both anchors and as the pivot, so the position is the distance between
// matching corners of parent and element. With anchor {1, 0} and position {-36, 36}, the element's
// bottom right corner sits 36 left of and 36 above the parent's bottom right corner. The size is
// then absolute, because both anchors coincide.
engine::RectTransform& Place(engine::GameObject& o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::RectTransform& rt = UiStyle::RectOf(o);
  rt.SetAnchors(anchor, anchor);
  rt.pivot = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

// Aspect is preserved by default; callers whose picture must fill its box switch that off on the
// returned reference. Touch blocking is left as the image has it, so purely decorative pictures
// must clear raycastTarget themselves.
engine::Image& Picture(engine::GameObject& o, const char* sprite, engine::Color fallback = engine::Color::Clear()) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.fallbackColor = fallback;
  image.preserveAspect = true;
  return image;
}

// The key of a control on a small dark disc in its top-left corner, inside the frame's gold
// ring (which takes the outer 14 px of the slot picture) rather than on it.
engine::GameObject& KeyBadge(engine::Transform& control, const std::string& key) {
  engine::GameObject& badge = UiStyle::Node(control, "KeyBadge");
  Place(badge, {0, 1}, {15, -15}, {30, 30});
  auto& disc = badge.AddComponent<engine::Image>();
  disc.color = engine::Color{0.06f, 0.04f, 0.1f, 0.9f};
  // Half of the 30-pixel side, which rounds the square into a full circle.
  disc.cornerRadius = 15;
  disc.frameColor = UiStyle::kGold;
  disc.frameWidth = 2;
  // The badge lies on top of a control, so it must let presses through to the button beneath.
  disc.raycastTarget = false;
  engine::Text& text = UiStyle::Label(badge.transform(), "Key", key, 19, engine::TextAlignH::Center, true);
  UiStyle::RectOf(text.gameObject()).Stretch();
  text.color = engine::Color::White();
  text.outline = 1;
  text.raycastTarget = false;
  return badge;
}

}  // namespace

// The blocks can be reordered only with care: the hints at the end dereference the pad, jump and
// potion pointers that earlier blocks set. setAuto is moved into the auto button, so it is empty
// from then on.
void PlayerTemplate::BuildBattleUi(engine::Transform& canvas, const engine::Observable<bool>& autoMode,
                                   std::function<void(bool)> setAuto) {
  engine::Scene& scene = canvas.gameObject().scene();
  engine::Scene::BuildScope build(scene);
  engine::Transform* padObject = nullptr;
  engine::Transform* jumpObject = nullptr;
  engine::GameObject* potionKey = nullptr;

  // HP and MP beside the level badge.
  {
    engine::GameObject& hp = UiStyle::Node(canvas, "HpBar");
    Place(hp, {0, 1}, {112, -18}, {272, 34});
    Picture(hp, "images/ui/gauge_frame", UiStyle::kInset).preserveAspect = false;
    engine::GameObject& mp = UiStyle::Node(canvas, "MpBar");
    Place(mp, {0, 1}, {112, -58}, {272, 34});
    Picture(mp, "images/ui/gauge_frame", UiStyle::kInset).preserveAspect = false;
    // Builds the inside of one gauge and returns the pieces its controller needs. Both bars share
    // it, which is why the MP bar is also handed a UiPlayerHpBar::Parts.
    auto fillBar = [](engine::GameObject& frame, const char* sprite, engine::Color color) -> UiPlayerHpBar::Parts {
      engine::GameObject& fill = UiStyle::Node(frame.transform(), "Fill");
      engine::RectTransform& rt = UiStyle::RectOf(fill);
      rt.Stretch(7, 6, 7, 6);
      // With the pivot at the left edge, scaling the fill horizontally keeps its left end in
      // place: at 0.5 the right half is empty.
      rt.pivot = {0, 0.5f};
      auto& image = Picture(fill, sprite, color);
      image.preserveAspect = false;
      image.raycastTarget = false;
      engine::Text& text = UiStyle::Label(frame.transform(), "Value", "", 20, engine::TextAlignH::Center, true);
      UiStyle::RectOf(text.gameObject()).Stretch();
      text.outline = 2;
      // A light wash over the gauge that fades at once: every change of the value or its
      // maximum shows without hiding the numbers.
      engine::GameObject& flash = UiStyle::Node(frame.transform(), "Flash");
      UiStyle::RectOf(flash).Stretch(7, 6, 7, 6);
      auto& wash = flash.AddComponent<engine::Image>();
      wash.color = engine::Color{1, 1, 1, 0.45f};
      wash.cornerRadius = 4;
      wash.raycastTarget = false;
      // Starts fully transparent, so the wash is invisible until the animation is first played.
      flash.AddComponent<engine::CanvasGroup>().alpha = 0;
      auto& animator = flash.AddComponent<engine::UiAnimator>();
      engine::UiAnimation play{engine::UiAnimation::Kind::FadeOut, 0.22f};
      // The object stays active after the 0.22 seconds, so the next change can replay the
      // animation without reactivating it.
      play.deactivateWhenDone = false;
      animator.Add("Play", play);
      return {text, fill.transform(), animator};
    };
    hp.AddComponent<UiPlayerHpBar>(fillBar(hp, "images/ui/gauge_hp", {0.85f, 0.2f, 0.2f, 1}));
    mp.AddComponent<UiPlayerMpBar>(fillBar(mp, "images/ui/gauge_mp", {0.25f, 0.45f, 0.95f, 1}));
  }

  // Move pad: four touch regions over the pad's base, each lit while held.
  {
    engine::GameObject& pad = UiStyle::Node(canvas, "MovePad");
    Place(pad, {0, 0}, {36, 36}, {264, 264});
    Picture(pad, "images/ui/movepad_base", {0, 0, 0, 0.35f}).raycastTarget = false;
    padObject = &pad.transform();
    // The 264-pixel pad is a 3x3 grid of 88-pixel cells, and the regions take the four edge cells:
    // Up at {88, 176} is the middle column of the top row. The corners and the centre belong to no
    // direction.
    const struct {
      const char* name;
      const char* sprite;
      engine::Vec2 at;
      void (UiMoveStick::*press)();
    } regions[4] = {
        {"Up", "images/ui/movepad_up", {88, 176}, &UiMoveStick::Top},
        {"Down", "images/ui/movepad_down", {88, 0}, &UiMoveStick::Down},
        {"Left", "images/ui/movepad_left", {0, 88}, &UiMoveStick::Left},
        {"Right", "images/ui/movepad_right", {176, 88}, &UiMoveStick::Right},
    };
    // Two passes are needed: UiMoveStick takes all four highlights when it is constructed, and the
    // buttons can only be wired once the stick exists.
    std::array<engine::Button*, 4> touches{};
    std::array<engine::Ref<engine::GameObject>, 4> arrows;
    for (size_t i = 0; i < 4; ++i) {
      engine::GameObject& region = UiStyle::Node(pad.transform(), regions[i].name);
      Place(region, {0, 0}, regions[i].at, {88, 88});
      region.AddComponent<engine::Image>().color = engine::Color::Clear();  // a touch area only
      touches[i] = &region.AddComponent<engine::Button>();
      // The highlight covers the whole pad, like the base picture.
      engine::GameObject& lit = UiStyle::Node(pad.transform(), std::string(regions[i].name) + "Lit");
      UiStyle::RectOf(lit).Stretch();
      // Each highlight spans the whole pad, so if it took touches it would cover the neighbouring
      // regions.
      Picture(lit, regions[i].sprite).raycastTarget = false;
      arrows[i] = &lit;
    }
    UiMoveStick* stick = &pad.AddComponent<UiMoveStick>(autoMode, arrows);
    for (size_t i = 0; i < 4; ++i) {
      engine::Button& button = *touches[i];
      // Copied out of the table because the lambda outlives this block, while regions does not.
      auto press = regions[i].press;
      button.Own(button.onPointerDown.Subscribe([stick, press] { (stick->*press)(); }));
      // Releasing any region ends the touch in the same way, whatever its direction.
      button.Own(button.onPointerUp.Subscribe([stick] { stick->EndTouch(); }));
    }
  }

  // Jump, with space on a keyboard.
  {
    engine::GameObject& jump = UiStyle::Node(canvas, "JumpButton");
    Place(jump, {1, 0}, {-36, 36}, {150, 150});
    Picture(jump, "images/ui/jump_button", UiStyle::kGold);
    jumpObject = &jump.transform();
    auto& button = jump.AddComponent<engine::Button>();
    // Bound to pointer down rather than click, so the jump starts on touch and not on release. The
    // mover is looked up at each press instead of being captured.
    button.Own(button.onPointerDown.Subscribe([] {
      // Null: the jump button outlives the mage during a scene change.
      if (auto* mover = PlayerMoveController::InstanceOrNull()) mover->OnClickJumpButton();
    }));
  }

  // Four skill slots left of the jump button; the icon is its own radial cooldown fill.
  {
    engine::GameObject& board = UiStyle::Node(canvas, "SkillSlots");
    // The jump button covers 36 to 186 pixels from the right edge, so starting at 206 leaves a gap
    // of 20.
    Place(board, {1, 0}, {-206, 36}, {496, 112});
    std::array<engine::Image*, 4> icons{};
    std::array<engine::Button*, 4> presses{};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& slot = UiStyle::Node(board.transform(), "Slot" + std::to_string(i));
      // Slots run from right to left in steps of 124, a 112-pixel slot plus a gap of 12. Slot 0,
      // with key 1, is nearest the jump button, and slot 3 starts 372 further left, ending at 484
      // of the board's 496.
      Place(slot, {1, 0}, {-124.f * static_cast<float>(i), 0}, {112, 112});
      Picture(slot, "images/ui/skill_slot", UiStyle::kInset);
      engine::GameObject& iconObject = UiStyle::Node(slot.transform(), "Icon");
      UiStyle::RectOf(iconObject).Stretch(10, 10, 10, 10);
      auto& icon = Picture(iconObject, "images/ui/skill_slot");
      icon.type = engine::Image::Type::Filled;
      icon.fillMethod = engine::Image::FillMethod::Radial360;
      icon.fillOrigin = engine::Image::FillOrigin::Top;
      // The icon covers most of the slot, and the press has to reach the button on the slot
      // itself.
      icon.raycastTarget = false;
      icons[static_cast<size_t>(i)] = &icon;
      KeyBadge(slot.transform(), std::to_string(i + 1));
      presses[static_cast<size_t>(i)] = &slot.AddComponent<engine::Button>();
    }
    auto& slots = board.AddComponent<UiPlayerSkillInputBoard>(autoMode, icons);
    // Wired in a second loop because the board needs all four icons before it can be constructed.
    // The index is captured by value, since the loop variable is gone when a click arrives.
    for (int i = 0; i < 4; ++i) {
      engine::Button& button = *presses[static_cast<size_t>(i)];
      button.Own(button.onClick.Subscribe([&slots, i] { slots.OnClickSkillSlot(i); }));
    }
  }

  // Potion button with its count, cooldown cover and kind chooser; the threshold toggles and
  // the auto button beside it.
  {
    engine::GameObject& potion = UiStyle::Node(canvas, "PotionButton");
    Place(potion, {1, 0}, {-206, 170}, {112, 112});
    Picture(potion, "images/ui/skill_slot", UiStyle::kInset);
    // Collected across this block and handed over once the chooser is built, so the icon, cover,
    // count, popup and per-kind labels are all set by the time UiQuickButtons is constructed.
    // Fields not yet reached stay null.
    UiQuickButtons::Parts parts{};
    engine::GameObject& iconObject = UiStyle::Node(potion.transform(), "Icon");
    UiStyle::RectOf(iconObject).Stretch(14, 18, 14, 10);
    parts.currentSelectPotionIcon = &Picture(iconObject, UiQuickButtons::potionIcons[0]);
    parts.currentSelectPotionIcon->raycastTarget = false;
    engine::GameObject& mask = UiStyle::Node(potion.transform(), "CoolTime");
    UiStyle::RectOf(mask).Stretch(6, 6, 6, 6);
    auto& cover = Picture(mask, "images/ui/skill_cooldown", {0, 0, 0, 0.6f});
    cover.type = engine::Image::Type::Filled;
    cover.fillMethod = engine::Image::FillMethod::Radial360;
    cover.raycastTarget = false;
    parts.potionCoolTimeMask = &cover;
    engine::Text& count = UiStyle::Label(potion.transform(), "Count", "", 20, engine::TextAlignH::Center, true);
    Place(count.gameObject(), {0.5f, 0}, {0, 2}, {112, 26});
    count.outline = 2;
    count.raycastTarget = false;
    parts.currentSelectPotionDescription = &count;
    potionKey = &KeyBadge(potion.transform(), "Q");

    engine::GameObject& choose = UiStyle::Node(canvas, "PotionChoose");
    // 206 + 112 + 12 = 330, which leaves a gap of 12 to the left of the potion button.
    Place(choose, {1, 0}, {-330, 170}, {112, 112});
    Picture(choose, "images/ui/button_blue", {0.2f, 0.35f, 0.7f, 1}).preserveAspect = false;
    engine::Text& chooseLabel =
        UiStyle::Label(choose.transform(), "Label", "포션\n선택", 22, engine::TextAlignH::Center, true);
    UiStyle::RectOf(chooseLabel.gameObject()).Stretch();
    chooseLabel.raycastTarget = false;
    // Created here but wired further down, once there is a UiQuickButtons to call.
    auto& chooseButton = choose.AddComponent<engine::Button>();

    // A popup over the dimmed field: the field scene raises it above every other widget.
    engine::GameObject& layer = UiStyle::Node(canvas, "PotionSelectPopup");
    UiStyle::RectOf(layer).Stretch();
    PopupBackdrop::Build(layer.transform(), 0.55f);
    engine::Image& panel = UiStyle::Panel(layer.transform(), "Panel", {600, 460});
    UiStyle::RectOf(panel.gameObject()).anchoredPosition = {0, 10};
    // The narrowing below takes 152 from each side, 120 for the close button, 16 for its margin
    // and 16 of air, so the title stays centred in the panel.
    engine::Text& chooserTitle = UiStyle::TitleBand(panel.transform(), "포션 선택");
    // Narrowed to the middle so the close button in the corner stands clear of it.
    UiStyle::RectOf(chooserTitle.transform().parent()->gameObject()).sizeDelta.x = -2 * (120 + 16 + 16);
    parts.selectPopup = &layer;
    layer.SetActive(false);
    std::array<engine::Button*, 3> picks{};
    for (int kind = 0; kind < 3; ++kind) {
      engine::GameObject& cell = UiStyle::Node(panel.transform(), "Potion" + std::to_string(kind));
      // Kinds 0, 1 and 2 land at x = -180, 0 and 180, which centres the row in the panel.
      Place(cell, {0.5f, 0.5f}, {-180.f + 180.f * static_cast<float>(kind), 50}, {120, 120});
      Picture(cell, UiQuickButtons::potionIcons[static_cast<size_t>(kind)]);
      engine::Text& remain = UiStyle::Label(cell.transform(), "Remain", "0", 22, engine::TextAlignH::Center, true);
      Place(remain.gameObject(), {0.5f, 1}, {0, 0}, {150, 28});
      remain.outline = 2;
      parts.remainText[static_cast<size_t>(kind)] = &remain;
      engine::Button& pick = UiStyle::TextButton(cell.transform(), "Select", "선택", {140, 88});
      // Hangs under the cell: the button's lower edge is 92 below the cell's and it is 88 tall,
      // leaving a gap of 4.
      Place(pick.gameObject(), {0.5f, 0}, {0, -92}, {140, 88});
      // The chooser is built hidden: the label is found among inactive objects too.
      parts.selectText[static_cast<size_t>(kind)] = pick.gameObject().GetComponentInChildren<engine::Text>(true);
      picks[static_cast<size_t>(kind)] = &pick;
    }
    // The potions go on before their button, in the order their Start and Update run.
    auto& quick = potion.AddComponent<UiQuickButtons>(parts);
    auto& use = potion.AddComponent<engine::Button>();
    use.Own(use.onClick.Subscribe([&quick] { quick.UsePotion(true); }));
    chooseButton.Own(chooseButton.onClick.Subscribe([&quick] { quick.ShowSelectPopup(); }));
    for (int kind = 0; kind < 3; ++kind) {
      engine::Button& pick = *picks[static_cast<size_t>(kind)];
      pick.Own(pick.onClick.Subscribe([&quick, kind] { quick.OnClickSelect(kind); }));
    }

    // The automatic-use threshold sits in the chooser, under the potion kinds.
    engine::Text& autoTitle =
        UiStyle::Label(panel.transform(), "AutoTitle", "자동 사용 (HP 기준)", 22, engine::TextAlignH::Left, true);
    Place(autoTitle.gameObject(), {0, 0}, {28, 104}, {300, 30});
    engine::GameObject& toggles = UiStyle::Node(panel.transform(), "PotionToggles");
    Place(toggles, {0.5f, 0}, {0, 16}, {540, 88});
    const char* labels[3] = {"30%", "60%", "90%"};
    std::array<engine::Toggle*, 3> thresholds{};
    for (int i = 0; i < 3; ++i) {
      engine::Toggle& t = UiStyle::CheckBox(toggles.transform(), "Toggle" + std::to_string(i), labels[i], {170, 88});
      // Steps of 180 with a width of 170 end at 360 + 170 = 530, inside the 540-pixel row.
      Place(t.gameObject(), {0, 0}, {180.f * static_cast<float>(i), 0}, {170, 88});
      thresholds[static_cast<size_t>(i)] = &t;
    }
    toggles.AddComponent<UiPotionUseToggle>(thresholds);
    engine::Button& close =
        UiStyle::TextButton(panel.transform(), "Close", "닫기", {120, 88}, UiStyle::ButtonColor::Grey);
    Place(close.gameObject(), {1, 1}, {-16, -10}, {120, 88});
    // Only hides the popup, so its contents are kept for the next opening. The pointer is copied
    // into the lambda, and the button lives inside that same layer.
    close.Own(close.onClick.Subscribe([popup = &layer] { popup->SetActive(false); }));

    // A gold halo behind the button while auto-hunt runs.
    engine::GameObject& glow = UiStyle::Node(canvas, "AutoEffect");
    // The halo exceeds the 150x100 button by 8 on every side: 166x116, with its corner moved by 8
    // both ways. Moving or resizing the button means changing both.
    Place(glow, {1, 0}, {-28, 192}, {166, 116});
    auto& halo = glow.AddComponent<engine::Image>();
    halo.color = engine::Color{1.f, 0.85f, 0.3f, 0.8f};
    halo.cornerRadius = 22;
    halo.raycastTarget = false;
    engine::GameObject& autoObject = UiStyle::Node(canvas, "AutoButton");
    Place(autoObject, {1, 0}, {-36, 200}, {150, 100});
    Picture(autoObject, "images/ui/button_purple", {0.45f, 0.25f, 0.7f, 1}).preserveAspect = false;
    engine::Text& autoLabel =
        UiStyle::Label(autoObject.transform(), "Label", "자동", 28, engine::TextAlignH::Center, true);
    UiStyle::RectOf(autoLabel.gameObject()).Stretch();
    autoLabel.outline = 2;
    autoLabel.raycastTarget = false;
    // Takes the halo as well as the mode, so one component governs the whole control; the click
    // below only forwards to it.
    auto& autoButton = autoObject.AddComponent<AutoButton>(autoMode, std::move(setAuto), &glow);
    auto& press = autoObject.AddComponent<engine::Button>();
    press.Own(press.onClick.Subscribe([&autoButton] { autoButton.OnClickButton(); }));
  }

  // Key labels on the controls they stand for, shown once the keyboard has been used.
  {
    engine::GameObject& hintsObject = UiStyle::Node(canvas, "KeyboardHints");
    UiStyle::RectOf(hintsObject).Stretch();
    std::vector<engine::GameObject*> hints;
    // Adds a caption to an existing control and records it in hints, so every label made this way
    // is handed to UiKeyboardHints.
    auto label = [&](engine::Transform& on, const char* text, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
      engine::Text& t = UiStyle::Label(on, "KeyHint", text, 18, engine::TextAlignH::Center, true);
      Place(t.gameObject(), anchor, at, size);
      t.outline = 2;
      t.color = UiStyle::kCream;
      t.raycastTarget = false;
      hints.push_back(&t.gameObject());
    };
    // The 80x48 caption fits the pad's empty centre cell, clear of the four arrows.
    label(*padObject, "WASD\n방향키", {0.5f, 0.5f}, {0, 0}, {80, 48});
    label(*jumpObject, "Space", {0.5f, 0}, {0, 10}, {100, 24});
    // The potion's badge joins the list and is managed with the captions. The badges on the skill
    // slots are not added, so UiKeyboardHints is not given them.
    hints.push_back(potionKey);
    hintsObject.AddComponent<UiKeyboardHints>(std::move(hints));
  }
}

}  // namespace mageborn
