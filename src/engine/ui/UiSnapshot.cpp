/*
 * Lists the widgets and texts a player can see, in draw order, with their rectangles in a fixed
 * reference resolution. Take rebuilds the layout of the canvases and runs a Walker down each tree,
 * carrying alpha, clip rectangle and owning widget from parent to child. For each enabled widget
 * it raycasts at the centre of the visible part to learn whether a press there would reach it.
 * Texts become items of their own and are also credited to the widget around them, which is what
 * lets FindWidgets look a widget up by its label. ToJson writes the same items out.
 */
#include "engine/ui/UiSnapshot.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvents.h"

namespace mageborn::engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give a zero size, not a negative one: x from 0 to 10 against 20 to
  // 25 gives x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Less than half a unit either way counts as nothing to see.
bool Empty(const Rect& r) { return r.width < 0.5f || r.height < 0.5f; }

// The component that makes an object a widget: a selectable, else anything taking presses.
Component* WidgetOf(const GameObject& object) {
  Component* handler = nullptr;
  for (const auto& c : object.components()) {
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    if (dynamic_cast<Selectable*>(c.get()) != nullptr) return c.get();
    // Only the first press handler is remembered, and the loop goes on, because a Selectable later
    // in the list still wins.
    if (handler == nullptr && (dynamic_cast<PointerClickHandler*>(c.get()) != nullptr ||
                               dynamic_cast<PointerDownHandler*>(c.get()) != nullptr)) {
      handler = c.get();
    }
  }
  return handler;
}

