// The revision of the VAT lines copied into IVA01, record by record as they are built:
//  - a second date (logical field 21) at or below "000000" (blank, zeros) takes the invoice date
//    (field 11);
//  - a VAT amount (field 17) of 0 is worked out from the total (15) and the base (6): with a
//    surcharge rate (14) the surcharge is round(base * rate / 100), written into field 18, and the
//    VAT amount is total - (base + surcharge); without one it is total - base.
// round(x) is the whole part of x * 10^d + 0.5, divided by 10^d, d being the currency decimals.
// A step whose fields the IVA01 definition lacks is left out (a surcharge is still subtracted
// when field 18 is missing).
#pragma once

#include "store/table_slot.h"

namespace xfer::abacor1 {

class VatRevision {
 public:
  // REQUIRES: `iva01` outlives the revision, with the definition it had when it was made.
  VatRevision(const TableSlot& iva01, int currency_digits);

  // Revises one IVA01 record in place.
  void Revise(char* record) const;

 private:
  const TableField* Field(int logical) const;

  const TableSlot& iva01_;
  double scale_;
};

// The currency decimals of WIN.INI [intl] "icurrdigits" (default 0), kept within 0 to 9.
int CurrencyDigits();

}  // namespace xfer::abacor1
