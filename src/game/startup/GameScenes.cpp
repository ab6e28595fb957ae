/*
 * Registers the game's three scenes and lays out the start and loading screens in code. The start
 * scene first makes the managers that outlive it, in an order that later ones rely on, then builds
 * the title screen and the sign-in. If a start-up fault is pending, it stops early with a fault
 * object in place of the start button. Instance checks guard the managers, so building the start
 * scene again adds only what is still missing.
 */
#include "game/startup/GameScenes.h"

#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/SceneMusic.h"
#include "game/framework/SettingData.h"
#include "game/framework/SoundManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PacketProxy.h"
#include "game/data/player/SaveManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/AdManager.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupBackdrop.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/framework/SystemMessage.h"
#include "game/framework/UiSystemMessage.h"
#include "game/modes/GameManager.h"
#include "game/startup/Exit.h"
#include "game/startup/GameEscapeManager.h"
#include "game/startup/GoogleManager.h"
#include "game/startup/PlayerData.h"
#include "game/startup/PreScene.h"
#include "game/startup/PreSceneStartButton.h"
#include "game/startup/PushManager.h"
#include "game/startup/StartupFault.h"
#include "game/startup/StartupServices.h"
#include "game/startup/UiLoading.h"
#include "game/startup/UiNickNameInputBoard.h"

namespace mageborn {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Text that does not begin with a number, or a number too large for an int, gives 0. Reading stops
// at the first character that is not a digit, so "12" gives 12 and "1.4.2" gives 1.
int ParseAppVersion(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (...) {
    return 0;
  }
}

// The default order of 0 keeps these screens beneath the quit popup's canvas, which uses 900.
GameObject& MakeCanvas(engine::Scene& scene, const char* name, int order = 0) {
  GameObject& object = scene.CreateGameObject(name);
  object.AddComponent<engine::Canvas>().sortOrder = order;
  return object;
}

// A full-screen picture layer (the theme backgrounds keep their aspect by covering the screen).
engine::Image& Backdrop(engine::Transform& parent, const std::string& sprite, Color tint = Color::White()) {
  GameObject& object = engine::UiStyle::Node(parent, "Backdrop");
  engine::UiStyle::RectOf(object).Stretch();
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = tint;
  image.raycastTarget = false;
  return image;
}

// Adds the layers from far to near, so each nearer one is drawn over those before it. Theme 0
// reads its pictures from images/theme/0/.
void ThemeBackground(engine::Transform& parent, int thema) {
  const std::string dir = "images/theme/" + std::to_string(thema) + "/";
  Backdrop(parent, dir + "bg_far");
  Backdrop(parent, dir + "bg_mid");
  engine::Image& near = Backdrop(parent, dir + "bg_near");
  auto& rect = engine::UiStyle::RectOf(near.gameObject());
  // Replaces the full stretch that Backdrop set. Anchors from 0 to 1 across and 0 to 0.5 upwards,
  // with no extra size or offset, hold the near layer to the lower half of the parent at any
  // resolution.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0.5f};
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
}

}  // namespace

void GameScenes::Register(engine::Engine& engine, StartupServices& services, SceneBuilder buildField) {
  auto& scenes = engine.scenes();
  // The builder keeps a reference and reads services each time the scene is built, so changes made
  // after Register are seen.
  scenes.Register(kStartScene, {"Start", {[&services](engine::Scene& s) { BuildStartScene(s, services); }}});
  scenes.Register(kLoadingScene, {"Loading", {[](engine::Scene& s) { BuildLoadingScene(s); }}});
  // The field is built in a few stages so the loading bar moves.
  scenes.Register(kFieldScene, {"Field", {[](engine::Scene&) {}, std::move(buildField)}});
}

