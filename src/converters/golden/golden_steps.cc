// The steps of a Golden++ conversion: chart, journal, VAT book and additional account data.
#include "converters/golden/golden_steps.h"

#include "frame/chart_levels.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/target_fields.h"

namespace xfer::golden {

namespace fs = std::filesystem;

namespace {

// Only the last component of the path, which is the name under which the tally records the file's
// read count.
std::string FileName(const fs::path& path) { return path.filename().string(); }

// The month of an MMDD field, -1 when it is not two digits.
int MonthOf(std::string_view month_day) {
  // Both characters are checked only for being digits, so there is no range check: "0315" gives 3,
  // "1315" gives 13 and "0015" gives 0.
  if (month_day.size() < 2 || month_day[0] < '0' || month_day[0] > '9' || month_day[1] < '0' ||
      month_day[1] > '9') {
    return -1;
  }
  return (month_day[0] - '0') * 10 + (month_day[1] - '0');
}

}  // namespace

std::string PivotDate(std::string_view yymmdd) {
  return DateText(DateText(yymmdd), '\0', kDatePivot);
}

// The master file is read twice. The first pass only counts code lengths, so the header and every
// PLANC level come from the same grading. The second pass writes the accounts.
std::int64_t ConvertGoldenPlan(CompanyBuild& company, const fs::path& master,
                               std::string_view year, AccountNames& names) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kPlanc);
  GoldenBlockFile cuen(context.port, master, kCuen);
  ChartLevels levels;
  context.port.SetStatus("Analizando Plan");
  // When the file cannot be begun, `levels` stays empty and longest() is 0, so the header keeps
  // its default lengths.
  if (cuen.Begin("Analizando Plan")) {
    cuen.Run([&](std::string_view record) { levels.Count(CodeLength(ParseCuen(record).code)); });
  }
  // Written between the two passes, so it exists even when the master file is missing or empty.
  company.WriteHeader([&](HeaderRecord& header) {
    header.SetFirstMonth(Today().month);
    header.SetText(HeaderField::kFiscalYear, year);
    if (levels.longest() == 0) return;  // no account: the default lengths stay
    header.SetText(HeaderField::kLevelLengths, levels.GroupLengths());
    header.SetText(HeaderField::kAccountLength, std::to_string(levels.longest()));
  });
  // Second pass. If the file cannot be begun here, the table is closed with nothing added and its
  // count is returned.
  if (!cuen.Begin("Convertiendo Plan")) return company.EndFill(fill);
  RecordBuilder planc(context, fill.slot());
  const std::int64_t read = cuen.Run([&](std::string_view record) {
    const CuenRecord account = ParseCuen(record);
    std::string name = DosToWindowsText(account.name);
    planc.SetTextAt(planc::kCuenta, account.code);
    planc.SetTextAt(planc::kTitulo, name);
    // The level comes from the code length as graded by the first pass, so codes of equal length
    // share a level.
    planc.SetTextAt(planc::kNivel, levels.LevelText(CodeLength(account.code)));
    planc.Add();
    // PLANC keeps the name with its trailing blanks. Only the copy kept in `names`, which DATOS
    // later uses, is trimmed.
    name.erase(name.find_last_not_of(' ') + 1);  // npos + 1: all blanks, nothing kept
    // emplace does not replace an existing key, so with a duplicate code the first account's name
    // is the one kept.
    names.emplace(TrimBlanks(account.code), std::move(name));
  });
  company.tally().Read(FileName(master), read);
  return company.EndFill(fill, planc);
}

// Each valid movement is added to the source totals and written to EXTRA. Account lengths seen
// here replace the header's account length after the fill ends.
std::int64_t ConvertGoldenDiario(CompanyBuild& company, const fs::path& movements,
                                 std::string_view year) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kExtra);
  GoldenBlockFile movi(context.port, movements, kMovi);
  if (!movi.Begin("Convertiendo Diario")) return company.EndFill(fill);
  CompanyTally& tally = company.tally();
  ChartLevels met;
  // The year with its century letter, then the month and day of each movement.
  std::string date = PivotDate(std::string(year) + "0101").substr(0, 2) + "MMDD";
  // Receives the converted concept. Only the first line.text.size() bytes are read back when the
  // field is set.
  char concept_text[30];
  RecordBuilder extra(context, fill.slot());
  // Set once before the loop. No record sets it again, so every movement carries it.
  extra.SetText(extra::kTipoApunte, "1");
  const std::int64_t read = movi.Run([&](std::string_view record) {
    const MoviRecord line = ParseMovi(record);
    const int period = MonthOf(line.month_day);
    const Cents amount = ToCents(line.amount);
    const bool debit = line.side == 'D';
    // A side other than 'D' or 'H' still enters the source totals, as a debit, before being
    // reported as skipped. The totals therefore include every line read.
    if (!debit && line.side != 'H') {
      tally.SourceLine(period, amount, 0);
      tally.SkipLine(context.report, "movimiento sin D ni H", period, amount, 0);
      return;
    }
    tally.SourceLine(period, debit ? amount : 0, debit ? 0 : amount);
    // Only lines with a valid side count here, so skipped lines do not affect the header's account
    // lengths.
    met.Count(CodeLength(line.account));
    // Overwrites the month and day in place: with year "05", `date` is "A5MMDD", and month_day
    // "0315" makes it "A50315". copy takes at most four characters, so a shorter field leaves the
    // earlier ones in place.
    line.month_day.copy(&date[2], 4);
    DosToWindowsBytes(line.text, concept_text);
    extra.SetText(extra::kFecha, date);
    extra.SetText(extra::kCuenta, line.account);
    extra.SetText(extra::kAsiento, line.entry);
    extra.SetText(extra::kConcepto, std::string_view(concept_text, line.text.size()));
    extra.SetText(extra::kDebeHaber, debit ? "1" : "2");
    // Credits are stored negated, from the source amount, while the tally works in cents.
    extra.SetDouble(extra::kImporte, debit ? line.amount : -line.amount);
    extra.Add();
  });
  tally.Read(FileName(movements), read);
  const std::int64_t written = company.EndFill(fill, extra);
  // Runs after EndFill, and only when some D/H movement was met. At most three lengths go into the
  // header.
  if (met.longest() > 0) {
    company.UpdateHeader(
        [&](HeaderRecord& header) { header.SetText(HeaderField::kAccountLength, met.Lengths(3)); });
  }
  return written;
}

