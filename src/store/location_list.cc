/*
 * Builds the whole list in memory as fixed-width lines, then writes it to the company's list file
 * in one truncating write and stops the program when the stream has failed.
 */
#include "store/location_list.h"

#include <fstream>

#include "platform/paths.h"
#include "store/stop_program.h"
#include "store/target_fields.h"

namespace xfer {

namespace {

// Pads with blanks or cuts to exactly `width` bytes: "AB" at width 3 gives "AB ", "ABCD" gives
// "ABC".
std::string Fixed(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

void WriteLocationList(const StoreContext& ctx, const std::vector<Location>& locations) {
  std::string bytes;
  for (const Location& location : locations) {
    bytes += Fixed(location.code, 3) + '\t' + Fixed(location.name, 30) + "\r\n";
  }
  const std::filesystem::path path =
      ResolvePath(JoinPath(ctx.data_folder, std::string(kUbica) + ctx.company_code + ".QXG"));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The check comes after close, so a failure while flushing the buffered bytes is caught as well.
  if (!out) throw StopProgram("No se puede escribir " + path.string() + ".");
}

}  // namespace xfer