void GameScenes::BuildSurvivingManagers(engine::Scene& scene, StartupServices& services) {
  // Made even while a fault is pending, since it comes before the early return. Its own instance
  // check stops a later start scene from building a second one.
  if (!PopupManager::IsInstance()) {
    PopupManager::Build(scene, {services.device, services.storePageUrl, services.cafePageUrl});
  }
  if (!AdManager::IsInstance()) {
    std::function<bool()> removeAdOwned = services.removeAdOwned;
    // The default looks in the player's table on each call, not once here: DatabaseManager does
    // not exist yet on the first pass, and until it does the answer is false.
    if (!removeAdOwned) {
      removeAdOwned = [] {
        return DatabaseManager::IsInstance() && DatabaseManager::Instance().userInfoTable.HasRemoveAd();
      };
    }
    scene.manager()
        .persistentScene()
        .CreateGameObject("AdManager")
        .AddComponent<AdManager>(services.ads, std::move(removeAdOwned));
  }
  // The rest waits for a save to play on: a fault at start-up may still be answered.
  if (SaveManager::IsInstance() || StartupFault::Pending(services)) return;
  PopupManager& popups = PopupManager::Instance();

  // With a null client, DatabaseManager and PacketProxy are left out, while the other managers are
  // still created.
  if (services.client != nullptr && !DatabaseManager::IsInstance()) {
    DatabaseManager::Install(std::make_unique<DatabaseManager>(*services.client));
    DatabaseManager::Instance().UsePopups(popups);
  }

  engine::Scene& keep = scene.manager().persistentScene();
  GameObject& managers = keep.CreateGameObject("Managers");
  managers.AddComponent<RoutineExecuter>();
  managers.AddComponent<CommonUiContainer>();
  CommonResourceContainer::SetResources(&scene.manager().engine().resources());
  if (services.client != nullptr) managers.AddComponent<PacketProxy>(*services.client);
  managers.AddComponent<SaveManager>(ParseAppVersion(services.appVersion));
  // The options first: the game manager, the sound and the field read them from the start.
  managers.AddComponent<SettingData>();
  managers.AddComponent<SoundManager>();
  managers.AddComponent<GameManager>();
  managers.AddComponent<PlayerData>(services.client);
  managers.AddComponent<PushManager>(services.client, services.device);
  // Called after the managers above exist, so the hook can use them; an empty hook is skipped.
  if (services.addManagers) services.addManagers(managers, services.client);

  GameEscapeManager::Build(scene, services.device);
}

void GameScenes::BuildStartScene(engine::Scene& scene, StartupServices& services) {
  // Must come first: the nickname board below subscribes to PlayerData, which this call creates
  // when no fault is pending.
  BuildSurvivingManagers(scene, services);
  scene.CreateGameObject("PreScene").AddComponent<PreScene>();
  scene.CreateGameObject("Music").AddComponent<SceneMusic>(SceneMusic::kTitle);

  engine::Scene::BuildScope build(scene);
  GameObject& canvas = MakeCanvas(scene, "StartCanvas");
  ThemeBackground(canvas.transform(), 0);
  // A soft dark glow behind the title keeps it readable over any theme; it thins out to nothing
  // at its edges instead of cutting across the sky.
  GameObject& band = engine::UiStyle::Node(canvas.transform(), "TitleShade");
  // Centred at 66% of the height, between the title at 70% and the subtitle at 53%. At 1240 wide
  // against the title's 1100, it reaches 70 past the title box on each side.
  engine::UiStyle::RectOf(band).Place({0.5f, 0.66f}, {0, 0}, {1240, 320});
  auto& shade = band.AddComponent<engine::Image>();
  shade.sprite = "images/ui/title_shade";
  shade.color = Color{1, 1, 1, 0.6f};
  shade.raycastTarget = false;

  engine::Text& title =
      engine::UiStyle::Label(canvas.transform(), "Title", "MAGEBORN", 112, engine::TextAlignH::Center, true);
  engine::UiStyle::RectOf(title.gameObject()).Place({0.5f, 0.7f}, {0, 0}, {1100, 140});
  title.color = engine::UiStyle::kGold;
  title.outline = 4;
  title.outlineColor = Color::Rgba8(40, 16, 8, 255);
  engine::Text& subtitle = engine::UiStyle::Label(canvas.transform(), "Subtitle", "마왕성의 견습 마법사", 40,
                                                  engine::TextAlignH::Center, true);
  engine::UiStyle::RectOf(subtitle.gameObject()).Place({0.5f, 0.53f}, {0, 0}, {900, 60});
  subtitle.outline = 2;

  engine::Button& start = engine::UiStyle::TextButton(canvas.transform(), "StartButton", "", {360, 104});
  engine::UiStyle::RectOf(start.gameObject()).Place({0.5f, 0.22f}, {0, 0}, {360, 104});
  ButtonSoundPlayer::Attach(start);
  // The button's label is the start text; the waiting text sits in its place until ready.
  engine::Text* startLabel = start.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  // The button was made with an empty label, so its text is set on the child named "Label". The
  // pointer is used again below, where PreSceneStartButton receives the label's object.
  startLabel->text = "게임 시작";
  startLabel->fontSize = 36;
  engine::Text& wait = engine::UiStyle::Label(canvas.transform(), "WaitText", "서버에 접속하는 중입니다...", 30);
  engine::UiStyle::RectOf(wait.gameObject()).Place({0.5f, 0.22f}, {0, 0}, {700, 60});
  wait.outline = 2;
  auto& blink = wait.gameObject().AddComponent<engine::UiAnimator>();
  blink.Add("Show", {engine::UiAnimation::Kind::FadeIn, 0.8f});
  blink.SetTrigger("Show");

  if (StartupFault::Pending(services)) {
    start.gameObject().SetActive(false);
    wait.gameObject().SetActive(false);
    GameObject& fault = scene.CreateGameObject("StartupFault");
    fault.AddComponent<StartupFault>(services);
    // No quit popup exists before a save is open: the back key leaves at once.
    fault.AddComponent<Exit>();
    // Leaves before GoogleManager is made: its log-in goes on to use DatabaseManager and
    // PlayerData, which BuildSurvivingManagers does not create while a fault is pending.
    return;
  }

  canvas.AddComponent<PreSceneStartButton>(
      PreSceneStartButton::Parts{start, startLabel->gameObject(), wait.gameObject()});

  engine::Text& version =
      engine::UiStyle::Label(canvas.transform(), "Version", "v" + services.appVersion, 20, engine::TextAlignH::Right);
  engine::UiStyle::RectOf(version.gameObject()).Place({1, 0}, {-16, 10}, {200, 30});
  version.color = engine::UiStyle::kCream.WithAlpha(0.7f);

  UiNickNameInputBoard& board = UiNickNameInputBoard::Build(
      canvas.transform(), UiNickNameInputBoard::Services{services.client, services.device, services.termsPageUrl,
                                                         services.startStoryDialog});
  // Hidden until PlayerData reports a missing nickname, or until GoogleManager, which is handed
  // the board below, activates it after a new sign-up.
  board.gameObject().SetActive(false);
  if (PlayerData::IsInstance()) {
    // PlayerData stays alive after this scene and its board are gone, and the lambda holds the
    // board by plain reference, so the subscription is given to the board to own.
    board.Own(PlayerData::Instance().whenNickNameMissing.Subscribe([&board] { board.gameObject().SetActive(true); }));
  }

  // Made last because it needs the board. Its Start begins the version check, which leads on to
  // sign-in, log-in and loading the tables.
  scene.CreateGameObject("GoogleManager")
      .AddComponent<GoogleManager>(GoogleManager::Setup{services.client, services.signIn, services.appVersion,
                                                        board.gameObject(), services.profile, services.tablesLoaded});
}

