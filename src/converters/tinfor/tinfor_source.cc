/*
 * Builds the paths of a Tinfor company's files and checks that a company number names only files
 * inside its data folder.
 */
#include "converters/tinfor/tinfor_source.h"

#include "platform/paths.h"

namespace xfer::tinfor {

std::filesystem::path TinforCompany::PathOf(const TinforLayout& layout) const {
  return JoinPath(folder, number + std::string(layout.name));
}

bool ValidCompanyNumber(std::string_view number) {
  // The separator set is built with length 3 so that it includes the NUL byte; a plain literal
  // would end before it.
  return !number.empty() && number.find_first_of(std::string_view("/\\\0", 3)) == number.npos;
}

}  // namespace xfer::tinfor
