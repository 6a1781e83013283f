/*
 * Builds a Bastos company's chart table from the chart file and the master file in three passes.
 * The first pass counts the lengths of the chart codes into the group levels. The second writes
 * each chart account with the group level of its code's length. The third writes the master's
 * accounts: one whose length is no group length gets level "0", and its length is counted as a
 * subaccount. The two counts then give the header's level lengths and account length, and records
 * without a numeric code or a name are counted as skipped in the report.
 */
#include "converters/bastos/bastos_chart.h"

#include "converters/bastos/bastos_records.h"
#include "frame/chart_levels.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/record_builder.h"
#include "store/target_fields.h"

namespace xfer::bastos {

namespace {

// The code of a chart record, its bytes 0 and "-" made blanks and blanks at its ends dropped;
// false when its first byte is not a digit.
bool ChartCode(std::string_view record, std::string& code) {
  const std::string_view field = chart::kCode.Of(record);
  if (!StartsWithDigit(field)) return false;
  code.assign(field);
  for (char& c : code) {
    if (c == '\0' || c == '-') c = ' ';
  }
  code.assign(TrimBlanks(code));
  return true;
}

// A code field that holds something: not only blanks and bytes 0.
bool CodeWritten(std::string_view field) {
  // The set is built with length 2 so that byte 0 belongs to it; the literal on its own would end
  // at that byte.
  return field.find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos;
}

// An account record in use: its name begins with a printable byte.
bool Named(std::string_view name) { return static_cast<unsigned char>(name[0]) >= 32; }

}  // namespace

ChartHeader ConvertBastosChart(CompanyBuild& company, FilePass& chart, FilePass& master) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kPlanc);
  ChartLevels groups;
  std::string code;
  if (chart.Begin("Analizando Plan")) {
    chart.Run({[&](std::string_view record) {
      // Only digit-led codes count towards the group levels.
      if (ChartCode(record, code)) groups.Count(CodeLength(code));
    }});
  }
  RecordBuilder planc(context, fill.slot());
  std::int64_t no_code = 0;
  std::int64_t unnamed = 0;
  const auto add = [&](std::string_view account, std::string_view name, std::string_view level) {
    planc.SetTextAt(planc::kCuenta, account);
    planc.SetTextAt(planc::kTitulo, DosToWindowsText(name));
    planc.SetTextAt(planc::kNivel, level);
    planc.Add();
  };
  if (chart.Begin("Convertiendo Plan")) {
    chart.Run({[&](std::string_view record) {
      if (!ChartCode(record, code)) {
        // A code field holding only blanks and bytes 0 is passed over silently; any other one
        // without a leading digit is counted as a skip.
        if (CodeWritten(chart::kCode.Of(record))) ++no_code;
        return;
      }
      const std::string_view name = chart::kName.Of(record);
      if (!Named(name)) {
        ++unnamed;
        return;
      }
      add(code, name, groups.GroupLevelText(CodeLength(code)));
    }});
  }
  ChartLevels subaccounts;
  if (master.Begin("Convertiendo Plan")) {
    master.Run({[&](std::string_view record) {
      const std::string_view name = master::kName.Of(record);
      if (!Named(name)) {
        ++unnamed;
        return;
      }
      const std::string account = BastosNumberText(master::kAccount.Of(record));
      const int length = static_cast<int>(account.size());
      std::string level = groups.GroupLevelText(length);
      // A length that matches no group length makes the account a subaccount of level "0".
      if (level.empty()) {
        level = "0";
        subaccounts.Count(length);
      }
      add(account, name, level);
    }});
  }
  company.EndFill(fill, planc);
  if (no_code > 0) context.report.Skip("cuenta del plan sin código numérico", no_code);
  if (unnamed > 0) context.report.Skip("cuenta sin nombre", unnamed);

  ChartHeader header;
  // With no group counted, the header takes the level lengths "234  ".
  header.level_lengths = groups.longest() == 0 ? "234  " : groups.Lengths(5);
  // The level lengths are always padded with blanks or cut to five characters.
  header.level_lengths.resize(5, ' ');
  // The subaccount lengths are padded with '0' and cut to four characters.
  header.account_length = (subaccounts.Lengths() + "0000").substr(0, 4);
  return header;
}

}  // namespace xfer::bastos
