/*
 * Handles the table lifecycle of a Tinfor step. StartTable closes slot 2, empties the table's data
 * and index files and reopens it without index. A StepSource counts its Tinfor file's whole
 * records once, at construction. Begin either starts the gauge or closes everything when that
 * count is 0. ForEach then streams the records and moves the gauge against the same count.
 */
#include "converters/tinfor/tinfor_target.h"

#include "store/header_record.h"
#include "store/index_engine.h"
#include "store/table_dictionary.h"

namespace xfer {

void StartTable(StoreContext& context, std::string_view table) {
  CloseTable(context, 2);
  EmptyTableFiles(context, table);
  OpenTable(context, 2, table, false);
}

void CloseAll(StoreContext& context) {
  CloseTables(context);
  CloseHeaderChannel(context);
  SendEngine(context, "K");
}

void BuildIndex(StoreContext& context, int slot, std::string_view table) {
  OpenTable(context, slot, table, true);
  CloseAll(context);
}

StepSource::StepSource(StoreContext& context, const TinforCompany& company,
                       const TinforLayout& layout)
    : context_(context),
      file_(company.PathOf(layout)),
      layout_(layout),
      total_(static_cast<std::int64_t>(CountRecords(file_.size(), layout).whole)) {}

bool StepSource::Begin(std::string_view status) {
  if (total_ == 0) {
    CloseAll(context_);
    return false;
  }
  context_.port.Gauge(-1);
  context_.port.SetStatus(status);
  return true;
}

void StepSource::ForEach(const std::function<void(std::string_view record)>& each) {
  ForEachRecord(file_, layout_, each,
                [this](std::int64_t read) { context_.port.Gauge(read, total_); });
}

}  // namespace xfer
