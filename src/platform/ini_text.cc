/*
 * Keeps an INI file as a list of lines, each holding its original text and, for a section header
 * or a name=value line, the parsed name and value. Set and RemoveSection change only the affected
 * lines, and Text() writes the rest back as it was. Lookups compare names with SameName and take
 * the first match. Blank and comment lines are kept as other lines. So are malformed lines, and
 * the number of the first one is recorded.
 */
#include "platform/ini_text.h"

#include "platform/paths.h"
#include "platform/text_trim.h"

namespace xfer {

namespace {

std::string_view Unquote(std::string_view value) {
  // Only one pair of surrounding quotes is removed, so ValueLine's quoting reads back exactly:
  // name=" 7" gives " 7".
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniText IniText::Parse(std::string_view text) {
  IniText ini;
  bool in_section = false;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // A CR is dropped so CRLF files parse the same way; the stored text has no CR and Text()
    // writes LF only.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ++number;
    Line line;
    line.text = std::string(raw);
    const std::string_view content = TrimBlanks(raw, kSpaceOrTab);
    const std::size_t equals = content.find('=');
    if (content.empty() || content.front() == ';' || content.front() == '#') {
      // blank or comment
    } else if (content.front() == '[' && content.back() == ']' && content.size() >= 2) {
      line.kind = Line::Kind::kSection;
      line.name = std::string(TrimBlanks(content.substr(1, content.size() - 2), kSpaceOrTab));
      in_section = true;
    } else if (in_section && equals != std::string_view::npos && equals > 0) {
      line.kind = Line::Kind::kValue;
      line.name = std::string(TrimBlanks(content.substr(0, equals), kSpaceOrTab));
      line.value = std::string(Unquote(TrimBlanks(content.substr(equals + 1), kSpaceOrTab)));
    } else if (ini.first_malformed_line_ == 0) {
      ini.first_malformed_line_ = number;
    }
    ini.lines_.push_back(std::move(line));
  }
  return ini;
}

std::optional<std::string> IniText::Find(std::string_view section, std::string_view name) const {
  bool in_section = false;
  for (const Line& line : lines_) {
    if (line.kind == Line::Kind::kSection) {
      in_section = SameName(line.name, section);
    } else if (in_section && line.kind == Line::Kind::kValue && SameName(line.name, name)) {
      return line.value;
    }
  }
  return std::nullopt;
}

std::string IniText::ValueLine(std::string_view name, std::string_view value) {
  // Quoted when reading would trim outer blanks or strip surrounding quotes; for example, " 7" is
  // written as name=" 7".
  const bool quote = !value.empty() && (TrimBlanks(value, kSpaceOrTab).size() != value.size() ||
                                        (value.front() == '"' && value.back() == '"'));
  return std::string(name) + "=" + (quote ? "\"" + std::string(value) + "\"" : std::string(value));
}

void IniText::Set(std::string_view section, std::string_view name, std::string_view value) {
  Line added{Line::Kind::kValue, ValueLine(name, value), std::string(name), std::string(value)};
  bool in_section = false;
  std::optional<std::size_t> section_end;  // where a new value of the first matching section goes
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (line.kind == Line::Kind::kSection) {
      in_section = SameName(line.name, section);
    } else if (in_section && line.kind == Line::Kind::kValue && SameName(line.name, name)) {
      line.text = ValueLine(line.name, value);
      line.value = std::string(value);
      return;
    }
    // section_end is the index just past the first matching section's last line, set when the next
    // line is a header or the list ends.
    if (in_section && !section_end &&
        (i + 1 == lines_.size() || lines_[i + 1].kind == Line::Kind::kSection)) {
      section_end = i + 1;
    }
  }
  if (section_end) {
    // Keep blank lines that separate sections after the new value.
    std::size_t at = *section_end;
    // With lines [A], x=1, a blank line and [B], section_end is 3 and this loop steps back to 2,
    // so the new value goes before the blank line.
    while (at > 0 && lines_[at - 1].kind == Line::Kind::kOther &&
           TrimBlanks(lines_[at - 1].text, kSpaceOrTab).empty()) {
      --at;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
    return;
  }
  // A missing section is appended after a blank separator line; the separator is left out when
  // there are no lines yet.
  if (!lines_.empty()) lines_.push_back(Line{});
  lines_.push_back(
      Line{Line::Kind::kSection, "[" + std::string(section) + "]", std::string(section), ""});
  lines_.push_back(std::move(added));
}

bool IniText::RemoveSection(std::string_view section) {
  bool removed = false;
  bool in_section = false;
  std::vector<Line> kept;
  for (Line& line : lines_) {
    // The header sets in_section before the check, so it is dropped with its lines; every section
    // of that name is removed.
    if (line.kind == Line::Kind::kSection) in_section = SameName(line.name, section);
    if (in_section) {
      removed = true;
    } else {
      kept.push_back(std::move(line));
    }
  }
  lines_ = std::move(kept);
  return removed;
}

std::string IniText::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + "\n";
  return text;
}

bool IniText::IsValidName(std::string_view name) {
  // A name with outer blanks, a leading comment mark, '=', brackets or line breaks would not read
  // back as the same name.
  return !name.empty() && TrimBlanks(name, kSpaceOrTab).size() == name.size() &&
         name.front() != ';' && name.front() != '#' &&
         name.find_first_of("\r\n=[]") == std::string_view::npos;
}

bool IniText::IsValidValue(std::string_view value) {
  return value.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace xfer
