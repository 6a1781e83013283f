/*
 * Creates a company with a free code and its header file for the company writer, and passes signed
 * source amounts to the writer's tally and AddLine with the side they belong on.
 */
#include "frame/writer_company.h"

#include "store/company.h"
#include "store/company_build.h"
#include "store/company_tally.h"

namespace xfer {

std::optional<WriterCompany> NewWriterCompany(StoreContext& context, std::string_view description,
                                              const std::function<void(HeaderRecord&)>& fill) {
  const std::string code = FreeCompanyCode(context);
  // An empty code means no code is free; nothing is created.
  if (code.empty()) return std::nullopt;
  CompanyBuild company(context, code, HeaderBase(context, description));
  company.WriteHeader(fill);
  return WriterCompany{company.code(), company.header_file()};
}

int AddSourceLine(CompanyWriter& writer, std::string_view account, std::string_view text, int side,
                  double amount, std::string_view document) {
  if (amount < 0) {
    // Example: side 1 with -50 becomes side 2 with 50.
    side = side == 1 ? 2 : 1;
    amount = -amount;
  }
  const Cents cents = ToCents(amount);
  // The tally gets the cents in the debit column for side 1 and in the credit column otherwise.
  writer.tally().SourceLine(writer.period(), side == 1 ? cents : 0, side == 1 ? 0 : cents);
  return writer.AddLine(account, text, side, amount, document);
}

}  // namespace xfer
