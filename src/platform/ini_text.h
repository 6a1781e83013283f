// The text of an INI file: "[Section]" lines followed by "Name=Value" lines.
//
// One parser for the two INI-style files of the suite: the settings store (strict: a line it cannot
// read is an error) and the WIN.INI-style profile files of other programs (lenient: such lines are
// skipped). Section and value names match without regard to ASCII case. Blanks around names and
// values are dropped and one pair of double quotes around a value is removed, so a value with
// blanks at its ends is written quoted. Lines starting with ';' or '#' are comments. Everything not
// changed by Set or RemoveSection is written back exactly as it was read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xfer {

class IniText {
 public:
  IniText() = default;
  static IniText Parse(std::string_view text);

  // 1-based number of the first line that is neither blank, comment, section nor "Name=Value"
  // inside a section; 0 when every line is well formed.
  int first_malformed_line() const { return first_malformed_line_; }

  // The value `name` of the first section named `section` that holds it.
  std::optional<std::string> Find(std::string_view section, std::string_view name) const;

  // Sets the value: replaces the line of the existing value, else adds a line at the end of the
  // first section named `section`, else adds the section at the end.
  // REQUIRES: IsValidName(section), IsValidName(name), IsValidValue(value).
  void Set(std::string_view section, std::string_view name, std::string_view value);

  // Removes every section named `section` with its lines. Returns true when one was removed.
  bool RemoveSection(std::string_view section);

  // The file text, lines ending in "\n".
  std::string Text() const;

  // Names of sections and values: not empty, no line break, '=', '[' or ']', no blanks at the ends,
  // not starting with ';' or '#'.
  static bool IsValidName(std::string_view name);
  // Values: no line break.
  static bool IsValidValue(std::string_view value);

 private:
  struct Line {
    enum class Kind { kOther, kSection, kValue };
    Kind kind = Kind::kOther;
    std::string text;  // as read, without its line end
    std::string name;  // section name or value name
    std::string value;
  };

  static std::string ValueLine(std::string_view name, std::string_view value);

  std::vector<Line> lines_;
  int first_malformed_line_ = 0;
};

}  // namespace xfer
