// The text export of a CCS company.
//
// A title (the text before the first "^", which names the company's abbreviation after "Datos
// Empresa" and its year after "Ejercicio"), then nodes separated by "^". A node is a key, name +
// "(" + key fields separated by "," + ")", then value fields separated by "#":
//
//   EMP("DEMO")Demostraciones S.L.#...          the company (value 0: its name)
//   CON("X","4300001")CLIENTE UNO#...           an account (key 1: code, value 0: name)
//   DEMO("X","4300001","12")990315#F1#..#concept#5720001#..#..#H#100.50#...
//                                              a journal line of company DEMO (below)
//
// The file is read in windows of 32767 bytes, each cut after its last "^", so memory stays
// bounded by the window whatever the size of the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/source_file.h"
#include "store/user_port.h"

namespace xfer::ccs {

inline constexpr std::size_t kWindowBytes = 32767;

// A field as the converter uses it: codes below 32 and the double quote made blanks, trimmed.
std::string CleanField(std::string_view text);

// The number a text starts with, after blanks: "100.50", "-3", "12,5" (a comma as the decimal
// point when there is no "."); 0 when there is none.
double LeadingNumber(std::string_view text);

struct CcsNode {
  std::string name;                 // the key's name: "EMP", "CON", the abbreviation ...
  std::vector<std::string> keys;    // key fields, cleaned
  std::vector<std::string> values;  // value fields, cleaned; values[0] runs from ")" to "#"
  // Field n, empty when the node has fewer.
  const std::string& Key(std::size_t n) const;
  const std::string& Value(std::size_t n) const;
};

CcsNode ParseNode(std::string_view text);

// The title of an export and what the window takes from it.
struct CcsTitle {
  std::string text;          // the text before the first "^" of the first 100 bytes (all 100)
  std::string abbreviation;  // the 4 characters 14 after "Datos Empresa", trimmed; empty: none
  std::string year;          // the 2 characters 10 after "Ejercicio", trimmed; empty: none
};
CcsTitle ReadTitle(SourceFile& file);

// True when the first window of the file holds a "^": the file is an export at all.
bool LooksLikeExport(SourceFile& file);

// Reads the file in windows from its start and hands every node, without the blanks and line
// breaks before it, to `each` (the title first, as a node of its own); the gauge of `port`, when
// given, follows the bytes read. Returns the nodes handed on.
std::int64_t ReadNodes(SourceFile& file, const std::function<void(std::string_view node)>& each,
                       UserPort* port = nullptr);

// The company name of the node EMP("abbreviation") (its value 0); the last such node decides.
// Empty when there is none.
std::string CompanyName(SourceFile& file, std::string_view abbreviation);

// A journal line of the company: a node whose text starts with the abbreviation.
struct CcsLine {
  std::string date;         // value 0, as stored (YYMMDD)
  std::string account;      // key 1
  std::string entry;        // key 2
  std::string document;     // value 1
  std::string text;         // value 3
  std::string counterpart;  // value 4
  bool credit = false;      // value 7 is "H"
  double amount = 0;        // value 8
};
CcsLine LineOf(const CcsNode& node);

}  // namespace xfer::ccs
