/*
 * Converts one chosen Abacor company into a new Tabulon company. RunAbacor1 resolves the folders
 * and lets the user pick a company. It checks both definition folders and loads the five Abacor
 * definitions before it takes a target code. Inside the run's guard it writes the header and
 * copies each table in kTables order. CopyTable streams the records through FieldCopy, counts
 * EXTRA lines in the company tally through SourceJournal, and revises IVA01 rows.
 */
#include "converters/abacor1/abacor1_run.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "converters/abacor1/abacor1_companies.h"
#include "converters/abacor1/abacor1_settings.h"
#include "converters/abacor1/abacor1_text.h"
#include "converters/abacor1/field_copy.h"
#include "converters/abacor1/vat_revision.h"
#include "frame/conversion_run.h"
#include "frame/source_check.h"
#include "frame/table_transfer.h"
#include "platform/file_error.h"
#include "platform/paths.h"
#include "platform/source_file.h"
#include "platform/text_trim.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/header_record.h"
#include "store/recalculate.h"
#include "store/stop_program.h"
#include "store/table_definition.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"
#include "store/text_encoding.h"

namespace xfer::abacor1 {

namespace {

namespace fs = std::filesystem;

// The tables copied, in order.
constexpr std::array<std::string_view, 5> kTables = {"PLANC", "EXTRA", "IVA01", "EFECT", "DATOS"};
// 1 << 20 is 1,048,576, the budget handed to every SourcePass.
constexpr std::size_t kBlockBudget = std::size_t{1} << 20;
constexpr std::string_view kEmptyRecord = "registro con el primer campo vacío";

bool IsAbacorDefinition(std::string_view name) { return HasExtension(name, ".TBL"); }
bool IsTabulonDefinition(std::string_view name) { return HasExtension(name, ".QXa"); }

// Both program folders must hold definitions before anything is written.
void CheckDefinitionFolders(const fs::path& abacor, const fs::path& tabulon) {
  // This runs before FirstFreeCode and CompanyBuild, so a missing definition stops the run before
  // any company is created.
  if (ListFolder(abacor, IsAbacorDefinition).empty()) {
    throw StopProgram("Abacor No se ha encontrado... Comprobar Directorio de Programa: " +
                      abacor.string());
  }
  if (ListFolder(tabulon, IsTabulonDefinition).empty()) {
    throw StopProgram("Abacor 32 No se ha encontrado... Comprobar Registry, Abacor, Directory: " +
                      tabulon.string());
  }
}

// The Abacor definition of `table`, fields only.
TableSlot LoadAbacorDefinition(const fs::path& program, std::string_view table) {
  const fs::path path = ResolvePath(JoinPath(program, std::string(table) + ".TBL"));
  // The path framed in blanks is the whole stop message, both for a missing file and for
  // LoadFieldDefinitions' own errors.
  const std::string missing = " " + path.string() + " ";
  SourceFile file(path);
  if (!file.exists()) throw StopProgram(missing);
  TableSlot slot;
  LoadFieldDefinitions(file.ReadAll(), table, missing, slot);
  return slot;
}

// The header name: the code and name of the TOTAL file, control characters made blanks.
std::string HeaderDescription(const AbacorCompany& company) {
  std::string name = ControlsBlanked(company.header);
  // When the name cleaned as a file name leaves nothing, for example a header of control
  // characters only, the name becomes "Empresa Abacor 01" for code "01".
  if (CleanFileName(name).empty()) name = "Empresa Abacor " + company.code;
  return name;
}

// The whole TOTAL file as the new company's header, its code and name field (25 bytes) blank but
// for the new code.
void WriteHeader(StoreContext& ctx, CompanyBuild& build, const AbacorCompany& company) {
  SourceFile file(company.file);
  std::string bytes = file.ReadAll();
  // A short TOTAL file is padded with zero bytes, so the header record always gets kHeaderSize
  // bytes. Bytes past kHeaderSize are appended unchanged after the record.
  if (bytes.size() < kHeaderSize) bytes.resize(kHeaderSize, '\0');
  // The 25-byte code and name field is blanked, then its first two bytes are replaced by the new
  // code; "07" gives "07" followed by 23 blanks.
  std::fill_n(bytes.begin(), 25, ' ');
  bytes.replace(0, 2, build.code());
  ctx.header = bytes.substr(0, kHeaderSize);
  OpenHeaderChannel(ctx, build.header_file());
  WriteHeaderRecord(ctx);
  if (bytes.size() > kHeaderSize) {
    // errno is cleared so the FileError reports the error of this write and not an earlier one.
    errno = 0;
    ctx.header_channel.write(bytes.data() + kHeaderSize,
                             static_cast<std::streamsize>(bytes.size() - kHeaderSize));
    ctx.header_channel.flush();
    if (!ctx.header_channel) throw FileError("No se puede escribir", ctx.header_path, errno);
  }
  CloseHeaderChannel(ctx);
}

// The journal lines of the Abacor EXTRA as read, for the company's tally: the period from the
// line's kind and date, the amount on the side its debit/credit field says.
class SourceJournal {
 public:
  // Logical fields 1, 5, 6 and 8 of the EXTRA definition are the date, the debit/credit side, the
  // amount and the kind. Any of them is null when the definition lacks it.
  explicit SourceJournal(const TableSlot& extra)
      : date_(Field(extra, 1)),
        side_(Field(extra, 5)),
        amount_(Field(extra, 6)),
        kind_(Field(extra, 8)) {}

