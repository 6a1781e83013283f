#include "frame/table_transfer.h"

#include "store/table_dictionary.h"

namespace xfer {

std::int64_t TransferInto(CompanyBuild& company, TableFill& fill, SourcePass& pass,
                          const RecordRule& rule) {
  StoreContext& context = company.context();
  BlockOutput output(static_cast<std::size_t>(Slot(context, fill.slot()).record_length));
  std::int64_t appended = 0;
  pass.Run({[&](std::string_view record) { rule(record, output); }}, [&] {
    if (output.count() == 0) return;
    AppendBlock(context, fill.slot(), output.bytes());
    fill.Count(output.count());
    appended += output.count();
    output.Clear();
  });
  return appended;
}

}  // namespace xfer
