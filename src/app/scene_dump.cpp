/*
 * Describes the running scene as JSON and tells whether labels fit their rectangles. DumpScene
 * writes the values of the whole frame and has ObjectJson add one entry per object, in the order
 * the scene lists them. The "fits" flag of the dump and FirstTextThatDoesNotFit both rest on
 * TextFits, so they judge a label by the same rule. DescribedFields gathers what the components
 * tell about themselves, for the dump and for the script's field checks alike.
 */
#include "app/scene_dump.h"

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"

namespace app {
namespace {

using nlohmann::json;

json Vec(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }
json Rgba(engine::Color c) { return json::array({c.r, c.g, c.b, c.a}); }

json FieldsJson(const engine::Fields& fields) {
  json out = json::object();
  for (const auto& e : fields.entries()) {
    if (out.contains(e.name)) continue;  // the first component that names a field wins, as in scripts
    // A vector has to be turned into an array by hand, while the other kinds go in as their own
    // JSON type. The choice is made at compile time because the lambda is compiled once for each
    // kind of value.
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, engine::Vec3>) out[e.name] = Vec(v);
          else out[e.name] = v;
        },
        e.value);
  }
  return out;
}

// Keys that depend on a tag, component or texture are left out when it is missing, so a reader
// must test for them. A renderer without a mesh or material still gets both keys, with empty
// names.
json ObjectJson(const engine::GameObject& o) {
  json j;
  j["path"] = o.Path();
  j["activeSelf"] = o.activeSelf();
  j["active"] = o.activeInHierarchy();
  if (!o.tag().empty()) j["tag"] = o.tag();
  j["position"] = Vec(o.position());
  j["localPosition"] = Vec(o.localPosition());
  j["localEulerAngles"] = Vec(o.localEulerAngles());
  j["localScale"] = Vec(o.localScale());
  if (auto* renderer = o.GetComponent<engine::MeshRenderer>()) {
    j["mesh"] = renderer->mesh ? renderer->mesh->name : "";
    const auto& material = renderer->sharedMaterial();
    j["material"] = material ? material->name : "";
    if (material && material->mainTexture) j["texture"] = material->mainTexture->name;
  }
  // Fetched ahead of the widget because "fits" needs both: a text without a widget gets its "text"
  // but no "font" or "fits".
  auto* text = o.GetComponent<engine::Text>();
  if (text) j["text"] = text->text;
  if (auto* widget = o.GetComponent<engine::Widget>()) {
    const engine::Rect r = engine::CanvasRect(*widget);
    j["rect"] = json::array({r.x, r.y, r.width, r.height});
    if (text) {
      j["font"] = text->font == engine::TextFont::Display ? "display" : "latin";
      j["fits"] = TextFits(*text, r);
    }
  }
  if (auto* slider = o.GetComponent<engine::Slider>()) j["slider"] = slider->value();
  auto* image = o.GetComponent<engine::Image>();
  if (auto* button = o.GetComponent<engine::Button>()) {
    j["interactable"] = button->interactable;
    if (image) j["tint"] = Rgba(image->color);  // a button's tint is its image's colour
  } else if (image) {
    j["color"] = Rgba(image->color);
  }
  engine::Fields fields = DescribedFields(o);
  if (!fields.entries().empty()) j["fields"] = FieldsJson(fields);
  return j;
}

}  // namespace

// An empty label fits any rectangle, and is answered without touching the shared fonts.
bool TextFits(const engine::Text& text, const engine::Rect& canvasRect) {
  if (text.text.empty()) return true;
  return engine::LayOutText(engine::FontSet::Shared(), text, canvasRect, 1.0f).fits;
}

std::optional<std::string> FirstTextThatDoesNotFit(const engine::Scene& scene, const engine::GameObject* under) {
  // Climbs from the object to its root, so `under` itself counts as below. The caller tests
  // `under` for null first, since null means the whole scene.
  auto below = [under](const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
      if (p == under) return true;
    return false;
  };
  for (const engine::GameObject* o : scene.Objects()) {
    if (!o->activeInHierarchy() || (under && !below(*o))) continue;
    const auto* text = o->GetComponent<engine::Text>();
    const auto* widget = o->GetComponent<engine::Widget>();
    if (!text || !widget || text->color.a <= 0) continue;
    const engine::Rect r = engine::CanvasRect(*widget);
    if (TextFits(*text, r)) continue;
    // The casts cut the fraction off: a rectangle at x 99.8 is reported at 99.
    return o->Path() + " \"" + text->text + "\" in [" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.width)) + ", " +
           std::to_string(static_cast<int>(r.height)) + "]";
  }
  return std::nullopt;
}

engine::Fields DescribedFields(const engine::GameObject& object) {
  engine::Fields fields;
  for (const auto& component : object.components()) component->Describe(fields);
  return fields;
}

json DumpScene(engine::Engine& engine) {
  json out;
  // Without a scene the dump keeps its shape, with an empty name and an empty list of objects.
  engine::Scene* scene = engine.scene();
  out["scene"] = scene ? scene->name() : "";
  out["timeScale"] = engine.time().timeScale;
  out["frame"] = engine.time().frameCount;
  out["time"] = engine.time().time;
  auto stats = engine.platform().renderStats();
  out["render"] = {{"drawCalls", stats.drawCalls}, {"triangles", stats.triangles}};
  json objects = json::array();
  if (scene)
    for (engine::GameObject* o : scene->Objects()) objects.push_back(ObjectJson(*o));
  out["objects"] = std::move(objects);
  return out;
}

}  // namespace app