  bool has_amounts() const { return side_ != nullptr && amount_ != nullptr; }

  struct Line {
    int period = 0;
    Cents debit = 0;
    Cents credit = 0;
  };
  // REQUIRES: has_amounts().
  Line Read(std::string_view record) {
    const char* bytes = record.data();
    // A definition without a kind field reads every line as kind blank.
    const char kind = kind_ == nullptr ? ' ' : bytes[kind_->offset];
    // period_ is handed back to JournalPeriod, so each line's period depends on the one before and
    // lines must be read in file order. A date narrower than four bytes is read as four blanks.
    if (date_ != nullptr && date_->stored_width >= 4) {
      period_ = JournalPeriod(kind, bytes + date_->offset, period_);
    } else {
      period_ = JournalPeriod(kind, "    ", period_);
    }
    const Cents amount = ToCents(FieldNumber(*amount_, bytes));
    // Side '1' puts the amount in the debit. Any other byte puts it in the credit, negated.
    if (bytes[side_->offset] == '1') return {period_, amount, 0};
    return {period_, 0, -amount};
  }

 private:
  static const TableField* Field(const TableSlot& slot, int logical) {
    const int position = slot.PositionOf(logical);
    // PositionOf gives 0 for a logical field that the slot does not define.
    return position == 0 ? nullptr : &slot.Field(position);
  }

