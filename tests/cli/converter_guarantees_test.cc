// What every registered converter guarantees on the command line, whatever package it reads: its
// --help names all its options; a missing source stops it with an error naming the source and
// nothing written; a data folder inside the source is refused before anything is written; a run
// writes only into the data folder and leaves the source folder as it was; the amounts written
// reconcile with the source's; a dry run writes nothing at all. Each converter is run on its
// sample source (fixtures/sample_source.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "converters/registry.h"
#include "fixtures/sample_source.h"
#include "fixtures/scoped_settings.h"
#include "fixtures/temp_folder.h"

namespace xfer {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;

// What a file or folder of a snapshot holds: a folder has no bytes.
struct EntryState {
  bool folder = false;
  std::uintmax_t size = 0;
  std::string bytes{};
  fs::file_time_type written{};
  bool operator==(const EntryState&) const = default;
};

// Every file and folder under a root, by its path relative to the root.
using FolderSnapshot = std::map<std::string, EntryState>;

FolderSnapshot Snapshot(const fs::path& root, const fs::path& skipped = {}) {
  FolderSnapshot snapshot;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->path() == skipped) {
      it.disable_recursion_pending();
      continue;
    }
    EntryState& state = snapshot[fs::relative(it->path(), root).string()];
    state.folder = it->is_directory();
    state.written = it->last_write_time();
    if (state.folder) continue;
    state.size = it->file_size();
    std::ifstream in(it->path(), std::ios::binary);
    state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return snapshot;
}

// "added PATH", "removed PATH" or "changed PATH" for every entry that differs.
std::vector<std::string> Changes(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::vector<std::string> changes;
  for (const auto& [path, state] : before) {
    const auto found = after.find(path);
    if (found == after.end()) {
      changes.push_back("removed " + path);
    } else if (!(found->second == state)) {
      changes.push_back("changed " + path);
    }
  }
  for (const auto& [path, state] : after) {
    if (!before.contains(path)) changes.push_back("added " + path);
  }
  return changes;
}

// The words of a help text, split at blanks and commas ("-q,--quiet" gives both).
std::set<std::string> WordsOf(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  std::istringstream in(text);
  while (in >> word) {
    std::istringstream parts(word);
    for (std::string part; std::getline(parts, part, ',');) words.insert(part);
  }
  return words;
}

std::vector<std::string> ConverterNames() {
  std::vector<std::string> names;
  for (const Converter& converter : AllConverters()) names.push_back(converter.name);
  return names;
}

// One converter, named by the parameter, with its sample source in source/ and, beside it, a
// fresh data folder, a copy of the bundled program folder and the current folder of the run: a
// run may write only into data/.
class ConverterGuaranteesTest : public ::testing::TestWithParam<std::string> {
 protected:
  ConverterGuaranteesTest() {
    fs::create_directories(data_);
    fs::create_directories(current_);
    fs::copy(fs::path(XFER_SOURCE_DIR) / "tabulon", program_);
    fs::current_path(current_);
  }
  ~ConverterGuaranteesTest() override { fs::current_path(saved_current_); }

  void SetUp() override {
    fixtures::SampleSource* sample = fixtures::FindSampleSource(GetParam());
    ASSERT_NE(sample, nullptr)
        << "xfer " << GetParam()
        << " has no sample source: add one to tests/fixtures/sample_source.cc";
    conversion_ = sample(source_);
    conversion_.insert(conversion_.end(), {"--data", data_.string(), "--program", program_.string(),
                                           "--yes", "--quiet"});
  }

  const Converter& converter() const { return *FindConverter(GetParam()); }

  // Runs `xfer NAME arguments...` in-process on out_ and err_.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), GetParam());
    return RunCommandLine(arguments, Console{out_, err_});
  }

  const fs::path saved_current_ = fs::current_path();
  fixtures::TempFolder root_;
  const fs::path source_ = root_.path() / "source";
  const fs::path data_ = root_.path() / "data";
  const fs::path program_ = root_.path() / "program";
  const fs::path current_ = root_.path() / "current";
  // The settings stand for the registry: a run may keep its choices there (the paths of its
  // boxes), so they live outside the folders whose changes are checked.
  fixtures::TempFolder settings_folder_;
  fixtures::ScopedSettings settings_{settings_folder_.path() / "settings.ini"};
  // The sample's arguments, then the folders, --yes and --quiet.
  std::vector<std::string> conversion_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_P(ConverterGuaranteesTest, HelpNamesEveryOption) {
  std::vector<std::string> options = {"--data", "--program", "--yes", "--quiet"};
  if (converter().prompts_codes) options.push_back("--code");
  for (const Box& box : converter().boxes) options.push_back(box.option.name);
  // A list of one row (the company of the source folder) has no option.
  if (converter().list && !converter().list->option.name.empty()) {
    options.push_back(converter().list->option.name);
  }
  for (const Tick& tick : converter().ticks) options.push_back(tick.option.name);
  for (const OptionGroup& group : converter().option_groups) options.push_back(group.option.name);
  if (converter().side_task) options.push_back(converter().side_task->option.name);

  ASSERT_EQ(Run({"--help"}), kExitOk) << err_.str();
  EXPECT_THAT(WordsOf(out_.str()), IsSupersetOf(options)) << out_.str();
  EXPECT_THAT(WordsOf(out_.str()), Not(Contains("TEXT"))) << "a placeholder says what it holds";
}

