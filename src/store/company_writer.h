// The company writer: stores accounts, account data, journal lines and VAT lines of a company
// whose header file the caller has already written, then builds its indexes and balances.
//
//   CompanyWriter writer(context, 2);
//   writer.OpenCompany(header_path);
//   writer.AddAccount("43000001", "Cliente", "0");
//   writer.SetEntryDate("15/01/03");
//   writer.SetEntryNumber("000001");
//   writer.AddLine("43000001", "Factura 1", 1, 121.0, "F1");
//   writer.AddLine("70000000", "Factura 1", 2, 121.0, "F1");
//   if (writer.Commit() != 0) ... writer.commit_error() ...
//   writer.CloseCompany();   // indexes built, balances recalculated
//
// Version 1 offers SetLineExtraA/-B/-C and no AddAccountData; version 2 the other way round.
// Accounts and account data are stored at once; journal and VAT lines wait for Commit, which
// stores the lines given since the last Commit, or none of them when one is wrong.
//
// The writer keeps the tally of the company it writes (CompanyTally): the caller feeds its source
// side from the values it reads (writer.tally().SourceLine(writer.period(), ...)); a journal line
// Commit refuses is counted there as skipped, with the amounts AddLine was given; CloseCompany adds
// what was written. Opening the same header file again goes on with the same tally.
//
// Tables: PLANC in slot 1, EXTRA in slot 2, DATOS in slot 3, IVA01 in slot 4 of the context, each
// written in blocks and filled through a CompanyBuild, which finishes the company. The first time a
// writer writes a table of a company it empties its data and index files, so one writer per run: a
// company opened again (one phase after another) keeps what earlier phases of the same writer
// stored.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/company_build.h"
#include "store/company_tally.h"
#include "store/record_builder.h"
#include "store/store_context.h"
#include "store/vat_rate_table.h"

namespace xfer {

// Statuses of the writer's calls; 0 is success.
enum WriterStatus : int {
  kWriterOk = 0,
  kWriterNoCompany = 1,  // no company open
  kWriterBadDate = 2,    // the entry or invoice date is not a valid day
  kWriterNoAccount = 3,  // empty account
  kWriterBadSide = 4,    // side other than 1 or 2
  kWriterBadBook = 5,    // VAT book other than R, S, T, C
};

// One VAT line for AddVatLine.
struct WriterVatLine {
  std::string account;         // customer or supplier
  std::string second_account;  // version 2: the VAT account
  std::string invoice;         // invoice number
  std::string date;            // invoice date, "dd/mm/yy" or "dd/mm/yyyy"
  // A VAT type code ("01" to "20", two characters at most) or a rate as text ("   16"): a rate
  // gets the type of the VAT-type file with that rate and no surcharge, "00" when none.
  std::string type_or_rate;
  std::string book;  // "R", "S", "T" or "C"
  double base = 0;
  double total = 0;    // base plus VAT
  std::string name;    // version 1
  std::string tax_id;  // version 1
};

class CompanyWriter {
 public:
  // REQUIRES: version is 1 or 2; context.program_folder holds the table definitions.
  CompanyWriter(StoreContext& context, int version);
  // A writer destroyed with a company open leaves the records it stored unindexed.
  ~CompanyWriter();
  CompanyWriter(const CompanyWriter&) = delete;
  CompanyWriter& operator=(const CompanyWriter&) = delete;

  // Opens the company of the header file (its code is bytes 0-1 of the file, its data folder the
  // file's folder): context.company_code and context.data_folder are set to them. Closes the
  // company open before. Throws StopProgram when the header file does not exist.
  void OpenCompany(const std::filesystem::path& header_file);

  // One PLANC account. `level`: version 2 "0" subaccount, "1" to "5" group; version 1 the
  // source's value, stored as it is.
  int AddAccount(std::string_view code, std::string_view name, std::string_view level);

  // Version 2: one DATOS record (code, name, tax id).
  int AddAccountData(std::string_view code, std::string_view name, std::string_view tax_id);

  // Date and number of the lines that follow: "dd/mm/yy" (years below the program's pivot in
  // the 2000s) or "dd/mm/yyyy"; a six-digit number ("000000" is the opening entry).
  void SetEntryDate(std::string_view date);
  void SetEntryNumber(std::string_view number);

  // Version 1: extra values of the next line. Tabulon's EXTRA holds no field for them: they are
  // accepted and not stored.
  void SetLineExtraA(std::string_view value);
  void SetLineExtraB(std::string_view value);
  void SetLineExtraC(double value);

  // The balance period of the lines that follow: 0 for the entry "000000" (the opening), else the
  // month of the entry date (0 when no valid date is set).
  int period() const;

  // One EXTRA line: side 1 debit (amount as given), 2 credit (amount negated). The entry date,
  // number and kind ("A" for the entry "000000", else "1") are those set before. The document
  // has no field in EXTRA and is not stored. Returns the line's status (also reported by Commit).
  int AddLine(std::string_view account, std::string_view text, int side, double amount,
              std::string_view document);

  // One IVA01 line: VAT amount = total - base (split between VAT and surcharge by their rates
  // when the type has a surcharge), register number running from 1 in the company, second date
  // the entry date (the invoice date when no valid entry date was set).
  int AddVatLine(const WriterVatLine& line);

  // Stores the lines given since the last Commit. When one of them has a non-zero status, none
  // is stored, they are counted in context.report, and that status is returned.
  int Commit();
  // The description of the last non-zero Commit ("fecha no válida", ...), UTF-8.
  const std::string& commit_error() const { return commit_error_; }

  // What was read, written and skipped for the company open, or for the last one closed.
  CompanyTally& tally() { return tally_; }
  const CompanyTally& tally() const { return tally_; }

  // Commits what is left, builds the indexes of the tables written and recalculates the
  // balances and the journal sums of the header, then closes every table and the header channel.
  void CloseCompany();

 private:
  struct Pending;
  enum Table { kChart, kJournal, kAccountData, kVatBook, kTableCount };
  // Values of a record: logical field numbers (PLANC: positions) and their bytes.
  using Fields = std::vector<std::pair<int, std::string>>;

  RecordBuilder& Builder(Table table);
  void Write(Table table, const Fields& fields);
  int AccountStatus(std::string_view code) const;
  void RequireVersion(int version, const char* operation) const;
  int Add(Pending pending);

  StoreContext& context_;
  int version_;
  std::unique_ptr<CompanyBuild> build_;  // the company open, when one is
  std::array<std::unique_ptr<RecordBuilder>, kTableCount> builders_;
  std::set<std::filesystem::path> emptied_;  // data files this writer has emptied
  std::string entry_date_;                   // stored form, empty when not valid
  std::string entry_number_ = "000000";
  std::int64_t next_register_ = 1;
  VatRateTable vat_types_;
  std::vector<Pending> pending_;
  std::string commit_error_;
  CompanyTally tally_;
  std::filesystem::path tallied_header_;  // the header file tally_ belongs to
};

}  // namespace xfer