// Each VAT record gives one or two IVA01 records. The number is kept per book, and rate lines with
// a zero base are left out.
std::int64_t ConvertGoldenIva(CompanyBuild& company, const fs::path& vat_file, VatLayout layout) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kIva01);
  GoldenBlockFile ivas(context.port, vat_file, IvasLayout(layout));
  if (!ivas.Begin("Convertiendo IVA")) return company.EndFill(fill);
  RecordBuilder iva(context, fill.slot());
  // These fields never change inside the loop, so they are set once for all records.
  iva.SetText(iva01::kTipoIva, "00");
  iva.SetText(iva01::kCuentaIva, "");
  iva.SetSingle(iva01::kPorcRe, 0);
  iva.SetDouble(iva01::kCuotaRe, 0);
  iva.SetText(iva01::kMarca, "");
  std::int64_t issued_count = 0;
  std::int64_t received_count = 0;
  const std::int64_t read = ivas.Run([&](std::string_view record) {
    const IvasRecord vat = ParseIvas(record, layout);
    // The reference picks the book's own counter. Issued, received, issued gives R "0000000001", S
    // "0000000001", R "0000000002".
    std::int64_t& counter = vat.issued ? issued_count : received_count;
    iva.SetText(iva01::kLibro, vat.issued ? "R" : "S");
    iva.SetText(iva01::kRegistro, ZeroPadded(++counter, 10));
    iva.SetText(iva01::kCuenta, vat.account);
    iva.SetText(iva01::kNombre, DosToWindowsText(vat.name));
    iva.SetText(iva01::kCif, vat.tax_number);
    iva.SetText(iva01::kFactura, vat.invoice);
    iva.SetText(iva01::kAsiento, vat.entry);
    const std::string posted = PivotDate(vat.first_date);
    if (layout == VatLayout::kFormat1) {
      // Format1 keeps the invoice date as DDMMYY. It is reordered to YYMMDD before pivoting:
      // "150305" becomes "050315", then "A50315".
      const std::string_view d = vat.second_date;  // DDMMYY
      iva.SetText(iva01::kFecha, PivotDate(std::string(d.substr(4, 2)) + std::string(d.substr(2, 2)) +
                                           std::string(d.substr(0, 2))));
    } else {
      iva.SetText(iva01::kFecha, posted);
    }
    iva.SetText(iva01::kFecha2, posted);
    // The second line's base decides the case. With bases 100 and 0, one record carries the
    // invoice total. With bases 100 and 50 and quotas 21 and 5, two records get totals 121 and 55.
    // With bases 0 and 50, only the second is written.
    const bool two_rates = vat.lines[1].base != 0;
    for (int i = 0; i < (two_rates ? 2 : 1); ++i) {
      const VatAmounts& line = vat.lines[i];
      if (line.base == 0) continue;
      const double total = two_rates ? static_cast<double>(line.base) + line.vat : vat.total;
      iva.SetDouble(iva01::kBase, line.base);
      iva.SetDouble(iva01::kCuotaIva, line.vat);
      // The rate is stored in tenths, so 160 gives 16.0.
      iva.SetSingle(iva01::kPorcIva, static_cast<float>(line.rate / 10.0));
      iva.SetDouble(iva01::kTotal, total);
      iva.Add();
    }
  });
  company.tally().Read(FileName(vat_file), read);
  return company.EndFill(fill, iva);
}

std::int64_t DoDatos(CompanyBuild& company, const fs::path& extra_data, const AccountNames& names) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kDatos);
  GoldenBlockFile auxi(context.port, extra_data, kAuxi);
  if (!auxi.Begin("Convertiendo Datos Adicionales")) return company.EndFill(fill);
  RecordBuilder datos(context, fill.slot());
  const std::int64_t read = auxi.Run([&](std::string_view record) {
    const AuxiRecord data = ParseAuxi(record);
    // The key is the trimmed code, matching how ConvertGoldenPlan filled `names`. DATOS itself
    // receives the account untrimmed.
    const auto name = names.find(std::string(TrimBlanks(data.account)));
    datos.SetText(datos::kCuenta, data.account);
    datos.SetText(datos::kNombre, name != names.end() ? name->second : std::string());
    datos.SetText(datos::kCif, data.tax_number);
    datos.SetText(datos::kDomicilio, DosToWindowsText(data.street));
    datos.SetText(datos::kCodPostal, data.postal_code);
    datos.SetText(datos::kPoblacion, DosToWindowsText(data.town));
    datos.SetText(datos::kTexto1, data.text10);
    datos.SetText(datos::kTexto2, data.text11);
    datos.SetText(datos::kTexto3, DosToWindowsText(data.text));
    datos.Add();
  });
  company.tally().Read(FileName(extra_data), read);
  return company.EndFill(fill, datos);
}

}  // namespace xfer::golden
