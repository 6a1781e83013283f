// Makes the Tabulon program folder from its readable source: the table definitions (*.QXa) and the
// VAT-type file (IVA03.QXF). Usage: mkdefs SOURCE FOLDER. The format of SOURCE is described at the
// top of tabulon/definitions.txt.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "store/table_slot.h"
#include "store/vat_rate_table.h"

namespace {

// One field line of SOURCE; width holds what StoredWidth derives from the type and the declared
// width, not the declared width itself.
struct Field {
  int logical = 0;
  int type = 0;
  int width = 0;
  std::string name;
};

// One key segment: the key number, the 1-based index of its field, and the 1-based start and byte
// length within that field. By default first is 1 and length is the field's full width.
struct Part {
  int key = 0;
  int position = 0;
  int first = 1;
  int length = 0;
};

struct Table {
  std::string name;
  std::string title;
  std::vector<Field> fields;
  std::vector<Part> parts;
};

// Two characters that TwoDigitNumber reads back as `number`.
std::string TwoDigits(int number) {
  // Only numbers 0 to 99 give two digits, so counts, widths and positions written here must stay
  // in that range.
  return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// Truncates or right-pads with spaces so every row keeps its fixed layout; a name over 23 bytes is
// cut silently.
std::string Padded(const std::string& text, std::size_t width) {
  std::string padded = text.substr(0, width);
  padded.resize(width, ' ');
  return padded;
}

std::string Row(const std::string& lead, const std::string& middle, const std::string& name,
                const std::string& tail) {
  return lead + middle + Padded(name, 23) + tail;  // 2 + 6 + 23 + 2 = 33 bytes
}

// A .QXa is a header row with the field count and title, one row per field, then one row per key
// part tagged "I" plus its key digit. Each key row repeats the name and logical number of its
// field. Three fields and one key part give 5 rows of 33 bytes, 165 bytes.
std::string Definition(const Table& table) {
  std::string bytes =
      Row(TwoDigits(static_cast<int>(table.fields.size())), "      ", table.title, "  ");
  for (const Field& field : table.fields) {
    bytes += Row("  ", "  " + TwoDigits(field.width) + TwoDigits(field.type), field.name,
                 TwoDigits(field.logical));
  }
  for (const Part& part : table.parts) {
    const Field& field = table.fields[static_cast<std::size_t>(part.position - 1)];
    bytes += Row(std::string("I") + static_cast<char>('0' + part.key),
                 TwoDigits(part.position) + TwoDigits(part.first) + TwoDigits(part.length),
                 field.name, TwoDigits(field.logical));
  }
  return bytes;
}

// The text between double quotes at the start of `in`.
std::string Quoted(std::istringstream& in) {
  std::string text;
  in >> std::ws;
  // Without an opening quote, that character is still consumed and the text is empty; a missing
  // closing quote takes the rest of the line.
  if (in.get() != '"') return text;
  std::getline(in, text, '"');
  return text;
}

// Returns false so that Parse can end with return Fail(...), naming the 1-based source line.
bool Fail(int line, const std::string& why) {
  std::fprintf(stderr, "definitions line %d: %s\n", line, why.c_str());
  return false;
}

// table and vat lines start new records, while field and key lines attach to the latest table and
// so must follow one. The first error stops parsing.
bool Parse(std::istream& source, std::vector<Table>& tables, xfer::VatRateTable& vat) {
  std::string text;
  for (int line = 1; std::getline(source, text); ++line) {
    std::istringstream in(text);
    std::string word;
    if (!(in >> word) || word[0] == '#') continue;
    if (word == "table") {
      Table table;
      in >> table.name;
      table.title = Quoted(in);
      tables.push_back(table);
      continue;
    }
    if (word == "vat") {
      xfer::VatRate rate;
      rate.description = Quoted(in);
      if (!(in >> rate.rate >> rate.surcharge)) return Fail(line, "vat needs two rates");
      vat.entries.push_back(rate);
      continue;
    }
    if (tables.empty()) return Fail(line, "field or key before any table");
    Table& table = tables.back();
    if (word == "field") {
      Field field;
      if (!(in >> field.logical >> field.type >> field.width >> field.name)) {
        return Fail(line, "field needs LOGICAL TYPE WIDTH NAME");
      }
      field.width = xfer::StoredWidth(field.type, field.width);
      table.fields.push_back(field);
    } else if (word == "key") {
      Part part;
      std::string name;
      if (!(in >> part.key >> name) || part.key < 1 || part.key > xfer::kMaxTableKeys) {
        return Fail(line, "key needs a number 1-10 and a field");
      }
      for (std::size_t i = 0; i < table.fields.size(); ++i) {
        // With duplicate field names the last match wins.
        if (table.fields[i].name == name) part.position = static_cast<int>(i) + 1;
      }
      if (part.position == 0) return Fail(line, "no field " + name);
      part.length = table.fields[static_cast<std::size_t>(part.position - 1)].width;
      // An optional FIRST, then an optional LENGTH, replace the defaults: "key 1 CODE 3 4" takes 4
      // bytes from byte 3 of CODE.
      if (in >> part.first) in >> part.length;
      table.parts.push_back(part);
    } else {
      return Fail(line, "unknown word " + word);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdefs SOURCE FOLDER\n");
    return 2;
  }
  std::ifstream source(argv[1]);
  if (!source) {
    std::fprintf(stderr, "mkdefs: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<Table> tables;
  xfer::VatRateTable vat;
  // Nothing is written unless the whole source parses.
  if (!Parse(source, tables, vat)) return 1;
  const std::filesystem::path folder = argv[2];
  for (const Table& table : tables) {
    // If FOLDER does not exist the open fails, and the failed flush reports it.
    std::ofstream out(folder / (table.name + ".QXa"), std::ios::binary | std::ios::trunc);
    out << Definition(table);
    if (!out.flush()) {
      std::fprintf(stderr, "mkdefs: cannot write %s.QXa\n", table.name.c_str());
      return 1;
    }
  }
  // Written after all definitions; entries keep the order of the vat lines, so the first one gets
  // code 01.
  vat.Write(folder);
  return 0;
}