void GameScenes::BuildLoadingScene(engine::Scene& scene) {
  engine::Scene::BuildScope build(scene);
  GameObject& canvas = MakeCanvas(scene, "LoadingCanvas");
  // Without a game manager there is no current stage to ask, so theme 0 is used, the same as on
  // the start screen.
  int thema = GameManager::IsInstance() ? GameManager::Instance().CurrentStageData.mapthema : 0;
  ThemeBackground(canvas.transform(), thema);
  // A near-black tint at 55% opacity, added after the theme layers and before the panel, so it
  // darkens the picture but not the tip or the bar.
  Backdrop(canvas.transform(), "", Color{0.02f, 0.01f, 0.04f, 0.55f});

  engine::Image& panel = engine::UiStyle::Panel(canvas.transform(), "TipPanel", {900, 170});
  // The label, the bar and this panel share the bottom-centre anchor and stack upwards at offsets
  // 20, 70 and 140, so a change to one height can make it run into the next.
  engine::UiStyle::RectOf(panel.gameObject()).Place({0.5f, 0}, {0, 140}, {900, 170});
  GameObject& icon = engine::UiStyle::Node(panel.transform(), "TipIcon");
  engine::UiStyle::RectOf(icon).Place({0, 0.5f}, {28, 0}, {112, 112});
  auto& iconImage = icon.AddComponent<engine::Image>();
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;
  engine::Text& tip = engine::UiStyle::Label(panel.transform(), "Description", "", 26, engine::TextAlignH::Left);
  engine::UiStyle::RectOf(tip.gameObject()).Stretch(170, 20, 36, 20);

  GameObject& frame = engine::UiStyle::Node(canvas.transform(), "ProgressFrame");
  engine::UiStyle::RectOf(frame).Place({0.5f, 0}, {0, 70}, {900, 36});
  auto& frameImage = frame.AddComponent<engine::Image>();
  frameImage.sprite = "images/ui/gauge_frame";
  frameImage.color = Color::White();
  GameObject& fill = engine::UiStyle::Node(frame.transform(), "ProgressFill");
  // An inset of 7 on each side of the 900 by 36 frame leaves a fill area of 886 by 22, which keeps
  // the frame's border visible.
  engine::UiStyle::RectOf(fill).Stretch(7, 7, 7, 7);
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.sprite = "images/ui/gauge_exp";
  fillImage.type = engine::Image::Type::Filled;
  fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
  // The bar starts empty; at 0.5 a horizontal fill would show half the width, 443 of 886.
  fillImage.fillAmount = 0;
  fillImage.cornerRadius = 6;

  engine::Text& label = engine::UiStyle::Label(canvas.transform(), "LoadingLabel", "불러오는 중...", 26);
  engine::UiStyle::RectOf(label.gameObject()).Place({0.5f, 0}, {0, 20}, {400, 40});
  label.outline = 2;

  // So far the icon has no sprite, the tip no text and the bar no fill; UiLoading receives them in
  // that state.
  canvas.AddComponent<UiLoading>(UiLoading::Parts{iconImage, tip, fillImage});
}

}  // namespace mageborn
