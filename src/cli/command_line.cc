/*
 * Turns the process arguments into one run of one xfer subcommand. RunCommandLine registers every
 * command as a CLI11 subcommand, adding the shared options where the command asks for them. It
 * keeps each Run that setup returns at the same index as its command, so the parsed subcommand's
 * index picks its Run. All subcommands share one CommonOptions and one KeyedTexts, filled by
 * whichever subcommand was given. RunCommand then parses the keyed texts, runs the command on a
 * TerminalPort, warns about keys no prompt used, and maps usage errors, stops and other exceptions
 * to exit statuses.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <iostream>

#include "store/stop_program.h"

namespace xfer {

namespace {

// The folders and --quiet for every command but `list`; --yes for converters, and --code for
// those that prompt for company codes.
// The texts of --code and --name, as given.
struct KeyedTexts {
  // Raw texts, parsed into CommonOptions only inside RunCommand, so a malformed one is reported as
  // that command's usage error.
  std::vector<std::string> codes;
  std::vector<std::string> names;
};

// The early returns make the options nest: a command that is not a converter gets only --data,
// --program and --quiet. --name is added only after --code, so a command with prompts_names but
// not prompts_codes gets neither.
void AddCommonOptions(CLI::App& app, CommonOptions& options, KeyedTexts& keyed,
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
  // TakeAll keeps every repetition of --code in the vector, in the order given.
  app.add_option("--code", keyed.codes,
                 "the company code for the prompt row KEY: its key (a year, a company) or its "
                 "proposed code; rows not named keep their proposed code; repeatable")
      ->type_name("KEY=CODE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  if (!command.prompts_names) return;
  app.add_option("--name", keyed.names,
                 "the company name for the prompt row KEY (its key); rows not named keep their "
                 "proposed name; repeatable")
      ->type_name("KEY=NAME")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

int RunCommand(const Command& command, const Command::Run& run, CommonOptions& options,
               const KeyedTexts& keyed, Console console, const std::vector<Command>& commands) {
  // The port is made before the try so the catch blocks can show their messages through it.
  TerminalPort port(console, options);
  try {
    // map::insert keeps the first value for a repeated key: "--code 2019=A --code 2019=B" keeps A.
    for (const std::string& code : keyed.codes) options.codes.insert(ParseCodeOption(code));
    for (const std::string& name : keyed.names) {
      options.names.insert(ParseCodeOption(name, "--name", "KEY=NAME"));
    }
    CommandRun command_run(options, port, console.out, commands);
    const int status = run(command_run);
    // Keys that no prompt used are warned about after the run, naming the text after the first
    // space of each. With no space, npos + 1 wraps to 0 and the whole text is named.
    for (const std::string& option : port.UnusedKeys()) {
      port.ShowMessage(option + "=...: no company was proposed for " +
                           option.substr(option.find(' ') + 1),
                       "", Icon::kWarning, Buttons::kOk);
    }
    // The warnings do not change the status the run returned.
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
  // Exactly one subcommand is required, so a bare `xfer` fails parsing and returns kExitUsage.
  app.require_subcommand(1);
  CommonOptions options;
  KeyedTexts keyed;
  // runs[i] belongs to commands[i]; the lookup after parsing depends on this order.
  std::vector<Command::Run> runs;
  for (const Command& command : commands) {
    std::string summary = command.summary;
    // A converter's summary names its window program, so "tinfor" reads "... (xfer01)".
    if (command.is_converter()) summary += " (" + command.deliverable + ")";
    CLI::App* sub = app.add_subcommand(command.name, summary);
    if (command.common_options) AddCommonOptions(*sub, options, keyed, command);
    runs.push_back(command.setup(*sub));
  }
  app.footer(
      "Run 'xfer <command> --help' for the options of a command.\n"
      "Exit status: 0 converted, nothing to review; 3 converted, with something to review (see "
      "the closing warning); 1 stopped or nothing converted; 2 usage error.");

  // CLI11 expects the program name first; the c_str pointers stay valid while `arguments` lives.
  std::vector<const char*> argv{"xfer"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp& help) {
    // Help requests print through app.exit and return the status it gives.
    return app.exit(help, console.out, console.err);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help, console.out, console.err);
  } catch (const CLI::ParseError& error) {
    // Other parse errors print CLI11's message but always return kExitUsage.
    app.exit(error, console.out, console.err);
    return kExitUsage;
  }
  // Finds which registered subcommand was parsed and runs only that one.
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (app.got_subcommand(commands[i].name)) {
      return RunCommand(commands[i], runs[i], options, keyed, console, commands);
    }
  }
  return kExitUsage;
}

int RunCommandLine(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // stdin is offered for questions only when it is a terminal; the last field records whether
  // stderr is a terminal.
  Console console{std::cout, std::cerr, isatty(STDIN_FILENO) ? &std::cin : nullptr,
                  isatty(STDERR_FILENO) != 0};
  return RunCommandLine(arguments, console);
}

}  // namespace xfer
