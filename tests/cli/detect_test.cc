// `xfer detect`: every converter's sample source is recognised strongly by its own probe and by
// no other, the ready command line converts it, and folders of nothing recognisable give nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "converters/detect.h"
#include "converters/registry.h"
#include "fixtures/sample_source.h"
#include "fixtures/temp_folder.h"

namespace xfer {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Only converters that have a probe become test instances below.
std::vector<std::string> ProbedConverters() {
  std::vector<std::string> names;
  for (const Converter& converter : AllConverters()) {
    if (converter.probe) names.push_back(converter.name);
  }
  return names;
}

// Arguments are taken by value so "detect" can go in front without touching the caller's list.
// Only standard output is handed back, together with the exit status.
int Detect(std::vector<std::string> arguments, std::string& out) {
  std::ostringstream text;
  std::ostringstream err;
  arguments.insert(arguments.begin(), "detect");
  const int status = RunCommandLine(arguments, Console{text, err});
  out = text.str();
  return status;
}

// root_ must stay declared before source_, whose initialiser reads its path. The sample creates
// the source folder itself.
class DetectSampleTest : public ::testing::TestWithParam<std::string> {
 protected:
  fixtures::TempFolder root_;
  const fs::path source_ = root_.path() / "source";
};

TEST_P(DetectSampleTest, OwnProbeAloneIsStrongAndItsCommandConverts) {
  // A null result means a probed converter has no sample.
  fixtures::SampleSource* sample = fixtures::FindSampleSource(GetParam());
  ASSERT_NE(sample, nullptr);
  sample(source_);

  std::vector<std::string> strong;
  const Candidate* own = nullptr;
  // own points into found, which lives until the test ends.
  const std::vector<Candidate> found = DetectSource(source_);
  for (const Candidate& candidate : found) {
    if (candidate.probe.certainty == Certainty::kStrong) strong.push_back(candidate.converter->name);
    if (candidate.converter->name == GetParam()) own = &candidate;
  }
  // There must be exactly one strong candidate, the converter under test: no other probe may claim
  // this sample strongly, though weaker candidates may appear.
  EXPECT_EQ(strong, std::vector<std::string>{GetParam()});
  ASSERT_NE(own, nullptr);
  EXPECT_THAT(own->probe.reasons, Not(IsEmpty()));

  const fs::path data = root_.path() / "data";
  const fs::path program = root_.path() / "program";
  fs::create_directories(data);
  // The run gets its own copy of the program folder instead of the one under XFER_SOURCE_DIR.
  fs::copy(fs::path(XFER_SOURCE_DIR) / "tabulon", program);
  std::vector<std::string> run{GetParam()};
  // The probe's arguments follow the converter name, as in the ready command, and the folder flags
  // come after them.
  run.insert(run.end(), own->probe.arguments.begin(), own->probe.arguments.end());
  run.insert(run.end(), {"--data", data.string(), "--program", program.string(), "--yes",
                         "--quiet", "--dry-run"});
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCommandLine(run, Console{out, err}), 0)
      << ReadyCommand(*own->converter, own->probe.arguments) << "\n" << err.str();
}

// googletest names may hold only letters, digits and underscores, so a converter named "a-b" runs
// as ".../a_b".
INSTANTIATE_TEST_SUITE_P(EveryProbe, DetectSampleTest, ::testing::ValuesIn(ProbedConverters()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// Both folders must give no candidates. The command then exits with 1, unlike the 2 of a missing
// path, and says so on standard output.
TEST(DetectTest, NothingRecognisedInAnEmptyFolderOrOneOfTextFiles) {
  fixtures::TempFolder empty;
  fixtures::TempFolder texts;
  texts.Write("LEEME.TXT", "Copia de seguridad de marzo\r\n");
  texts.Write("EMPRESA.txt", "Notas de la empresa\n");
  texts.Write("datos/notas.dat", std::string(512, 'x'));
  for (const fs::path& folder : {empty.path(), texts.path()}) {
    EXPECT_THAT(DetectSource(folder), IsEmpty()) << folder;
    std::string out;
    EXPECT_EQ(Detect({folder.string()}, out), 1) << folder;
    EXPECT_THAT(out, HasSubstr("No se reconoce"));
  }
}

TEST(DetectTest, JsonNamesEachCandidateWithItsReadyCommand) {
  fixtures::TempFolder root;
  // The space in the folder name makes the ready command quote the path, here in single quotes.
  const fs::path folder = root.path() / "con blancos";
  fixtures::FindSampleSource("contaplus")(folder);
  std::string out;
  ASSERT_EQ(Detect({folder.string(), "--json"}, out), 0);
  EXPECT_THAT(out, StartsWith("{\"path\":\"" + folder.string() + "\",\"candidates\":[{"));
  EXPECT_THAT(out, HasSubstr("\"converter\":\"contaplus\",\"program\":\"xfer04\""));
  // The sample's two companies appear as a reason and as two --company flags in the command.
  EXPECT_THAT(out, HasSubstr("\"certainty\":\"strong\",\"reasons\":[\"EMPRESA.DBF con 2 empresas\""));
  EXPECT_THAT(out, HasSubstr("\"command\":\"xfer contaplus --source '" + folder.string() +
                             "' --company 01 --company 02\""));
}

TEST(DetectTest, MissingPathIsAUsageError) {
  fixtures::TempFolder root;
  std::string out;
  EXPECT_EQ(Detect({(root.path() / "nada").string()}, out), 2);
}

}  // namespace
}  // namespace xfer
