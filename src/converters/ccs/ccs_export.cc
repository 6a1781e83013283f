/*
 * Splits a CCS text export into nodes ended by "^", each shaped as a name, keys in parentheses
 * split by commas, then values split by "#", and turns their fields into trimmed text and numbers.
 * ReadTitle takes the company abbreviation and the year from fixed offsets after known words in
 * the title, which is the text before the first "^". ReadNodes streams the whole file in windows
 * and hands each node to a callback. CompanyName and LineOf build on ParseNode and on the
 * positional Key and Value lookups.
 */
#include "converters/ccs/ccs_export.h"

#include <algorithm>
#include <charconv>

#include "platform/text_trim.h"

namespace xfer::ccs {

namespace {

std::vector<std::string> CleanFields(std::string_view text, char separator) {
  std::vector<std::string> fields;
  while (true) {
    // Empty fields are kept, so "a,,b" gives three fields; text holding no separator gives one
    // field.
    const std::size_t end = text.find(separator);
    fields.push_back(CleanField(text.substr(0, end)));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

// The `width` characters `offset` after the start of `words` in `title`, trimmed; empty when the
// title does not hold the words.
std::string After(std::string_view title, std::string_view words, std::size_t offset,
                  std::size_t width) {
  const std::size_t at = title.find(words);
  // "Datos Empresa" is 13 characters, so offset 14 skips them and one more: "Datos Empresa ABCD"
  // gives "ABCD".
  if (at == std::string_view::npos || at + offset >= title.size()) return "";
  return CleanField(title.substr(at + offset, width));
}

}  // namespace

std::string CleanField(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    // Control bytes and double quotes become blanks before trimming, so a quoted key "ABC" reads
    // as ABC.
    if (static_cast<unsigned char>(c) < 32 || c == '"') c = ' ';
  }
  return std::string(TrimBlanks(clean));
}

double LeadingNumber(std::string_view text) {
  text = TrimBlanks(text);
  std::string number(text);
  // A comma is read as the decimal point only when no '.' is present, so "1234,56" gives 1234.56.
  if (number.find('.') == std::string::npos) std::replace(number.begin(), number.end(), ',', '.');
  const char* first = number.data();
  // from_chars does not accept a leading '+', so it is stepped over; text it cannot parse leaves
  // the value at 0.
  if (!number.empty() && number[0] == '+') ++first;
  double value = 0;
  std::from_chars(first, number.data() + number.size(), value);
  return value;
}

const std::string& CcsNode::Key(std::size_t n) const {
  static const std::string kNone;
  // Out-of-range positions return a static empty string, so callers may ask for any index and keep
  // the reference.
  return n < keys.size() ? keys[n] : kNone;
}

const std::string& CcsNode::Value(std::size_t n) const {
  static const std::string kNone;
  return n < values.size() ? values[n] : kNone;
}

CcsNode ParseNode(std::string_view text) {
  CcsNode node;
  const std::size_t open = text.find('(');
  const std::size_t close = text.find(')');
  // Without a "(" followed by a ")", the whole text becomes the name, with no keys and no values.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    node.name = CleanField(text);
    return node;
  }
  node.name = CleanField(text.substr(0, open));
  node.keys = CleanFields(text.substr(open + 1, close - open - 1), ',');
  node.values = CleanFields(text.substr(close + 1), '#');
  return node;
}

CcsTitle ReadTitle(SourceFile& file) {
  CcsTitle title;
  const std::string head = file.Read(0, 100);
  // When the first 100 bytes hold no "^", find yields npos and the title is all of them.
  title.text = head.substr(0, head.find('^'));
  title.abbreviation = After(title.text, "Datos Empresa", 14, 4);
  title.year = After(title.text, "Ejercicio", 10, 2);
  return title;
}

bool LooksLikeExport(SourceFile& file) {
  return file.Read(0, kWindowBytes).find('^') != std::string::npos;
}

std::int64_t ReadNodes(SourceFile& file, const std::function<void(std::string_view node)>& each,
                       UserPort* port) {
  std::int64_t nodes = 0;
  std::string window;
  std::uint64_t position = 0;
  const auto total = static_cast<std::int64_t>(file.size());
  if (port) port->Gauge(0, total);
  while (position < file.size()) {
    file.Read(position, kWindowBytes, window);
    if (window.empty()) break;
    // Cutting the window after its last "^" keeps a node from being split across two reads; the
    // bytes after it are read again at the start of the next window.
    const std::size_t last = window.rfind('^');
    // A window without "^" (a node longer than a window, the tail of the file) is taken whole.
    const std::size_t used = last == std::string::npos ? window.size() : last + 1;
    std::string_view rest(window.data(), used);
    while (!rest.empty()) {
      const std::size_t end = rest.find('^');
      std::string_view node = rest.substr(0, end);
      // The line break the package writes after each "^" belongs to no node.
      while (!node.empty() && static_cast<unsigned char>(node.front()) <= ' ')
        node.remove_prefix(1);
      each(node);
      ++nodes;
      // The piece after the last "^" is handed on as a node even though no "^" ends it.
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    position += used;
    if (port) port->Gauge(static_cast<std::int64_t>(position), total);
  }
  return nodes;
}

std::string CompanyName(SourceFile& file, std::string_view abbreviation) {
  const std::string key = "EMP(\"" + std::string(abbreviation) + "\"";
  std::string name;
  ReadNodes(file, [&](std::string_view node) {
    // Every node is checked until the end of the file, so when several match, the last one gives
    // the name.
    if (node.substr(0, key.size()) == key) name = ParseNode(node).Value(0);
  });
  return name;
}

CcsLine LineOf(const CcsNode& node) {
  CcsLine line;
  line.date = node.Value(0);
  line.account = node.Key(1);
  line.entry = node.Key(2);
  line.document = node.Value(1);
  line.text = node.Value(3);
  line.counterpart = node.Value(4);
  // Only "H" marks a credit; any other value, a missing one included, leaves the line a debit.
  line.credit = node.Value(7) == "H";
  line.amount = LeadingNumber(node.Value(8));
  return line;
}

}  // namespace xfer::ccs
