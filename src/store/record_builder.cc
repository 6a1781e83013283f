#include "store/record_builder.h"

#include "store/codecs.h"
#include "store/table_dictionary.h"

namespace xfer {

RecordBuilder::RecordBuilder(StoreContext& context, int slot, std::size_t block_bytes)
    : slot_(Slot(context, slot)), block_(context, slot, block_bytes) {}

void RecordBuilder::SetText(int logical, std::string_view text) { slot_.SetLogical(logical, text); }

void RecordBuilder::SetDouble(int logical, double value) {
  slot_.SetLogical(logical, PackDouble(value));
}

void RecordBuilder::SetSingle(int logical, float value) {
  slot_.SetLogical(logical, PackSingle(value));
}

void RecordBuilder::SetTextAt(int position, std::string_view text) { slot_.Set(position, text); }

void RecordBuilder::SetDoubleAt(int position, double value) {
  slot_.Set(position, PackDouble(value));
}

void RecordBuilder::Clear() { slot_.ClearValues(); }

void RecordBuilder::Add() { block_.Add(); }

void RecordBuilder::Flush() {
  block_.Flush();
  slot_.data.flush();  // on disk when Flush returns, for readers of the file by name
}

}  // namespace xfer
