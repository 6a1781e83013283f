// Copying the records of an Abacor table into the Tabulon table of the same name, field by field
// through both definitions.
//
// The fields are matched by logical field number; a target field whose number the source lacks
// takes the source field after the one the previous target field took, unless that one is taken
// already. A field is converted by type: numbers keep their value (a double stays a double, an
// integer is rounded as WriteRecord rounds it), a number copied into a text is written as plain
// decimal text, a text copied into a number is read as WriteRecord reads a value buffer, and a
// text is cut or padded with blanks. A date (a target field of type 5) of a two-digit year below
// the pivot gets the century letter of the 2000s. A target field without a source holds blanks, and
// so does one whose numeric source holds blanks (never set).
#pragma once

#include <string_view>
#include <vector>

#include "store/table_slot.h"

namespace xfer::abacor1 {

// The source position of each target position: result[t - 1] for target position t, 0 when it
// has no source.
std::vector<int> MapFields(const TableSlot& source, const TableSlot& target);

// The number held by a field of `record`: a numeric field's value (0 when it holds blanks: never
// set), else the leading decimal number of its text.
double FieldNumber(const TableField& field, const char* record);
// Stores `value` into a field of `record`: packed by its type, or as plain decimal text.
void PutFieldNumber(const TableField& field, double value, char* record);

class FieldCopy {
 public:
  // REQUIRES: both slots outlive the copy, with the definitions they had when it was made.
  // `pivot`: the two-digit year below which a date lies in the 2000s.
  FieldCopy(const TableSlot& source, const TableSlot& target, std::string_view pivot);

  // True when the record holds nothing to copy: its first mapped field (the source of the first
  // target position that has one) reads as the number 0 (blanks, zeros, a text starting with a
  // letter), unless it is a stored date of the years from 2000 on (a century letter and five
  // digits). REQUIRES: source_record holds the source record length.
  bool IsEmpty(std::string_view source_record) const;

  // Builds the target record of a source record. REQUIRES: target_record holds the target
  // record length; source_record the source record length.
  void Copy(std::string_view source_record, char* target_record) const;

  const std::vector<int>& sources() const { return sources_; }

 private:
  enum class Kind { kBlank, kBytes, kText, kDate, kNumber, kNumberToText, kTextToNumber };
  struct Step {
    Kind kind = Kind::kBlank;
    const TableField* from = nullptr;
    const TableField* to = nullptr;
  };

  std::vector<int> sources_;
  std::vector<Step> steps_;
  const TableField* lead_ = nullptr;
  int pivot_ = 0;
};

}  // namespace xfer::abacor1