  const TableField* date_;
  const TableField* side_;
  const TableField* amount_;
  const TableField* kind_;
  int period_ = 0;
};

// Copies the Abacor table `source` of the company into the table of the same name of `build`.
void CopyTable(StoreContext& ctx, CompanyBuild& build, const TableSlot& source,
               const fs::path& folder, const AbacorCompany& company, int currency_digits) {
  const std::string& table = source.table;
  const std::string file_name = table + company.code + ".dat";
  SourceFile file(ResolvePath(JoinPath(folder, file_name)));
  CheckSource(ctx.report, file, false);
  TableFill& fill = build.Fill(table);
  const TableSlot& target = Slot(ctx, fill.slot());
  const FieldCopy copy(source, target, ctx.profile.date_pivot);
  std::optional<VatRevision> vat;
  // Only IVA01 rows are revised, with the target layout and the currency's digits.
  if (table == kIva01) vat.emplace(target, currency_digits);
  std::optional<SourceJournal> journal;
  const TableField* kind = nullptr;
  if (table == kExtra) {
    journal.emplace(source);
    // Without a side or an amount the tally is told once and the journal is dropped. The lines are
    // then copied without being counted.
    if (!journal->has_amounts()) {
      build.tally().NoSourceAmounts(source.table +
                                    ".TBL no define el importe o el debe/haber de los apuntes");
      journal.reset();
    }
    // Logical field 8 of the target, when defined, is overwritten with '1' in every copied EXTRA
    // row.
    if (const int position = target.PositionOf(8)) kind = &target.Field(position);
  }

  SourcePass pass(ctx.port, file, {.record_length = static_cast<std::size_t>(source.record_length)},
                  kBlockBudget);
  // A pass that cannot begin still ends the fill, as the normal path does after the transfer.
  if (!pass.Begin(table)) {
    build.EndFill(fill);
    return;
  }
  std::int64_t read = 0;
  CompanyTally& tally = build.tally();
  TransferInto(build, fill, pass, [&](std::string_view record, BlockOutput& out) {
    // read counts every record, skipped ones included, and is reported to the tally after the
    // pass.
    ++read;
    std::optional<SourceJournal::Line> line;
    if (journal) {
      // The line is read before the empty test, so a skipped line is still counted, both as a
      // source line and as a skipped line.
      line = journal->Read(record);
      tally.SourceLine(line->period, line->debit, line->credit);
    }
    if (copy.IsEmpty(record)) {
      if (line) {
        tally.SkipLine(ctx.report, std::string(kEmptyRecord), line->period, line->debit,
                       line->credit);
      } else {
        ctx.report.Skip(std::string(kEmptyRecord));
      }
      return;
    }
    char* row = out.NewRecord();
    copy.Copy(record, row);
    // The kind is set after Copy so that it overrides whatever the source held.
    if (kind != nullptr) row[kind->offset] = '1';
    if (vat) vat->Revise(row);
  });
  tally.Read(file_name, read);
  build.EndFill(fill);
}

// "01 NAME" of the source company, as the closing message names it.
std::string Named(const AbacorCompany& company) {
  // The header's first two bytes are the code and the rest is the name. The min keeps substr
  // within a header shorter than two bytes.
  const std::string name =
      ControlsBlanked(company.header.substr(std::min<std::size_t>(2, company.header.size())));
  return company.code + " " + Cp1252ToUtf8(TrimBlanks(name));
}

}  // namespace

std::vector<std::string> CompanyRows(const fs::path& folder) {
  std::vector<std::string> rows;
  for (const AbacorCompany& company : ListCompanies(folder)) {
    rows.push_back(Cp1252ToUtf8(company.row()));
  }
  return rows;
}

RunOutcome RunAbacor1(StoreContext& ctx, const FormValues& values) {
  const AbacorFolders folders = FoldersOf(values);
  const std::vector<AbacorCompany> companies = ListCompanies(folders.data);
  std::vector<std::string> rows;
  for (const AbacorCompany& company : companies) rows.push_back(Cp1252ToUtf8(company.row()));
  // Only the first choice is used. An empty list, a negative index or one past the companies ends
  // the run as empty.
  const std::vector<int> chosen =
      rows.empty() ? std::vector<int>{} : ctx.port.Choose(kCompanyListTitle, rows, false);
  ConversionRun run(ctx);
  if (chosen.empty() || chosen.front() < 0 ||
      chosen.front() >= static_cast<int>(companies.size())) {
    return run.CloseEmpty("No hay empresas para convertir");
  }
  const AbacorCompany& company = companies[static_cast<std::size_t>(chosen.front())];
  run.Planned({company.code});

  // Definitions are checked and loaded before the code is taken, so a missing .TBL file stops the
  // run before a company folder is used.
  CheckDefinitionFolders(folders.program, ctx.program_folder);
  std::vector<TableSlot> sources;
  for (const std::string_view table : kTables) {
    sources.push_back(LoadAbacorDefinition(folders.program, table));
  }
  // An empty code means the data folder has no free code left.
  const std::string code = FirstFreeCode(ctx.data_folder);
  if (code.empty()) {
    return run.CloseEmpty(
        "Directorio Destino no tiene espacio para mas empresas (maximo 99 por directorio)");
  }
  const int currency_digits = CurrencyDigits();

  CompanyBuild build(ctx, code, HeaderBase(ctx, HeaderDescription(company)));
  run.Started({company.code, code, build.header_file(), folders.data.string()});
  run.Guarded([&] {
    WriteHeader(ctx, build, company);
    for (const TableSlot& source : sources) {
      CopyTable(ctx, build, source, folders.data, company, currency_digits);
    }
    build.FinishForReindex();
    run.Finished(build);
  });
  RunOutcome outcome = run.Close(
      "Conversión terminada\nAl entrar en la empresa por primera vez Tabulon tendrá que "
      "re-indexar los archivos, lo cual puede durar varios minutos",
      {"Empresa " + Named(company) + " convertida en la " + code});
  // This reminder about the year is shown after Close, whatever the outcome of the copy.
  ctx.port.Tell(
      "Si el año de la contabilidad es del 2000 o posterior, al entrar en Tabulon debe arreglar "
      "el año. \nHerramientas...Personalización...Más...Arreglar Año",
      "", Icon::kInformation);
  return outcome;
}

}  // namespace xfer::abacor1
