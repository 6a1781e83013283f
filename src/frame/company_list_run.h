// The run of a converter that turns each company chosen from a list into one Tabulon company.
//
//   return ConvertListedCompanies(context, chosen, [&](const ListedCompany& company,
//                                                      ConversionRun& run) ->
//                                                      std::optional<std::string> {
//     ... confirm the code, CompanyBuild, run.Started, passes, run.Finished ...
//     return std::nullopt;                      // or why the company was not converted
//   });
//
// Companies are converted in the order given; one that cannot be converted is named, with why, in
// the closing message and the run goes on with the next. The run closes with "Elegir empresas a
// convertir" when none was chosen, "Proceso finalizado" naming the companies converted (with the
// Tabulon code each went to) and those not, or a warning when none was converted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/company_list.h"
#include "frame/conversion_run.h"
#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer {

// Converts one company; answers why it was not converted, or nothing when it was (the Tabulon code
// it went to is then context.company_code).
using ConvertListedCompany =
    std::function<std::optional<std::string>(const ListedCompany& company, ConversionRun& run)>;

RunOutcome ConvertListedCompanies(StoreContext& context,
                                  const std::vector<ListedCompany>& companies,
                                  const ConvertListedCompany& convert);

// Tells the user that the company `code` "00" goes to "99", in the words `program` ("Tabulon",
// "Abacor") uses, and answers "99".
std::string CodeZeroTo99(UserPort& port, std::string_view program = "Tabulon");

}  // namespace xfer
