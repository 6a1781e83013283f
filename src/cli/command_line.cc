#include "cli/command_line.h"

#include <unistd.h>

#include <iostream>

#include "store/stop_program.h"

namespace xfer {

namespace {

// The folders and --quiet for every command but `list`; --yes for converters, and --code for
// those that prompt for company codes.
void AddCommonOptions(CLI::App& app, CommonOptions& options, std::vector<std::string>& codes,
                      const Command& command) {
  app.add_option("--data", options.data,
                 "the Tabulon data folder, where companies are written (default: the setting "
                 "Datos_dir)")
      ->type_name("DIR");
  app.add_option("--program", options.program,
                 "the Tabulon program folder with the table definitions (default: the setting "
                 "Directory, else the definitions bundled with xfer)")
      ->type_name("DIR");
  app.add_flag("--quiet,-q", options.quiet, "no progress output");
  if (!command.is_converter()) return;
  app.add_flag("--yes", options.yes,
               "answer OK/Yes to every confirmation; without it, and without a terminal to ask on, "
               "confirmations are answered Cancel/No");
  if (!command.prompts_codes) return;
  app.add_option("--code", codes,
                 "the company code for the prompt row KEY: its key (a year, a company) or its "
                 "proposed code; rows not named keep their proposed code; repeatable")
      ->type_name("KEY=CODE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

int RunCommand(const Command& command, const Command::Run& run, CommonOptions& options,
               const std::vector<std::string>& codes, Console console,
               const std::vector<Command>& commands) {
  TerminalPort port(console, options);
  try {
    for (const std::string& code : codes) options.codes.insert(ParseCodeOption(code));
    CommandRun command_run(options, port, console.out, commands);
    const int status = run(command_run);
    for (const std::string& key : port.UnusedCodes()) {
      port.ShowMessage("--code " + key + "=...: no company was proposed for " + key, "",
                       Icon::kWarning, Buttons::kOk);
    }
    return status;
  } catch (const UsageError& error) {
    console.err << "xfer " << command.name << ": error: " << error.what() << "\nRun 'xfer "
                << command.name << " --help' for the options.\n";
    return kExitUsage;
  } catch (const StopProgram& stop) {
    // Whatever icon its window would show, a message that ends the run is an error.
    port.ShowMessage(stop.what(), stop.title(), Icon::kCritical, Buttons::kOk);
    return kExitStopped;
  } catch (const std::exception& error) {
    port.ShowMessage(error.what(), "", Icon::kCritical, Buttons::kOk);
    return kExitStopped;
  }
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, Console console,
                   const std::vector<Command>& commands) {
  CLI::App app("Converts the books of older accounting packages into Tabulon companies.", "xfer");
  app.require_subcommand(1);
  CommonOptions options;
  std::vector<std::string> codes;
  std::vector<Command::Run> runs;
  for (const Command& command : commands) {
    std::string summary = command.summary;
    if (command.is_converter()) summary += " (" + command.deliverable + ")";
    CLI::App* sub = app.add_subcommand(command.name, summary);
    if (command.common_options) AddCommonOptions(*sub, options, codes, command);
    runs.push_back(command.setup(*sub));
  }
  app.footer(
      "Run 'xfer <command> --help' for the options of a command.\n"
      "Exit status: 0 converted, nothing to review; 3 converted, with something to review (see "
      "the closing warning); 1 stopped or nothing converted; 2 usage error.");

  std::vector<const char*> argv{"xfer"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help, console.out, console.err);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help, console.out, console.err);
  } catch (const CLI::ParseError& error) {
    app.exit(error, console.out, console.err);
    return kExitUsage;
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (app.got_subcommand(commands[i].name)) {
      return RunCommand(commands[i], runs[i], options, codes, console, commands);
    }
  }
  return kExitUsage;
}

int RunCommandLine(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  Console console{std::cout, std::cerr, isatty(STDIN_FILENO) ? &std::cin : nullptr,
                  isatty(STDERR_FILENO) != 0};
  return RunCommandLine(arguments, console);
}

}  // namespace xfer
