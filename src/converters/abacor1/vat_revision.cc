/*
 * Revises one built IVA01 record in place. The constructor turns the currency decimals into a
 * scale factor, and Field finds a logical field through the slot's definition, giving null when it
 * is absent. Revise first fills a blank second date, then works out a VAT amount of 0, reading and
 * writing numbers through FieldNumber and PutFieldNumber of field_copy. CurrencyDigits gives the
 * decimals a revision is built with.
 */
#include "converters/abacor1/vat_revision.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "converters/abacor1/abacor1_settings.h"
#include "converters/abacor1/field_copy.h"

namespace xfer::abacor1 {

VatRevision::VatRevision(const TableSlot& iva01, int currency_digits)
    : iva01_(iva01), scale_(std::pow(10.0, currency_digits)) {}

const TableField* VatRevision::Field(int logical) const {
  const int position = iva01_.PositionOf(logical);
  // Position 0 means the definition lacks the field; the null result makes Revise skip the step
  // that needs it.
  return position == 0 ? nullptr : &iva01_.Field(position);
}

void VatRevision::Revise(char* record) const {
  const TableField* second_date = Field(21);
  const TableField* date = Field(11);
  if (second_date != nullptr && date != nullptr) {
    const std::size_t width = static_cast<std::size_t>(second_date->stored_width);
    const std::string current(record + second_date->offset, width);
    // Compares against as many zeros as the field is wide; blanks sort below '0', so "      " and
    // "000000" both pass, while "010101" does not.
    if (current.compare(0, width, std::string("000000").substr(0, width)) <= 0) {
      // Copies at most the second date's width and pads the rest with blanks.
      const std::size_t copied = std::min(width, static_cast<std::size_t>(date->stored_width));
      std::memmove(record + second_date->offset, record + date->offset, copied);
      std::memset(record + second_date->offset + copied, ' ', width - copied);
    }
  }

  const TableField* vat = Field(17);
  const TableField* total = Field(15);
  const TableField* base = Field(6);
  if (vat == nullptr || total == nullptr || base == nullptr) return;
  // A VAT amount already set is kept as it is.
  if (FieldNumber(*vat, record) != 0) return;
  const double total_amount = FieldNumber(*total, record);
  const double base_amount = FieldNumber(*base, record);
  const TableField* rate = Field(14);
  const TableField* surcharge = Field(18);
  const double rate_value = rate == nullptr ? 0 : FieldNumber(*rate, record);
  if (rate_value != 0) {
    // For base 100, rate 4 and two decimals: 100 * 4 * 0.01 * 100 + 0.5 = 400.5, floored to 400,
    // divided by 100 gives 4.00; a total of 125 then leaves a VAT amount of 125 - 104 = 21.
    const double surcharge_amount =
        std::floor(base_amount * rate_value * 0.01 * scale_ + 0.5) / scale_;
    PutFieldNumber(*vat, total_amount - (base_amount + surcharge_amount), record);
    if (surcharge != nullptr) PutFieldNumber(*surcharge, surcharge_amount, record);
  } else {
    PutFieldNumber(*vat, total_amount - base_amount, record);
  }
}

int CurrencyDigits() {
  const std::string text = WinIniValue("intl", "icurrdigits", "0");
  int digits = 0;
  for (const char c : text) {
    // Reading stops at the first non-digit, so empty text gives 0.
    if (c < '0' || c > '9') break;
    // The cap is applied at each step: "12" gives 1, then min(9, 12) = 9.
    digits = std::min(9, digits * 10 + (c - '0'));
  }
  return digits;
}

}  // namespace xfer::abacor1
