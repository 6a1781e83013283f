/*
 * Runs every registered converter's probe on a path and orders the hits by certainty. It also
 * builds the shell command for a chosen converter, where ShellWord leaves plain arguments alone
 * and wraps the others in single quotes.
 */
#include "converters/detect.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <exception>

#include "converters/registry.h"

namespace xfer {

namespace {

std::string ShellWord(const std::string& text) {
  const bool plain =
      !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        // Bytes of 0x80 and above, such as UTF-8 text, count as plain and stay unquoted.
        return std::isalnum(c) || c >= 0x80 || std::string_view("-_./:=,+@%").find(static_cast<char>(c)) !=
                                                     std::string_view::npos;
      });
  if (plain) return text;
  std::string quoted = "'";
  // Each single quote is closed, escaped and reopened: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::vector<Candidate> DetectSource(const std::filesystem::path& path) {
  std::vector<Candidate> found;
  for (const Converter& converter : AllConverters()) {
    if (!converter.probe) continue;
    Probe probe;
    try {
      probe = converter.probe(path);
    } catch (const std::exception&) {
      continue;
    }
    if (probe.certainty != Certainty::kNone) found.push_back({&converter, std::move(probe)});
  }
  // stable_sort by descending certainty keeps the registry's order among equals.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.probe.certainty > b.probe.certainty;
  });
  return found;
}

std::string ReadyCommand(const Converter& converter, const std::vector<std::string>& arguments) {
  std::string line = "xfer " + converter.name;
  for (const std::string& argument : arguments) line += " " + ShellWord(argument);
  return line;
}

}  // namespace xfer
