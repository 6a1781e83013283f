// DoAmort and DoUbicacion: the fixed assets and the locations.
#include <cmath>
#include <map>

#include "store/packed_decimal.h"
#include "converters/tinfor/tinfor_records.h"
#include "converters/tinfor/tinfor_steps.h"
#include "converters/tinfor/tinfor_values.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/location_list.h"
#include "store/record_builder.h"
#include "store/target_fields.h"

namespace xfer::tinfor {

namespace {

// Both members point to string literals, so a returned AssetClass stays valid for the whole run;
// ClassOf gives two empty strings for a group without a row.
struct AssetClass {
  const char* kind;
  const char* class_code;
};

// Kind and class of the asset groups; groups without a row (216, 218 and those outside 210-229)
// get neither.
AssetClass ClassOf(int group) {
  // The table is a function-local static, built on the first call and shared by every later one.
  static const std::map<int, AssetClass> kClasses = {
      {210, {"I", "01"}}, {211, {"I", "02"}}, {212, {"I", "03"}}, {213, {"I", "05"}},
      {214, {"I", "06"}}, {215, {"I", "07"}}, {217, {"I", "08"}}, {219, {"I", "09"}},
      {220, {"M", "01"}}, {221, {"M", "05"}}, {222, {"M", "07"}}, {223, {"M", "09"}},
      {224, {"M", "11"}}, {225, {"M", "20"}}, {226, {"M", "16"}}, {227, {"M", "14"}},
      {228, {"M", "12"}}, {229, {"M", "19"}}};
  const auto found = kClasses.find(group);
  return found == kClasses.end() ? AssetClass{"", ""} : found->second;
}

// The size check runs first, so substr(1) and substr(2) never start past the end of a short
// account.
bool ThreeDigits(std::string_view text) {
  return text.size() >= 3 && StartsWithDigit(text) && StartsWithDigit(text.substr(1)) &&
         StartsWithDigit(text.substr(2));
}

struct UsefulLife {
  int years = 0;
  int months = 0;
};

// 100 / rate years, computed as a 4-byte real, the fraction rounded to months.
UsefulLife LifeOf(double rate) {
  // A zero or negative rate gives 0 years and 0 months and avoids dividing by zero.
  if (rate <= 0) return {};
  const float life = static_cast<float>(100.0 / rate);
  const float whole = std::floor(life);
  // The whole part gives the years and the fraction is rounded to months. For example, rate 15
  // gives 6.667, so 6 years and floor(0.667 * 12 + 0.5) = 8 months. Rate 8 gives 12.5, so 12 years
  // and 6 months.
  return {static_cast<int>(whole), static_cast<int>(std::floor((life - whole) * 12 + 0.5))};
}

}  // namespace

// Writes one inmov record per live inve record whose account starts with three digits, and returns
// what EndFill counts as written. If Begin fails, the fill is ended with no records. The builder
// is reused for every record, so the fields set before Run stay the same in every record, while
// the loop overwrites the rest each time.
std::int64_t DoAmort(CompanyBuild& company, const TinforCompany& source) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kInmov);
  TinforPass inve(context.port, source, kInve);
  if (!inve.Begin("Convertiendo Inmovilizado")) return company.EndFill(fill);
  // counters[group] starts at 0 from the map default and is raised before use, so the first asset
  // of each group is numbered 1 after its group prefix.
  std::map<std::string, std::int64_t> counters;  // per asset group, from 1 in every call
  std::int64_t without_group = 0;
  RecordBuilder inmov(context, fill.slot());
  inmov.SetText(inmov::kPeriodos, "12");
  inmov.SetText(inmov::kMetodo, "1");
  for (const int zero :
       {inmov::kResidual, inmov::kAmortizado, inmov::kAmortEjercicio, inmov::kBaja}) {
    inmov.SetDouble(zero, 0);
  }
  for (const int zero : {inmov::kPorcAmort2, inmov::kPorcAmort3}) inmov.SetSingle(zero, 0);
  inve.Run({[&](std::string_view bytes) {
    const InveRecord asset = ParseInve(bytes);
    if (!asset.live) return;
    // Accounts that don't start with three digits are counted here and reported once after the
    // pass, not once per record.
    if (!ThreeDigits(asset.account)) {
      ++without_group;
      return;
    }
    const std::string group(asset.account.substr(0, 3));
    const AssetClass asset_class = ClassOf(std::stoi(group));
    // A blank ledger account falls back to the group followed by zeros: group 212 gives
    // "212000000".
    const std::string account = TrimBlanks(asset.ledger_account).empty()
                                    ? group + "000000"
                                    : std::string(asset.ledger_account);
    const double rate = PackedRate(asset.rate);
    const UsefulLife life = LifeOf(rate);
    inmov.SetText(inmov::kCodigo, group + ZeroPadded(++counters[group], 6));
    inmov.SetText(inmov::kDescripcion, DosToWindowsText(asset.description));
    inmov.SetText(inmov::kCuentaInmov, account);
    // For account "212000000", characters 1 to 7 give the amortization account "281200000". The
    // expense account keeps only character 1, giving "681000000".
    inmov.SetText(inmov::kCuentaAmort, "28" + account.substr(1, 7));
    inmov.SetText(inmov::kCuentaGasto, "68" + account.substr(1, 1) + "000000");
    inmov.SetText(inmov::kTipo, asset_class.kind);
    inmov.SetText(inmov::kClase, asset_class.class_code);
    // The subaccount is characters 6 to 8 of the asset's own 9-byte account, not of the ledger
    // account.
    inmov.SetText(inmov::kSubcuenta, asset.account.substr(6, 3));
    inmov.SetText(inmov::kAnos, std::to_string(life.years));
    inmov.SetText(inmov::kMeses, std::to_string(life.months));
    inmov.SetSingle(inmov::kCoeficiente, static_cast<float>(rate));
    inmov.SetDouble(inmov::kValor, static_cast<double>(PackedAmount(asset.value)));
    inmov.SetText(inmov::kFecha1, StoredDateOf(PackedAmount(asset.date1)));
    inmov.SetText(inmov::kFecha2, StoredDateOf(PackedAmount(asset.date2)));
    inmov.SetText(inmov::kFecha3, StoredDateOf(PackedAmount(asset.date3)));
    // Only the first text is trimmed before the blank that joins the two texts.
    inmov.SetText(inmov::kNotas, DosToWindowsText(std::string(TrimBlanks(asset.text1)) + " " +
                                                  std::string(asset.text2)));
    inmov.Add();
  }});
  // Assets without a group are reported as one skip line carrying their count.
  if (without_group > 0) context.report.Skip("inmovilizado sin grupo de cuenta", without_group);
  const std::int64_t written = company.EndFill(fill, inmov);
  context.port.Gauge(0);
  // The index is built after EndFill has closed the fill.
  company.BuildIndex(kInmov);
  return written;
}

// Reads every mgr3 record without a live check, collects code and converted name, and writes them
// as the location list. Returns the number of locations.
std::int64_t DoUbicacion(CompanyBuild& company, const TinforCompany& source) {
  StoreContext& context = company.context();
  company.CloseAll();
  TinforPass mgr3(context.port, source, kMgr3);
  std::vector<Location> locations;
  mgr3.Run({[&](std::string_view bytes) {
    const Mgr3Record location = ParseMgr3(bytes);
    locations.push_back({std::string(location.code), DosToWindowsText(location.name)});
  }});
  WriteLocationList(context, locations);
  return static_cast<std::int64_t>(locations.size());
}

}  // namespace xfer::tinfor
