/*
 * Loads the concept texts into memory and writes them back out as a fixed-width list. The table is
 * built once from the concepts file and then only read, both by the journal conversion and by
 * WriteConceptList.
 */
#include "converters/bastos/bastos_concepts.h"

#include <fstream>

#include "converters/bastos/bastos_records.h"
#include "platform/paths.h"
#include "platform/source_file.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/field_text.h"

namespace xfer::bastos {

namespace {

constexpr std::size_t kListRecord = 26;
constexpr std::string_view kListName = "concepto.QXg";

}  // namespace

ConceptTable::ConceptTable(const std::filesystem::path& file) {
  SourceFile source(file);
  // At most kMaxConcepts records are read, so concept numbers above 255 never appear.
  const std::string bytes = source.Read(0, kMaxConcepts * kConceptRecord);
  // A trailing partial record, shorter than kConceptRecord, is dropped.
  for (std::size_t at = 0; at + kConceptRecord <= bytes.size(); at += kConceptRecord) {
    texts_.emplace_back(
        TrimBlanks(DosToWindowsText(std::string_view(bytes).substr(at, kConceptRecord))));
  }
}

void WriteConceptList(const std::filesystem::path& folder, const ConceptTable& concepts,
                      RunReport& report) {
  // The list is pre-filled with blanks, so every 26-byte slot is blank-padded wherever
  // PutFieldText writes less.
  std::string list(static_cast<std::size_t>(concepts.count()) * kListRecord, ' ');
  for (int k = 1; k <= concepts.count(); ++k) {
    PutFieldText(list.data() + static_cast<std::size_t>(k - 1) * kListRecord, kListRecord,
                 concepts.Text(k));
  }
  const std::filesystem::path path = ResolvePath(JoinPath(folder, kListName));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(list.data(), static_cast<std::streamsize>(list.size()));
  out.close();
  // The stream state is tested after close(), so a failed open, a failed write and a failed close
  // all end in the same warning.
  if (!out) report.Warn("No se puede escribir la lista de conceptos " + path.string());
}

}  // namespace xfer::bastos
