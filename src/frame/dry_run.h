// A dry run: a converter runs in full, asks the same questions and reports what it would write,
// while nothing is written where the user keeps his books.
//
//   DryRunFolders dry(store.data_folder, store.program_folder);   // copies made
//   store.data_folder = dry.data();
//   store.program_folder = dry.program();
//   ... the run, its summary and report ...
//                                                   // destroyed: the copies are gone
//
// The run writes into stand-ins made in the system's temporary folder: the data folder's stand-in
// holds copies of its headers and other files but the companies' tables, which are there empty
// under their names (what the run reads to choose codes and header names, and to ask before
// overwriting, is all there); the program folder's holds
// copies of its files (definitions, the VAT-type file), so that a run that writes there writes
// into the copy. Both are removed when the object goes.
#pragma once

#include <filesystem>

namespace xfer {

class DryRunFolders {
 public:
  // Throws std::filesystem::filesystem_error when the stand-ins cannot be made.
  DryRunFolders(const std::filesystem::path& data_folder,
                const std::filesystem::path& program_folder);
  ~DryRunFolders();
  DryRunFolders(const DryRunFolders&) = delete;
  DryRunFolders& operator=(const DryRunFolders&) = delete;

  const std::filesystem::path& data() const { return data_; }
  const std::filesystem::path& program() const { return program_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path data_;
  std::filesystem::path program_;
};

}  // namespace xfer