TEST_P(ConverterGuaranteesTest, MissingSourceStopsWithAMessageAndWritesNothing) {
  fs::remove_all(source_);
  const FolderSnapshot before = Snapshot(root_.path());

  EXPECT_EQ(Run(conversion_), kExitStopped) << err_.str();
  EXPECT_THAT(err_.str(), AllOf(HasSubstr("error:"), HasSubstr(source_.string())))
      << "stdout: " << out_.str();
  EXPECT_THAT(Changes(before, Snapshot(root_.path())), IsEmpty());
}

TEST_P(ConverterGuaranteesTest, ADataFolderInsideTheSourceIsRefusedBeforeAnythingIsWritten) {
  for (const fs::path& data : {source_, source_ / "datos"}) {
    SCOPED_TRACE(data);
    fs::create_directories(data);
    std::vector<std::string> arguments = conversion_;
    *(std::find(arguments.begin(), arguments.end(), "--data") + 1) = data.string();
    const FolderSnapshot before = Snapshot(root_.path());

    EXPECT_EQ(Run(arguments), kExitUsage) << err_.str();
    EXPECT_THAT(err_.str(), HasSubstr("is inside the source"));
    EXPECT_THAT(Changes(before, Snapshot(root_.path())), IsEmpty());
  }
}

TEST_P(ConverterGuaranteesTest, RunWritesOnlyIntoTheDataFolderAndLeavesTheSourceAsItWas) {
  const FolderSnapshot before = Snapshot(root_.path(), data_);

  ASSERT_EQ(Run(conversion_), kExitOk) << err_.str();
  EXPECT_FALSE(fs::is_empty(data_));
  EXPECT_THAT(Changes(before, Snapshot(root_.path(), data_)), IsEmpty());
}

TEST_P(ConverterGuaranteesTest, TheSampleReconcilesWithItsSource) {
  const fs::path report = root_.path() / "informe.json";
  std::vector<std::string> arguments = conversion_;
  arguments.insert(arguments.end(), {"--report", report.string()});

  ASSERT_EQ(Run(arguments), kExitOk) << err_.str() << out_.str();
  std::ifstream in(report, std::ios::binary);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_THAT(json, AllOf(HasSubstr("\"companies\":[{"), HasSubstr("\"source_totalled\":true"),
                          Not(HasSubstr("unexplained")), Not(HasSubstr("\"journal\":{\"debit\":0.00,\"credit\":0.00}"))))
      << json;
  EXPECT_THAT(out_.str(), HasSubstr("Sin diferencias"));
}

TEST_P(ConverterGuaranteesTest, ADryRunWritesNothingAndReportsWhatItWouldWrite) {
  const fs::path temporary = root_.path() / "tmp";
  fs::create_directories(temporary);
  const std::string saved_tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  setenv("TMPDIR", temporary.c_str(), 1);
  const FolderSnapshot before = Snapshot(root_.path(), temporary);
  std::vector<std::string> arguments = conversion_;
  arguments.push_back("--dry-run");

  const int status = Run(arguments);
  if (saved_tmpdir.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", saved_tmpdir.c_str(), 1);
  }
  ASSERT_EQ(status, kExitOk) << err_.str();
  EXPECT_THAT(out_.str(), AllOf(HasSubstr("Simulación"), HasSubstr("Sin diferencias")));
  // No file in the data folder, the settings or anywhere else; the stand-ins are gone.
  EXPECT_THAT(Changes(before, Snapshot(root_.path(), temporary)), IsEmpty());
  EXPECT_TRUE(fs::is_empty(temporary));
}

INSTANTIATE_TEST_SUITE_P(EveryConverter, ConverterGuaranteesTest,
                         ::testing::ValuesIn(ConverterNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;  // "extra-dos" is named extra_dos
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace xfer
