// One field of the first record written with each key of a table, kept in memory while the table
// is filled: what a search of the table's index by that key finds (FindRecord answers the first
// record in key order, the lowest record number among equal keys), without building the index.
//
//   FirstFieldByKey names(FirstKey(ctx, kPlanc), planc.Field(planc::kTitulo));
//   names.Add(row);                                  // each record, in the order written
//   if (const std::string* name = names.Find(account)) ...
//
// Memory: one entry of the key and the field's bytes per distinct key.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "store/index_engine_build.h"
#include "store/store_context.h"
#include "store/table_slot.h"

namespace xfer {

// The layout of the first key of `table`, from its definition. Throws StopProgram when the
// definition is missing or has no key.
KeyLayout FirstKey(const StoreContext& ctx, std::string_view table);

class FirstFieldByKey {
 public:
  // The field `field` of the records of a table, by its key laid out as `key`.
  FirstFieldByKey(KeyLayout key, const TableField& field);

  // Notes a whole record (the slot's record length), written after every one noted before.
  void Add(const char* record);

  // The field's bytes in the first record whose key equals `key` padded with blanks or cut to
  // the key's length; null when no record has that key.
  const std::string* Find(std::string_view key) const;

 private:
  KeyLayout key_;
  std::size_t field_offset_;
  std::size_t field_width_;
  std::unordered_map<std::string, std::string> first_;
  mutable std::string probe_;  // the key searched, kept to spare an allocation per search
};

}  // namespace xfer
