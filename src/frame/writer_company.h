// The new company of a converter that hands its records to the company writer: the first code no
// file of the data folder uses, and the header file the converter writes itself before the
// writer opens it.
//
//   const auto company = NewWriterCompany(context, "Empresa CCI", [&](HeaderRecord& header) {
//     header.SetText(HeaderField::kFiscalYear, year);
//   });
//   if (!company) return run.CloseEmpty(...);           // no free code: the user was told
//   CompanyWriter writer(context, 2);
//   writer.OpenCompany(company->header_file);
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/company_writer.h"
#include "store/header_record.h"
#include "store/store_context.h"

namespace xfer {

struct WriterCompany {
  std::string code;
  std::filesystem::path header_file;
};

// Takes the first free code of context.data_folder as the current company code, then chooses the
// header file of `description` (HeaderBase, FreeHeaderName: a first free name, never another
// company's header) and writes the default header record (CreateCompany) with `fill` applied.
// Answers nothing, having told the user "No hay espacio en el directorio", when no code is free.
std::optional<WriterCompany> NewWriterCompany(StoreContext& context, std::string_view description,
                                              const std::function<void(HeaderRecord&)>& fill);

// A journal line read from a source, on `side` (1 debit, 2 credit): fed to the writer's tally as
// read, in the period of the entry set, and handed to AddLine. A negative amount is booked on the
// other side with its absolute value, since the writer takes amounts that are never negative.
// Returns AddLine's status.
int AddSourceLine(CompanyWriter& writer, std::string_view account, std::string_view text, int side,
                  double amount, std::string_view document);

}  // namespace xfer
