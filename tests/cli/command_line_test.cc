/*
 * Checks RunCommandLine end to end on string streams: exit statuses, error and help texts, the
 * list, where folders come from, and how --code, --name and --yes answer the prompt and message
 * calls. It also checks how progress is printed. Each test starts from the real list command
 * alone, adds fake converters whose runs it supplies, and runs them through Run. It then inspects
 * out_, err_ and values the runs capture by reference. Settings come from a file in a fresh
 * temporary folder, so a test sees only the settings it writes.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fixtures/scoped_settings.h"
#include "fixtures/temp_folder.h"
#include "frame/settings.h"
#include "store/stop_program.h"

namespace xfer {
namespace {

using fixtures::TempFolder;

// The `list` command alone, so that the tests do not depend on which converters exist.
std::vector<Command> OnlyList() {
  std::vector<Command> list;
  for (const Command& command : AllCommands()) {
    if (command.name == "list") list.push_back(command);
  }
  return list;
}

// Runs `xfer` in-process on string streams, with fake commands whose runs the test gives.
class CommandLineTest : public ::testing::Test {
 protected:
  // Empties out_ and err_ first, so each call's output is checked on its own. A null terminal
  // means there is no input to read answers from, and err_is_terminal makes err_ count as a
  // terminal, which switches progress to a bar.
  int Run(std::vector<std::string> arguments, std::istream* terminal = nullptr,
          bool err_is_terminal = false) {
    out_.str("");
    err_.str("");
    return RunCommandLine(arguments, Console{out_, err_, terminal, err_is_terminal}, commands_);
  }

  // A converter command "fake" whose run is `body`.
  void AddConverter(std::function<int(CommandRun&)> body, std::string name = "fake") {
    Command command;
    command.name = name;
    command.deliverable = "xfer99";
    command.package = "Fake Books";
    command.summary = "Converts fake books";
    // Only a converter named "fake" gets the code and name prompts, so the others, such as "plain"
    // below, have no --code or --name option.
    command.prompts_codes = name == "fake";
    command.prompts_names = name == "fake";
    // The setup ignores the CLI::App it is given, so the fake adds no options of its own and its
    // run is just body.
    command.setup = [body](CLI::App&) -> Command::Run { return body; };
    commands_.push_back(command);
  }

  // A tool command "tool" (no deliverable) whose run succeeds.
  void AddTool() {
    // Leaving deliverable empty makes this a tool, which list leaves out.
    Command tool;
    tool.name = "tool";
    tool.summary = "Shows a company";
    tool.setup = [](CLI::App&) -> Command::Run { return [](CommandRun&) { return kExitOk; }; };
    commands_.push_back(tool);
  }

  TempFolder folder_;
  fixtures::ScopedSettings settings_{folder_.path() / "settings.ini"};
  // Each test starts with only the list command and appends its own.
  std::vector<Command> commands_ = OnlyList();
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CommandLineTest, ExitStatuses) {
  AddConverter([](CommandRun&) { return kExitOk; }, "ok");
  AddConverter([](CommandRun&) -> int { throw StopProgram("Falta PLANC.QXa"); }, "stops");
  AddConverter([](CommandRun&) { return kExitStopped; }, "refused");
  AddConverter([](CommandRun&) -> int { throw std::runtime_error("disk gone"); }, "throws");
  AddConverter([](CommandRun& run) { return run.DataFolder().empty() ? 1 : 0; }, "needs-data");
  AddTool();
  // Adds the real dump command, whose statuses the dump cases below check.
  for (const Command& command : AllCommands()) {
    if (command.name == "dump") commands_.push_back(command);
  }
  // Four journal files for dump: 122 blanks, 125 blanks, an empty file and a path never created.
  const std::string journal = folder_.Write("EXTRA05.QXd", std::string(122, ' ')).string();
  const std::string fragment = folder_.Write("EXTRA06.QXd", std::string(125, ' ')).string();
  const std::string empty = folder_.Write("EXTRA07.QXd", "").string();
  const std::string missing = (folder_.path() / "EXTRA08.QXd").string();
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  // Expected statuses are 0 for success, 1 for a run that stopped, refused or threw, and 2 for a
  // usage error. The usage errors include no command, an unknown command or option, --code given
  // to "ok" (which has no code prompts), and needs-data with no data folder or a missing one. They
  // also include --yes on a tool, and dump with no file, --key 0, --data or --quiet.
  const Case cases[] = {
      {{"ok"}, 0},
      {{"stops"}, 1},
      {{"refused"}, 1},
      {{"throws"}, 1},
      {{}, 2},
      {{"nonsense"}, 2},
      {{"ok", "--unknown"}, 2},
      {{"ok", "--code"}, 2},
      {{"ok", "--code", "98"}, 2},
      {{"ok", "--code", "=A8"}, 2},
      {{"list", "--yes"}, 2},
      {{"needs-data"}, 2},
      {{"needs-data", "--data", (folder_.path() / "missing").string()}, 2},
      {{"needs-data", "--data", folder_.path().string()}, 0},
      {{"tool", "--data", "x", "--quiet"}, 0},
      {{"tool", "--yes"}, 2},
      {{"dump", journal}, 0},
      {{"dump", "--key", "1", journal}, 0},
      {{"dump", fragment}, 0},
      {{"dump", empty}, 1},
      {{"dump", missing}, 1},
      {{"dump", "--key", "4", journal}, 1},
      {{"dump", "--key", "0", journal}, 2},
      {{"dump"}, 2},
      {{"dump", "--data", folder_.path().string(), journal}, 2},
      {{"dump", "--quiet", journal}, 2},
      {{"dump", "-q", journal}, 2},
      {{"--help"}, 0},
      {{"ok", "--help"}, 0},
  };
  for (const Case& c : cases) {
    std::string line;
    // Joins the arguments into one line so that a failing case names itself.
    for (const std::string& argument : c.arguments) line += argument + " ";
    EXPECT_EQ(Run(c.arguments), c.status) << line << "\n" << out_.str() << err_.str();
  }
}

TEST_F(CommandLineTest, StopShowsTheMessageWithItsIconWord) {
  AddConverter([](CommandRun&) -> int {
    // On stderr the message's \r becomes a line break, and the title follows the error: prefix.
    throw StopProgram("Falta la definición\rde PLANC", Icon::kCritical, "Tinfor");
  });
  EXPECT_EQ(Run({"fake"}), 1);
  EXPECT_EQ(err_.str(), "error: Tinfor: Falta la definición\nde PLANC\n");
}

TEST_F(CommandLineTest, HelpNamesEveryCommonOption) {
  AddConverter([](CommandRun&) { return kExitOk; });
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("fake"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("list"), std::string::npos);
  EXPECT_EQ(Run({"fake", "--help"}), 0);
  for (const char* option : {"--data", "--program", "--yes", "--code", "--quiet"}) {
    EXPECT_NE(out_.str().find(option), std::string::npos) << option << "\n" << out_.str();
  }
  // A converter without a prompt dialog has no rows for --code to answer.
  AddConverter([](CommandRun&) { return kExitOk; }, "plain");
  out_.str("");
  EXPECT_EQ(Run({"plain", "--help"}), 0);
  EXPECT_EQ(out_.str().find("--code"), std::string::npos) << out_.str();
}

// Each line holds the name, deliverable and package, with names padded to the longest ("cp" to the
// width of "tinfor"); the tool gets no line.
TEST_F(CommandLineTest, ListShowsOneLinePerConverter) {
  AddConverter([](CommandRun&) { return kExitOk; }, "tinfor");
  AddConverter([](CommandRun&) { return kExitOk; }, "cp");
  AddTool();
  EXPECT_EQ(Run({"list"}), 0);
  EXPECT_EQ(out_.str(), "tinfor  xfer99  Fake Books\ncp      xfer99  Fake Books\n");
}

TEST_F(CommandLineTest, MissingDataFolderNamesTheOptionAndTheSetting) {
  AddConverter([](CommandRun& run) { return run.NewStoreContext() ? kExitOk : kExitStopped; });
  // Only --program is given and the settings are empty, so there is no data folder. This is a
  // usage error, and the message names both the --data option and the Datos_dir setting.
  EXPECT_EQ(Run({"fake", "--program", folder_.path().string()}), 2);
  EXPECT_NE(err_.str().find("--data"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("Datos_dir"), std::string::npos) << err_.str();
}

TEST_F(CommandLineTest, FoldersComeFromOptionsElseSettings) {
  std::filesystem::create_directories(folder_.path() / "datos");
  std::filesystem::create_directories(folder_.path() / "programa");
  std::filesystem::create_directories(folder_.path() / "otro");
  // DATOS_DIR and DIRECTORY in the settings give the data and program folders when no option does;
  // the second run checks that the options take precedence.
  WriteSetting("DATOS_DIR", (folder_.path() / "datos").string());
  WriteSetting("DIRECTORY", (folder_.path() / "programa").string());
  std::filesystem::path data;
  std::filesystem::path program;
  AddConverter([&](CommandRun& run) {
    const std::unique_ptr<StoreContext> store = run.NewStoreContext();
    data = store->data_folder;
    program = store->program_folder;
    // Succeeds only when the company code, which no option gives here, is "01".
    return store->company_code == "01" ? kExitOk : kExitStopped;
  });
  EXPECT_EQ(Run({"fake"}), 0) << err_.str();
  EXPECT_EQ(data, folder_.path() / "datos");
  EXPECT_EQ(program, folder_.path() / "programa");
  EXPECT_EQ(Run({"fake", "--data", (folder_.path() / "otro").string(), "--program",
                 (folder_.path() / "otro").string()}),
            0);
  EXPECT_EQ(data, folder_.path() / "otro");
  EXPECT_EQ(program, folder_.path() / "otro");
}

TEST_F(CommandLineTest, ProgramFolderDefaultsToTheBundledDefinitions) {
  std::filesystem::path program;
  AddConverter([&](CommandRun& run) {
    program = run.ProgramFolder();
    return kExitOk;
  });
  EXPECT_EQ(Run({"fake"}), 0) << err_.str();
  // The build tree's copy, found above the running program as an installed suite finds its own;
  // never the source tree.
  EXPECT_EQ(program.filename(), "tabulon");
  EXPECT_EQ(program.parent_path().parent_path().filename(), "share");
  EXPECT_FALSE(std::filesystem::equivalent(program, XFER_SOURCE_DIR "/tabulon")) << program;
  EXPECT_TRUE(std::filesystem::exists(program / "PLANC.QXa"));
}

TEST_F(CommandLineTest, CodesFillTheNamedPromptRowsOnly) {
  std::vector<PromptRow> rows;
  bool accepted = false;
  AddConverter([&](CommandRun& run) {
    // Two rows keyed 1998 and 1999, proposing 98 and 99, each at most two characters long.
    rows = {{"1998", "Ejercicio 1998", "98", 2}, {"1999", "Ejercicio 1999", "99", 2}};
    accepted = run.port().Prompt("Códigos", rows);
    return kExitOk;
  });
  // Both the separate and the = forms of --code are accepted; 2000 names no row, so it only
  // produces a warning.
  EXPECT_EQ(Run({"fake", "--code", "1998=A8", "--code=2000=X"}), 0);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(rows[0].value, "A8");
  EXPECT_EQ(rows[1].value, "99");
  EXPECT_NE(err_.str().find("warning: --code 2000="), std::string::npos) << err_.str();

  EXPECT_EQ(Run({"fake", "--code", "Y1999=X"}), 0);
  EXPECT_EQ(rows[1].value, "99") << "no row has that key or proposed code";
  EXPECT_EQ(Run({"fake", "--code", "99=B9"}), 0);
  EXPECT_EQ(rows[1].value, "B9") << "a row is also named by its proposed code";
  EXPECT_EQ(Run({"fake", "--code", "1998=ABC"}), 2) << "longer than the row allows";
  EXPECT_EQ(Run({"fake", "--code", "1998=B", "--code", "1998=C"}), 0);
  EXPECT_EQ(rows[0].value, "B") << "the first value of a key is kept";
}

TEST_F(CommandLineTest, NamesFillTheNameBoxesOfTheNamedRows) {
  std::vector<PromptRow> rows;
  AddConverter([&](CommandRun& run) {
    // Only the first row has a name box, and it proposes Empresa 98.
    rows = {{"98", "Ejercicio 1998", "98", 2, "Empresa 98"}, {"99", "Ejercicio 1999", "99", 2}};
    run.port().Prompt("Códigos", rows);
    return kExitOk;
  });
  // The name is everything after the first =, so "Uno = dos" keeps its own = sign; 97 names no row
  // and only produces a warning.
  EXPECT_EQ(Run({"fake", "--name", "98=Uno = dos", "--name", "99=Sin caja", "--name", "97=X"}),
            0);
  EXPECT_EQ(rows[0].name, "Uno = dos");
  EXPECT_FALSE(rows[1].name.has_value()) << "a row without a name box takes none";
  EXPECT_NE(err_.str().find("warning: --name 97="), std::string::npos) << err_.str();
  EXPECT_EQ(Run({"fake", "--name", "Uno"}), 2);
  EXPECT_NE(err_.str().find("--name takes KEY=NAME"), std::string::npos) << err_.str();
}

TEST_F(CommandLineTest, ConfirmationsAnswerYesOnlyWhenAsked) {
  Answer answer = Answer::kOk;
  AddConverter([&](CommandRun& run) {
    answer = run.port().ShowMessage("¿Sobreescribir la empresa 01?", "", Icon::kQuestion,
                                    Buttons::kYesNo);
    return kExitOk;
  });
  // With no --yes and no terminal, the question is printed with a question: prefix and answered
  // No.
  Run({"fake"});
  EXPECT_EQ(answer, Answer::kNo);
  EXPECT_NE(out_.str().find("question: ¿Sobreescribir"), std::string::npos) << out_.str();
  Run({"fake", "--yes"});
  EXPECT_EQ(answer, Answer::kYes);
  // A terminal answering s gives Yes; a terminal with nothing to read falls back to No.
  std::istringstream says_yes("s\n");
  Run({"fake"}, &says_yes);
  EXPECT_EQ(answer, Answer::kYes);
  std::istringstream says_nothing("");
  Run({"fake"}, &says_nothing);
  EXPECT_EQ(answer, Answer::kNo);
}

TEST_F(CommandLineTest, RetryIsNeverAnsweredWithoutATerminal) {
  Answer answer = Answer::kOk;
  AddConverter([&](CommandRun& run) {
    answer = run.port().ShowMessage("Error de lectura", "", Icon::kWarning, Buttons::kRetryCancel);
    return kExitOk;
  });
  // --yes does not choose Retry; the box is answered Cancel.
  Run({"fake", "--yes"});
  EXPECT_EQ(answer, Answer::kCancel);
}

TEST_F(CommandLineTest, ProgressIsABarOnATerminalAndPlainLinesOtherwise) {
  AddConverter([](CommandRun& run) {
    run.port().SetStatus("Plan de cuentas");
    run.port().Gauge(150, 200);
    run.port().SetStatus("Diario");
    return kExitOk;
  });
  // err_ is not a terminal here, so each status is a plain line and the gauge prints nothing.
  Run({"fake"});
  EXPECT_EQ(err_.str(), "Plan de cuentas\nDiario\n");
  // --quiet also silences the status lines.
  Run({"fake", "--quiet"});
  EXPECT_EQ(err_.str(), "");
  // As a terminal, err_ shows each status redrawn beside the bar; 150 of 200 shows as 75%.
  Run({"fake"}, nullptr, true);
  EXPECT_NE(err_.str().find(" 75%  Plan de cuentas"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find(" 75%  Diario"), std::string::npos) << err_.str();
  // \r\x1b[K returns to the start of the line and erases it.
  EXPECT_EQ(err_.str().substr(err_.str().size() - 4), "\r\x1b[K")
      << "the bar is cleared at the end";
}

}  // namespace
}  // namespace xfer
