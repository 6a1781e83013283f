// What sets one converter program apart from the others inside the shared store code.
//
// The differences are values passed in with the run, never branches on the program's name.
#pragma once

#include <string>

namespace xfer {

struct ProgramProfile {
  // Two-digit year below which DateText gives the century letter ("80"; some programs use "30").
  std::string date_pivot = "80";

  // The missing-definition message names the program folder before the table.
  bool definition_message_with_folder = false;

  // FreeHeaderName continues numbering where the previous search of the run stopped.
  bool header_counter_not_reset = false;

  // RecalculateCompany's failed insertion says "ERROR INDEXADOS" instead of message 169.
  bool recalc_insert_message_indexados = true;

  // CreateCompany writes 0 into header bytes 176-179 (kept otherwise).
  bool clear_header_176 = false;
};

}  // namespace xfer
