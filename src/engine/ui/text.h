#pragma once
// A text label. The text is UTF-8 and is drawn exactly as stored.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class GameObject;

enum class TextAlign { Left, Center, Right };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 28;  // canvas units
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

// The first text label on the object or below it, hidden ones included: the label of
// a button.
Text* FirstChildText(GameObject& object);

}  // namespace engine
