#include "store/message_text.h"

namespace xfer {

std::string MessageText(int number) {
  switch (number) {
    case kNoFreeCodeMessage:
      // A run that cannot get a code stops with this text, so it must not be empty.
      return "No hay espacio en el directorio";
    default:
      return "";
  }
}

}  // namespace xfer
