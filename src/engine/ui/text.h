#pragma once
// A text label. The text is UTF-8 and is drawn exactly as stored: in the Latin font, or
// in the display font, where each character of the glyph encoding draws its Persian letter
// form (display_font.h). The font is the label's, never chosen per character.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class GameObject;

enum class TextAlign { Left, Center, Right };
enum class TextFont { Latin, Display };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 28;  // canvas units
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  bool bold = false;  // Latin only: display text is always bold
  TextFont font = TextFont::Latin;
  // When above zero, a text that does not fit its rectangle is drawn smaller, down to
  // this size (canvas units): for texts that change, such as names and coin amounts.
  float minFontSize = 0;
};

// The first text label on the object or below it, hidden ones included: the label of
// a button.
Text* FirstChildText(GameObject& object);

}  // namespace engine
