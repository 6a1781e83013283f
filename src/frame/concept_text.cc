/*
 * Builds a journal line's text from a standard concept and the line's own text so that both fit a
 * fixed width.
 */
#include "frame/concept_text.h"

#include "platform/text_trim.h"

namespace xfer {

void ConceptLineText(std::string_view own, std::string_view standard, std::size_t width,
                     std::string& text, ConceptBlank blank) {
  own = TrimBlanks(own);
  // Room is what remains after the own text and one blank. Width 30 with an own text of 10
  // characters leaves 19; when the own text fills the width, the room is 0 and no concept is
  // taken.
  const std::size_t room = width > own.size() + 1 ? width - own.size() - 1 : 0;
  const std::string_view prefix = TrimBlanks(standard.substr(0, room));
  text.clear();
  text += prefix;
  if (!prefix.empty() || blank == ConceptBlank::kAlways) text += ' ';
  text += own;
}

}  // namespace xfer
