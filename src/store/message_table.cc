/*
 * Answers every message number with an empty text.
 */
#include "store/message_table.h"

namespace xfer {

std::string MessageTable::Message(int) { return {}; }

}  // namespace xfer
