// The numbered message texts shown by the store library.
//
// No program fills the table: every entry is an empty text, so a message built from entries and
// literal parts shows only its literal parts. The numbers stay so that callers read as the
// messages they build.
#pragma once

#include <string>

namespace xfer {

struct MessageTable {
  static constexpr int kRetryWarning = 153;   // before each retry beyond the 500th
  static constexpr int kEngineFailure = 169;  // start of the index engine failure messages
  static constexpr int kEngineOpen26 = 180;   // the engine answers 26 to an open
  static constexpr int kNoFreeCode = 181;     // no free company code
  static constexpr int kMissingDefinitionAfter = 189;
  static constexpr int kRefusedPath = 333;  // refused path; copy target not created
  static constexpr int kMissingDefinitionBefore = 438;
  static constexpr int kCopyFailure = 511;  // copy failure, before the target name
  static constexpr int kDiskFull = 512;
  static constexpr int kPermissionDenied = 513;
  static constexpr int kDeviceNotReady = 514;
  static constexpr int kPathAccessError = 515;
  static constexpr int kIndexCreateEnd = 516;  // end of the index create failure message

  // The text of entry `number`: empty for every number.
  static std::string Message(int number);
};

// Shorthand for MessageTable::Message.
inline std::string Message(int number) { return MessageTable::Message(number); }

}  // namespace xfer
