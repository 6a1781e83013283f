// The store context of one run: where companies are written, which company is being written, its
// header record, the table slots and the index engine.
//
// One object per run, created by the run and passed by reference; nothing of it is global, so two
// runs in one process never see each other.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/index_engine.h"
#include "store/program_profile.h"
#include "store/run_report.h"
#include "store/table_slot.h"
#include "store/user_port.h"

namespace xfer {

struct StoreContext {
  explicit StoreContext(UserPort& user_port, ProgramProfile program_profile = {})
      : port(user_port), profile(std::move(program_profile)) {}

  UserPort& port;
  ProgramProfile profile;

  // The Tabulon program folder: table definitions (*.QXa) and the VAT-type file.
  std::filesystem::path program_folder;
  // The Tabulon data folder, where every company file is made.
  std::filesystem::path data_folder;
  // Code of the company being written: two characters, "01" at start.
  std::string company_code = "01";

  // The 182-byte header record buffer, shared by everything that reads or writes a header.
  std::string header = std::string(182, '\0');
  // The header channel: the header file of the company being written, when open.
  std::filesystem::path header_path;
  std::fstream header_channel;
  // FreeHeaderName's "~n" counter, kept between searches when the profile says so.
  int header_name_counter = 0;

  // The table dictionary: slot n is tables[n], for n = 1 .. kTableSlotCount (tables[0] unused).
  // Reach slots through Slot() of store/table_dictionary.h, which checks the number.
  std::array<TableSlot, kTableSlotCount + 1> tables;

  // The index engine and the channel the store library talks to it through.
  IndexEngine index_engine;
  EngineChannel engine_channel;

  // Records skipped by the run, reported at its end.
  RunReport report;
};

}  // namespace xfer