std::string KindOf(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle returns malloc'd memory, so it is released with free; if it fails, the mangled
  // name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? name.get() : mangled;
  const size_t colon = full.rfind("::");
  // Drops the namespaces: mageborn::engine::Toggle becomes Toggle.
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

// Collects names from the object up to the root, then joins them in reverse, giving
// root/panel/button.
std::string PathOf(const GameObject& object) {
  std::vector<const std::string*> names;
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    names.push_back(&t->gameObject().name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

std::string PlainText(const Text& text) {
  // With rich text off, anything that looks like a tag is part of what is shown, so it stays.
  if (!text.richText) return text.text;
  std::string plain;
  for (const TextRun& run : RichText::Parse(text.text, text.fontSize, text.bold, text.color)) plain += run.text;
  return plain;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string ValueOf(const Component& widget) {
  if (const auto* toggle = dynamic_cast<const Toggle*>(&widget)) return toggle->isOn() ? "on" : "off";
  if (const auto* field = dynamic_cast<const InputField*>(&widget)) return field->text();
  if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
    char buffer[32];
    // %g drops trailing zeros: 0.5 prints as 0.5 and 1.0 as 1.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(slider->value()));
    return buffer;
  }
  return {};
}

bool WidgetEnabled(const Component& widget) {
  if (const auto* selectable = dynamic_cast<const Selectable*>(&widget)) return selectable->IsInteractable();
  // A plain press handler has no interactable state of its own, so only the canvas groups decide.
  return GroupsAllowInteraction(widget.gameObject());
}

// Walks one canvas and appends to a list shared by the canvases, so indices into out_ count from
// the start of the whole snapshot.
class Walker {
 public:
  Walker(Canvas& canvas, const EventSystem* events, Vec2 screen, std::vector<UiWidgetView>& out)
      : canvas_(canvas), events_(events), screen_(screen), out_(out) {}

  void Run() {
    const Vec2 size = canvas_.size();
    Visit(canvas_.transform(), 1.0f, Rect{0, 0, size.x, size.y}, -1, true);
  }

 private:
  // Takes clip and owner by value, so what an object changes reaches its descendants but not its
  // siblings.
  void Visit(Transform& t, float parentAlpha, Rect clip, int owner, bool isRoot) {
    GameObject& object = t.gameObject();
    if (!object.activeSelf()) return;
    const UiParts& parts = RectTransform::PartsOf(object);
    if (!isRoot && parts.canvas != nullptr) return;  // drawn as its own canvas
    float alpha = parentAlpha;
    for (const CanvasGroup* group : parts.groups) {
      if (!group->enabled()) continue;
      // Under a parent alpha of 0.5, a group at 0.8 gives 0.4, or 0.8 if it ignores the groups
      // above.
      alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
    }
    if (alpha <= 0.001f) return;
    const RectTransform* rt = RectTransform::Of(object);
    const Rect drawn = rt != nullptr ? rt->drawnRect() : Rect{};
    const Rect shown = Intersect(drawn, clip);

    // An object that fails this test leaves owner as it was, so its texts go to the nearest listed
    // widget above.
    if (Component* widget = WidgetOf(object); widget != nullptr && rt != nullptr && !Empty(shown)) {
      UiWidgetView view;
      view.kind = KindOf(*widget);
      view.rect = ToReference(shown);
      view.enabled = WidgetEnabled(*widget);
      if (view.enabled) {
        // Tested at the centre of the visible part, since the centre of the full rectangle may be
        // clipped away by a mask.
        const GameObject* top = TopAt(shown.center());
        // The hit may be a child, such as a button's label, so it is traced up to its widget
        // before comparing.
        view.interactable = top != nullptr && OwnerOf(*top) == widget;
        if (!view.interactable) view.coveredBy = top != nullptr ? PathOf(*top) : "nothing that takes the pointer";
      }
      view.path = PathOf(object);
      view.value = ValueOf(*widget);
      view.widget = widget;
      view.object = &object;
      // An index and not a pointer, because later push_backs can move the items in memory.
      owner = static_cast<int>(out_.size());
      out_.push_back(std::move(view));
    }
    for (Graphic* g : parts.graphics) {
      auto* text = dynamic_cast<Text*>(g);
      if (text == nullptr || !text->isActiveAndEnabled() || rt == nullptr) continue;
      if (text->drawColor(alpha).a <= 0.01f || Empty(shown)) continue;
      std::string plain = Trim(PlainText(*text));
      if (plain.empty()) continue;
      // Copied before plain is moved into the text's own item below.
      if (owner >= 0) out_[static_cast<size_t>(owner)].texts.push_back(plain);
      UiWidgetView view;
      view.kind = "Text";
      view.text = std::move(plain);
      view.rect = ToReference(shown);
      view.path = PathOf(object);
      view.object = &object;
      out_.push_back(std::move(view));
    }
    // Set after the object's own entries, so the mask limits only its children; shown is already
    // cut by outer masks, so nested masks narrow further.
    if (const Mask* mask = parts.mask; mask != nullptr && mask->enabled() && rt != nullptr) clip = shown;
    for (Transform* child : t.children()) Visit(*child, alpha, clip, owner, false);
  }

  // The object of the event system's topmost hit at this canvas point.
  const GameObject* TopAt(Vec2 canvasPoint) const {
    if (events_ == nullptr) return nullptr;
    const auto hits = events_->RaycastAll(canvas_.CanvasToScreen(canvasPoint));
    return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
  }
  // The widget a press on this object goes to: its own, or the nearest one above it.
  static const Component* OwnerOf(const GameObject& hit) {
    // Uses the same WidgetOf as Visit, so the two agree on which component is the widget and can
    // be compared by address.
    for (const GameObject* o = &hit; o != nullptr;) {
      if (const Component* owner = WidgetOf(*o)) return owner;
      const Transform* parent = o->transform().parent();
      o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
  }

  Rect ToReference(const Rect& canvasRect) const {
    const Rect s = canvas_.CanvasToScreen(canvasRect);
    // Both corners are converted and then subtracted, so the size is scaled along with the
    // position.
    const Vec2 a = UiSnapshot::ScreenToReference({s.x, s.y}, screen_);
    const Vec2 b = UiSnapshot::ScreenToReference({s.xMax(), s.yMax()}, screen_);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }

  Canvas& canvas_;
  const EventSystem* events_;
  Vec2 screen_;
  std::vector<UiWidgetView>& out_;
};

bool Contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

nlohmann::ordered_json RectJson(const Rect& r) {
  // Keeps one decimal: 12.34 becomes 12.3.
  auto round = [](float v) { return std::round(v * 10.0f) / 10.0f; };
  return {round(r.x), round(r.y), round(r.width), round(r.height)};
}

}  // namespace

Vec2 UiSnapshot::ReferenceToScreen(Vec2 reference, Vec2 screenSize) {
  return {reference.x * screenSize.x / kReferenceWidth, reference.y * screenSize.y / kReferenceHeight};
}

// The inverse of ReferenceToScreen. A screen size of zero or less falls back to the reference
// size, which leaves that coordinate unchanged and avoids dividing by zero.
Vec2 UiSnapshot::ScreenToReference(Vec2 screen, Vec2 screenSize) {
  const float w = screenSize.x > 0 ? screenSize.x : kReferenceWidth;
  const float h = screenSize.y > 0 ? screenSize.y : kReferenceHeight;
  return {screen.x * kReferenceWidth / w, screen.y * kReferenceHeight / h};
}

UiSnapshot UiSnapshot::Take(SceneManager& scenes) {
  UiSnapshot snapshot;
  const EventSystem* events = nullptr;
  // The active scene's event system comes first, then the persistent scene's; with neither, the
  // snapshot is empty.
  if (Scene* active = scenes.activeScene()) events = active->FindSystem<EventSystem>();
  if (events == nullptr) events = scenes.persistentScene().FindSystem<EventSystem>();
  if (events == nullptr) return snapshot;
  std::vector<Canvas*> canvases = events->CanvasesTopFirst();
  std::reverse(canvases.begin(), canvases.end());  // draw order
  // Done before any walk, because the walkers read the rectangles that layout sets.
  for (Canvas* c : canvases) c->RebuildLayout();
  const RectTransform::FrozenScope frozen;
  for (Canvas* c : canvases) Walker(*c, events, c->screenSize(), snapshot.items_).Run();
  for (UiWidgetView& v : snapshot.items_) {
    if (v.isText()) continue;
    // Joined with spaces in the order they were found: a button holding "Buy" and "100" gets the
    // text "Buy 100".
    for (const std::string& t : v.texts) v.text += (v.text.empty() ? "" : " ") + t;
  }
  return snapshot;
}

std::vector<std::string> UiSnapshot::VisibleTexts() const {
  std::vector<std::string> out;
  for (const UiWidgetView& v : items_) {
    if (v.isText()) out.push_back(v.text);
  }
  return out;
}

bool UiSnapshot::ShowsText(std::string_view needle) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const UiWidgetView& v) { return v.isText() && Contains(v.text, needle); });
}

