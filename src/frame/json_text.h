// JSON texts for the outputs scripts read (the reconciliation report, `xfer detect --json`).
#pragma once

#include <ostream>
#include <string_view>
#include <string>
#include <vector>

namespace xfer {

// `text` (UTF-8) as a JSON string, quotes included; control characters escaped.
void JsonString(std::ostream& out, std::string_view text);

// `lines` as a JSON array of strings.
void JsonLines(std::ostream& out, const std::vector<std::string>& lines);

}  // namespace xfer
