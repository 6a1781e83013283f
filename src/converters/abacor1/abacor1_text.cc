/*
 * Text helpers for the converter: a case-blind extension test that needs a name before the
 * extension, and the blanking of control bytes.
 */
#include "converters/abacor1/abacor1_text.h"

#include "platform/paths.h"

namespace xfer::abacor1 {

bool HasExtension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() &&
         SameName(name.substr(name.size() - extension.size()), extension);
}

std::string ControlsBlanked(std::string_view text) {
  std::string blanked(text);
  for (char& c : blanked) {
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  return blanked;
}

}  // namespace xfer::abacor1
