/*
 * Copies records between two table layouts field by field. MapFields pairs each target position
 * with a source position, first by logical number and then by following on from the previous pair.
 * FieldCopy turns that pairing once into one Step per target field, with a conversion chosen from
 * both field types. Copy applies the steps to each record. IsEmpty tests the first mapped source
 * field, and Copy rewrites two-digit years below the pivot in century-letter form.
 */
#include "converters/abacor1/field_copy.h"

#include <cstring>
#include <string>

#include "store/codecs.h"
#include "store/field_text.h"
#include "store/table_dictionary.h"

namespace xfer::abacor1 {

namespace {

std::string_view BytesOf(const TableField& field, const char* record) {
  return {record + field.offset, static_cast<std::size_t>(field.stored_width)};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field never set: blanks whatever its type.
bool IsBlank(std::string_view bytes) {
  return bytes.find_first_not_of(' ') == std::string_view::npos;
}

// A stored date of a year from 2000 on: a century letter in place of the tens of the year.
bool IsCenturyDate(std::string_view text) {
  // "A50101" passes: a capital letter followed by five digits.
  if (text.size() < 6 || text[0] < 'A' || text[0] > 'Z') return false;
  for (std::size_t i = 1; i < 6; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

// A stored date YYMMDD of a two-digit year, with a month from 01 to 12 (not a zero date).
bool IsTwoDigitYearDate(std::string_view text) {
  if (text.size() < 6) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  // The month is taken from the third and fourth digits, so "991301" (month 13) and "000000"
  // (month 0) are rejected.
  const int month = (text[2] - '0') * 10 + (text[3] - '0');
  return month >= 1 && month <= 12;
}

}  // namespace

std::vector<int> MapFields(const TableSlot& source, const TableSlot& target) {
  const int source_count = source.field_count();
  std::vector<int> sources(static_cast<std::size_t>(target.field_count()), 0);
  std::vector<bool> used(static_cast<std::size_t>(source_count) + 1, false);
  // Where the run of target positions without a same-numbered source starts, for position 1.
  int first_unmatched = 0;
  for (int logical = 1; logical < static_cast<int>(source.logical_map.size()); ++logical) {
    const int from = source.PositionOf(logical);
    if (from == 0) continue;
    used[static_cast<std::size_t>(from)] = true;
    const int to = target.PositionOf(logical);
    if (to == 0) {
      // This is the first source field whose logical number the target lacks. Target position 1,
      // if it is still unmatched, takes the source after it.
      if (first_unmatched == 0) first_unmatched = from;
    } else if (sources[static_cast<std::size_t>(to - 1)] == 0) {
      sources[static_cast<std::size_t>(to - 1)] = from;
    }
  }
  for (std::size_t t = 0; t < sources.size(); ++t) {
    if (sources[t] != 0) continue;
    // An unmatched target follows on from the previous target's source. If target 2 took source 4,
    // target 3 takes source 5. Chains of unmatched targets continue this way.
    const int next = (t == 0 ? first_unmatched : sources[t - 1]) + 1;
    // Past the last source field, or onto a source already used, the target keeps 0 and gets no
    // source.
    if (next <= source_count && !used[static_cast<std::size_t>(next)]) {
      sources[t] = next;
      used[static_cast<std::size_t>(next)] = true;
    }
  }
  return sources;
}

double FieldNumber(const TableField& field, const char* record) {
  const std::string_view bytes = BytesOf(field, record);
  // A text field is read as its leading number; a blank numeric field counts as 0.
  if (!IsNumericType(field.type)) return LeadingNumber(bytes);
  return IsBlank(bytes) ? 0 : UnpackedNumber(field.type, bytes);
}

void PutFieldNumber(const TableField& field, double value, char* record) {
  const std::string bytes = IsNumericType(field.type) ? PackedNumber(field.type, value)
                                                      : RealText(value, RealNotation::kFixed);
  PutFieldText(record + field.offset, static_cast<std::size_t>(field.stored_width), bytes);
}

FieldCopy::FieldCopy(const TableSlot& source, const TableSlot& target, std::string_view pivot)
    : sources_(MapFields(source, target)),
      pivot_(static_cast<int>(LeadingNumber(std::string(pivot)))) {
  for (std::size_t t = 0; t < sources_.size(); ++t) {
    Step step;
    step.to = &target.fields[t];
    if (sources_[t] != 0) {
      step.from = &source.Field(sources_[t]);
      // lead_ is the source of the lowest target position that has a source.
      if (lead_ == nullptr) lead_ = step.from;
      const bool from_number = IsNumericType(step.from->type);
      const bool to_number = IsNumericType(step.to->type);
      if (from_number && to_number) {
        // Matching numeric types copy their bytes. Different numeric types are converted through
        // their value.
        step.kind = step.from->type == step.to->type ? Kind::kBytes : Kind::kNumber;
      } else if (from_number) {
        step.kind = Kind::kNumberToText;
      } else if (to_number) {
        step.kind = Kind::kTextToNumber;
      } else {
        // A text-to-text step into a target of type 5 gets the date handling.
        step.kind = step.to->type == 5 ? Kind::kDate : Kind::kText;
      }
    }
    steps_.push_back(step);
  }
}

bool FieldCopy::IsEmpty(std::string_view source_record) const {
  // With no mapped field, no record counts as empty.
  if (lead_ == nullptr) return false;
  if (IsNumericType(lead_->type)) return FieldNumber(*lead_, source_record.data()) == 0;
  const std::string_view bytes = BytesOf(*lead_, source_record.data());
  // A century date is not empty even though it starts with a letter. Otherwise a leading number of
  // 0, as in blanks or "000000", marks the record empty.
  return !IsCenturyDate(bytes) && LeadingNumber(bytes) == 0;
}

void FieldCopy::Copy(std::string_view source_record, char* target_record) const {
  const char* from_record = source_record.data();
  for (const Step& step : steps_) {
    char* to = target_record + step.to->offset;
    const std::size_t width = static_cast<std::size_t>(step.to->stored_width);
    switch (step.kind) {
      case Kind::kBlank:
        std::memset(to, ' ', width);
        break;
      case Kind::kBytes:
      case Kind::kText:
        PutFieldText(to, width, BytesOf(*step.from, from_record));
        break;
      case Kind::kDate:
        PutFieldText(to, width, BytesOf(*step.from, from_record));
        // With pivot 30, "250101" has year 25 < 30 and becomes "C50101", since 'A' + 2 is 'C'.
        // "850101" stays as it is.
        if (IsTwoDigitYearDate(std::string_view(to, width)) &&
            (to[0] - '0') * 10 + (to[1] - '0') < pivot_) {
          to[0] = static_cast<char>('A' + (to[0] - '0'));
        }
        break;
      case Kind::kNumber:
      case Kind::kNumberToText:
        // A blank source number stays blank in the target instead of becoming zero.
        if (IsBlank(BytesOf(*step.from, from_record))) {
          std::memset(to, ' ', width);  // a number never set stays unset
        } else if (step.kind == Kind::kNumber) {
          PutFieldNumber(*step.to, FieldNumber(*step.from, from_record), target_record);
        } else {
          PutFieldText(
              to, width,
              DecodedField(*step.from, BytesOf(*step.from, from_record), RealNotation::kFixed));
        }
        break;
      case Kind::kTextToNumber:
        // Unlike the numeric kinds, blank text is not kept blank: it is written as the number read
        // from it.
        PutFieldNumber(*step.to, FieldNumber(*step.from, from_record), target_record);
        break;
    }
  }
}

}  // namespace xfer::abacor1
