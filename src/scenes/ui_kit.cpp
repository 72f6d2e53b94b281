/*
 * Creates the widgets that the screens are put together from. Each builder makes an object, gives
 * it a widget that is either placed or stretched, adds the visible components and returns a
 * reference for the caller to adjust. Buttons and bars are built from the simpler pieces, so a
 * change to a panel or a label shows in them too.
 */
#include "scenes/ui_kit.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "game/frontend/button_click_sound.h"
#include "scenes/content/music.h"

namespace scenes {
namespace {

// Adds the widget itself, so call it once on a fresh object. Callers that want a stretched widget
// change it afterwards.
engine::Widget& Placed(engine::GameObject& object, const Place& place) {
  auto& widget = object.AddComponent<engine::Widget>();
  widget.Place(place.anchor, place.offset, place.size);
  return widget;
}

}  // namespace

engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  auto& object = scene.CreateObject(name);
  object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  object.AddComponent<engine::Widget>().Stretch();
  return object;
}

engine::GameObject& MakePage(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                             engine::Color color) {
  auto& object = scene.CreateObject(name, &parent);
  object.AddComponent<engine::Widget>().Stretch();
  // The default colour has alpha 0, so a plain page gets no Image at all. A panel always has one,
  // even when transparent, and callers rely on finding it.
  if (color.a > 0) object.AddComponent<engine::Image>().color = color;
  return object;
}

engine::GameObject& MakePanel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                              const Place& place, engine::Color color) {
  auto& object = scene.CreateObject(name, &parent);
  Placed(object, place);
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = 14;
  return object;
}

engine::Text& MakeLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        const std::string& text, const Place& place, float fontSize, engine::Color color,
                        engine::TextAlign align) {
  auto& object = scene.CreateObject(name, &parent);
  Placed(object, place);
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.align = align;
  return label;
}

engine::Button& MakeButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                           const std::string& label, const Place& place, engine::Color color, float fontSize) {
  auto& object = scene.CreateObject(name, &parent);
  Placed(object, place);
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = 12;
  auto& button = object.AddComponent<engine::Button>();
  // The default place is only a start, as the label is stretched over the button on the next line.
  // Callers reach this text through FirstChildText, so it exists even when the label is empty.
  auto& text = MakeLabel(scene, object, name + "Label", label, {}, fontSize);
  text.gameObject().GetComponent<engine::Widget>()->Stretch(6);
  text.bold = true;
  return button;
}

engine::Slider& MakeBar(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        const Place& place, float minValue, float maxValue) {
  auto& object = MakePanel(scene, parent, name, place, palette::kPanelDark);
  // Half the height rounds the ends fully: a bar 22 high gets a radius of 11.
  object.GetComponent<engine::Image>()->cornerRadius = place.size.y * 0.5f;
  auto& fill = MakePanel(scene, object, "Fill", {}, palette::kAccent);
  fill.GetComponent<engine::Image>()->cornerRadius = place.size.y * 0.5f;
  auto& slider = object.AddComponent<engine::Slider>();
  slider.minValue = minValue;
  slider.maxValue = maxValue;
  auto* fillWidget = fill.GetComponent<engine::Widget>();
  // The pivot on the left edge keeps that side fixed, so the fill grows to the right.
  fillWidget->pivot = {0, 0.5f};
  fillWidget->size = {0, 0};
  slider.fill = fillWidget;
  // Set last, when the range and the fill are in place, so the bar starts out empty.
  slider.SetValue(minValue);
  return slider;
}

engine::Text& InDisplayFont(engine::Text& label, float minFontSize) {
  label.font = engine::TextFont::Display;
  label.minFontSize = minFontSize;
  return label;
}

void AddButtonClicks(engine::Scene& scene) {
  auto& click = scene.CreateObject("Click").AddComponent<engine::AudioSource>();
  click.SetClip(content::ClickSound(scene.engine()));
  click.volume = 0.6f;
  // The sound component gets the source made above, so a single source plays the clicks at volume
  // 0.6.
  scene.CreateObject("ButtonClicks").AddComponent<game::ButtonClickSound>().Click = &click;
}

}  // namespace scenes
