#include "frame/table_transfer.h"

#include "store/table_dictionary.h"

namespace xfer {

std::int64_t TransferInto(CompanyBuild& company, TableFill& fill, SourcePass& pass,
                          const RecordRule& rule) {
  return TransferInto(company, pass, {{fill, rule}});
}

std::int64_t TransferInto(CompanyBuild& company, SourcePass& pass,
                          const std::vector<TransferTarget>& targets) {
  StoreContext& context = company.context();
  std::vector<BlockOutput> outputs;
  outputs.reserve(targets.size());
  for (const TransferTarget& target : targets) {
    outputs.emplace_back(static_cast<std::size_t>(Slot(context, target.fill.slot()).record_length));
  }
  std::int64_t appended = 0;
  pass.Run({[&](std::string_view record) {
             for (std::size_t t = 0; t < targets.size(); ++t) targets[t].rule(record, outputs[t]);
           }},
           [&] {
             for (std::size_t t = 0; t < targets.size(); ++t) {
               BlockOutput& output = outputs[t];
               if (output.count() == 0) continue;
               AppendBlock(context, targets[t].fill.slot(), output.bytes());
               targets[t].fill.Count(output.count());
               appended += output.count();
               output.Clear();
             }
           });
  return appended;
}

}  // namespace xfer
