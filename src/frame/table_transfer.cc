/*
 * Moves records from a source pass into one or more tables of a company being built. Each source
 * record goes to a rule that writes output records into one BlockOutput buffer per table;
 * append_all, handed to the pass, appends the full buffers to their tables, counts them and
 * empties them. The single and several-target overloads wrap their rules into one routing rule for
 * the general overload, which also takes an optional end step that writes records after the pass.
 */
#include "frame/table_transfer.h"

#include <algorithm>

#include "store/codecs.h"
#include "store/table_dictionary.h"

namespace xfer {

void PutNumber(char* record, const TableField& field, double value) {
  char* at = record + field.offset;
  // An 8-byte field takes a binary double and a 4-byte one a single float; any other width gets
  // the value as text through RealText.
  if (field.stored_width == 8) {
    PutDouble(value, at);
  } else if (field.stored_width == 4) {
    PutSingle(static_cast<float>(value), at);
  } else {
    PutField(record, field, RealText(value));
  }
}

std::int64_t TransferInto(CompanyBuild& company, TableFill& fill, SourcePass& pass,
                          const RecordRule& rule) {
  return TransferInto(company, pass, {{fill, rule}});
}

std::int64_t TransferInto(CompanyBuild& company, SourcePass& pass,
                          const std::vector<TransferTarget>& targets) {
  std::vector<TableFill*> fills;
  // fills are gathered in the order of targets, so outputs[t] belongs to targets[t].
  for (const TransferTarget& target : targets) fills.push_back(&target.fill);
  return TransferInto(company, pass, fills,
                      [&targets](std::string_view record, std::vector<BlockOutput>& outputs) {
                        for (std::size_t t = 0; t < targets.size(); ++t) {
                          targets[t].rule(record, outputs[t]);
                        }
                      });
}

std::int64_t TransferInto(CompanyBuild& company, SourcePass& pass,
                          const std::vector<TableFill*>& fills, const RoutingRule& rule,
                          const RoutingEnd& end) {
  StoreContext& context = company.context();
  std::vector<BlockOutput> outputs;
  outputs.reserve(fills.size());
  std::size_t widest = 0;
  for (const TableFill* fill : fills) {
    outputs.emplace_back(static_cast<std::size_t>(Slot(context, fill->slot()).record_length));
    // The widest output record length is given to the pass.
    widest = std::max(widest, outputs.back().record_length());
  }
  std::int64_t appended = 0;
  const auto append_all = [&] {
    for (std::size_t t = 0; t < fills.size(); ++t) {
      BlockOutput& output = outputs[t];
      // Empty buffers are skipped, so a table gets no empty block.
      if (output.count() == 0) continue;
      AppendBlock(context, fills[t]->slot(), output.bytes());
      fills[t]->Count(output.count());
      appended += output.count();
      output.Clear();
    }
  };
  pass.Run({[&](std::string_view record) { rule(record, outputs); }}, append_all, widest);
  // The end step can write records once the pass is over; append_all runs again so they reach
  // their tables and count in the result.
  if (end) {
    end(outputs);
    append_all();
  }
  return appended;
}

}  // namespace xfer