// The pointers lead into items_, so they hold only while this snapshot lives unchanged.
std::vector<const UiWidgetView*> UiSnapshot::Tappable() const {
  std::vector<const UiWidgetView*> out;
  for (const UiWidgetView& v : items_) {
    if (!v.isText() && v.interactable) out.push_back(&v);
  }
  return out;
}

namespace {

// Depth of the deepest object that holds both `a` and `b` (the root is 1), 0 when none does.
int SharedDepth(const GameObject& a, const GameObject& b) {
  std::vector<const Transform*> up;
  for (const Transform* t = &b.transform(); t != nullptr; t = t->parent()) up.push_back(t);
  for (const Transform* t = &a.transform(); t != nullptr; t = t->parent()) {
    auto it = std::find(up.begin(), up.end(), t);
    // up runs from b to the root, so the distance to its end is the depth: for root/panel/row/b,
    // sharing row gives 4 - 1 = 3.
    if (it != up.end()) return static_cast<int>(up.end() - it);
  }
  return 0;
}

template <class Accept>
std::vector<const UiWidgetView*> ExactElsePartial(const std::vector<UiWidgetView>& items, std::string_view text,
                                                  Accept accept) {
  std::vector<const UiWidgetView*> exact;
  std::vector<const UiWidgetView*> partial;
  for (const UiWidgetView& v : items) {
    if (!accept(v)) continue;
    // One label is enough for an exact match: "Buy" matches a button reading "Buy 100" exactly,
    // while "Bu" matches it only partly.
    const bool isExact = v.text == text || std::find(v.texts.begin(), v.texts.end(), text) != v.texts.end();
    if (isExact) exact.push_back(&v);
    else if (Contains(v.text, text)) partial.push_back(&v);
  }
  // Partial matches count only when there is no exact one.
  return exact.empty() ? partial : exact;
}

}  // namespace

// When near is given, keeps the matches that sit closest to that text in the object tree, not on
// screen: the deeper the shared ancestor, the closer. Ties are all kept, so several rows may come
// back.
std::vector<const UiWidgetView*> UiSnapshot::FindWidgets(std::string_view text, bool tappableOnly,
                                                         std::string_view near) const {
  auto found = ExactElsePartial(
      items_, text, [&](const UiWidgetView& v) { return !v.isText() && (!tappableOnly || v.interactable); });
  if (near.empty() || found.empty()) return found;
  const auto anchors = ExactElsePartial(items_, near, [](const UiWidgetView& v) { return v.isText(); });
  std::vector<int> depth(found.size(), 0);
  for (size_t i = 0; i < found.size(); ++i) {
    const GameObject* widget = found[i]->object.get();
    for (const UiWidgetView* anchor : anchors) {
      // Each widget is scored by its best anchor; a widget or anchor whose object is gone adds
      // nothing.
      if (widget != nullptr && anchor->object) depth[i] = std::max(depth[i], SharedDepth(*widget, *anchor->object));
    }
  }
  const int best = *std::max_element(depth.begin(), depth.end());
  std::vector<const UiWidgetView*> kept;
  for (size_t i = 0; i < found.size(); ++i) {
    // A best of 0 means no anchor text was found or none shares a tree with a match, and the
    // result is empty.
    if (best > 0 && depth[i] == best) kept.push_back(found[i]);
  }
  return kept;
}

std::string UiSnapshot::ToJson() const {
  nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
  for (const UiWidgetView& v : items_) {
    nlohmann::ordered_json w;
    w["kind"] = v.kind;
    w["text"] = v.text;
    w["rect"] = RectJson(v.rect);
    w["enabled"] = v.enabled;
    w["interactable"] = v.interactable;
    w["path"] = v.path;
    // An input field writes its value even when empty, so a blank field can be told from a widget
    // that has no value.
    if (!v.value.empty() || v.kind == "InputField") w["value"] = v.value;
    if (!v.coveredBy.empty()) w["coveredBy"] = v.coveredBy;
    widgets.push_back(std::move(w));
  }
  nlohmann::ordered_json doc;
  doc["screen"] = {kReferenceWidth, kReferenceHeight};
  doc["widgets"] = std::move(widgets);
  // Non-ASCII text such as Korean is written as it is, and invalid UTF-8 is replaced where the
  // default handler would throw.
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace mageborn::engine
