/*
 * Finds the first key of a table from its definition file, and keeps for each distinct key one
 * field of the first record written with it. Add assembles the key from the record's parts and
 * keeps only the earliest entry. Find pads or cuts the searched key to the key's length before
 * looking it up.
 */
#include "store/first_field_by_key.h"

#include "platform/source_file.h"
#include "store/stop_program.h"
#include "store/table_definition.h"
#include "store/table_dictionary.h"

namespace xfer {

KeyLayout FirstKey(const StoreContext& ctx, std::string_view table) {
  const std::filesystem::path path = DefinitionPath(ctx, table);
  const std::string definition = SourceFile(path).ReadAll();
  TableSlot keyed;
  LoadFieldDefinitions(definition, table, "No hay definición " + path.string() + ".", keyed);
  LoadKeyDefinitions(definition, keyed);
  std::vector<KeyLayout> keys = KeyLayouts(keyed);
  if (keys.empty()) throw StopProgram("La tabla " + std::string(table) + " no tiene claves.");
  return std::move(keys.front());
}

FirstFieldByKey::FirstFieldByKey(KeyLayout key, const TableField& field)
    : key_(std::move(key)),
      field_offset_(static_cast<std::size_t>(field.offset)),
      field_width_(static_cast<std::size_t>(field.stored_width)) {}

void FirstFieldByKey::Add(const char* record) {
  std::string key;
  key.reserve(key_.key_length);
  for (const auto& [at, length] : key_.parts) key.append(record + at, length);
  // try_emplace leaves an existing key untouched, so the first record written with that key wins.
  first_.try_emplace(std::move(key), record + field_offset_, field_width_);
}

const std::string* FirstFieldByKey::Find(std::string_view key) const {
  probe_.assign(key.substr(0, key_.key_length));
  // With a key length of 5, "430" is searched as "430  ".
  probe_.resize(key_.key_length, ' ');
  const auto found = first_.find(probe_);
  return found == first_.end() ? nullptr : &found->second;
}

}  // namespace xfer
