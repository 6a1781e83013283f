// The VAT-type file "IVA03.QXF" of the Tabulon program folder: 20 records of 33 bytes, record n
// describing VAT type n ("01" to "20"):
//   bytes 0-24   description, text padded with blanks
//   bytes 25-28  VAT rate in percent, 4-byte real
//   bytes 29-32  surcharge rate in percent, 4-byte real
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace xfer {

struct VatRate {
  std::string description;  // Windows-1252, at most 25 characters kept
  float rate = 0;
  float surcharge = 0;
};

class VatRateTable {
 public:
  static constexpr int kTypes = 20;
  static constexpr std::size_t kRecordSize = 33;
  static constexpr const char* kFileName = "IVA03.QXF";

  // The entries of the file in `program_folder` (name matched without regard to case). A missing
  // or short file gives the whole records it has: fewer entries, which match nothing.
  static VatRateTable Read(const std::filesystem::path& program_folder);

  // The position "01" to "20" of the first entry whose rate (and surcharge) equals the given
  // ones, compared as 4-byte reals; "00" when none does.
  std::string FindByRate(double rate) const;
  std::string FindByRates(double rate, double surcharge) const;

  // Writes the 20 records into `program_folder` (an existing file of any case is replaced);
  // entries beyond those held are written empty. Throws StopProgram when it cannot be written.
  void Write(const std::filesystem::path& program_folder) const;

  // At most kTypes entries; entry i is type i + 1.
  std::vector<VatRate> entries;

 private:
  std::string Find(double rate, const double* surcharge) const;
};

}  // namespace xfer
