#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/terminal_port.h"
#include "frame/dry_run.h"
#include "frame/reconciliation_report.h"
#include "frame/stop_signal.h"
#include "platform/paths.h"
#include "store/company_summary.h"
#include "store/stop_program.h"

namespace xfer {

namespace {

namespace fs = std::filesystem;

// What the options of one converter's subcommand were given.
struct GivenOptions {
  std::map<std::string, std::string> boxes;   // by box key, only the boxes given
  std::vector<std::string> rows;              // the list option's values
  std::vector<bool> ticks;                    // by tick, in the converter's order
  std::map<std::string, std::string> groups;  // by option group key, only the groups given
  bool side_task = false;                     // the side task's flag
  std::string report_file;                    // --report FILE
  bool dry_run = false;                       // --dry-run
  explicit GivenOptions(std::size_t tick_count) : ticks(tick_count, false) {}
};

void AddOptionGroups(CLI::App& app, const Converter& converter,
                     const std::shared_ptr<GivenOptions>& given) {
  for (const OptionGroup& group : converter.option_groups) {
    if (group.option.name.empty()) continue;
    std::vector<std::string> accepted;
    for (const OptionButton& button : group.buttons) accepted.push_back(button.value);
    app.add_option_function<std::string>(
           group.option.name,
           [given, key = group.key](const std::string& text) { given->groups[key] = text; },
           group.option.help +
               " (default: " + group.buttons[static_cast<std::size_t>(group.initial)].value + ")")
        ->type_name(group.option.placeholder)
        ->check(CLI::IsMember(accepted));
  }
}

void AddBoxOptions(CLI::App& app, const Converter& converter,
                   const std::shared_ptr<GivenOptions>& given) {
  for (const Box& box : converter.boxes) {
    if (box.option.name.empty()) continue;
    CLI::Option* option = app.add_option_function<std::string>(
        box.option.name,
        [given, key = box.key](const std::string& text) { given->boxes[key] = text; },
        box.option.help);
    option->type_name(box.option.placeholder);
    if (box.option.fallback) {
      // Said in the help text: beside the placeholder ("NUMBER=010") it would read as one value.
      // An empty fallback leaves the default to the run, whose help text says it.
      if (!box.option.fallback->empty()) {
        option->description(box.option.help + " (default: " + *box.option.fallback + ")");
      }
    } else {
      option->required();
    }
  }
}

// The boxes' values: the options given, else derived from the others or their fallbacks; the
// Tabulon box is the data folder.
FormValues ValuesOf(const Converter& converter, const GivenOptions& given,
                    const StoreContext& store) {
  FormValues values;
  for (const Box& box : converter.boxes) {
    const auto it = given.boxes.find(box.key);
    if (it != given.boxes.end()) {
      values.Set(box.key, it->second);
    } else if (box.option.fallback) {
      values.Set(box.key, *box.option.fallback);
    }
  }
  for (const OptionGroup& group : converter.option_groups) {
    const auto it = given.groups.find(group.key);
    values.Set(group.key, it != given.groups.end()
                              ? it->second
                              : group.buttons[static_cast<std::size_t>(group.initial)].value);
  }
  for (const Box& box : converter.boxes) {
    if (!box.option.derive || given.boxes.contains(box.key)) continue;
    if (auto derived = box.option.derive(values)) values.Set(box.key, std::move(*derived));
  }
  values.Set(kTabulonBox, store.data_folder.string());
  return values;
}

// The folder `path` names, following links, without a trailing separator; for a file, the folder
// that holds it (a source file's folder is a source folder).
fs::path CanonicalFolder(const std::string& path) {
  fs::path folder = fs::weakly_canonical(ResolvePath(path));
  if (!folder.has_filename()) folder = folder.parent_path();
  std::error_code error;
  if (fs::is_regular_file(folder, error)) folder = folder.parent_path();
  return folder;
}

// Nothing is ever written into a source: throws UsageError when `data_folder` is the value of a
// source path option (the folder of a source file), or lies inside it.
void RefuseDataInsideSource(const Converter& converter, const FormValues& values,
                            const fs::path& data_folder) {
  const fs::path data = CanonicalFolder(data_folder.string());
  for (const Box& box : converter.boxes) {
    const std::string source_text = values.Text(box.key);
    if (!box.option.source_path || source_text.empty()) continue;
    fs::path source = CanonicalFolder(source_text);
    // A source file (a database) is read in its folder: nothing is written there either.
    if (fs::is_regular_file(source)) source = source.parent_path();
    if (std::mismatch(source.begin(), source.end(), data.begin(), data.end()).first ==
        source.end()) {
      throw UsageError("the data folder " + data_folder.string() + " is inside the source " +
                       source_text + " (" + box.option.name +
                       "): nothing is written into a source; give --data another folder");
    }
  }
}

// The report into `file`: JSON when its name ends in ".json", else the text in full.
void WriteReport(const std::string& file, const ReportHeading& heading, const RunOutcome& outcome,
                 const StoreContext& store) {
  const bool json = file.size() >= 5 && file.compare(file.size() - 5, 5, ".json") == 0;
  std::ofstream out(ResolvePath(file), std::ios::binary | std::ios::trunc);
  out << (json ? ReportJson(heading, outcome, store.report)
               : ReportText(heading, outcome, store.report));
  out.close();
  if (!out) throw StopProgram("No se puede escribir el informe en " + file + ".");
}

int ExitStatusOf(const RunOutcome& outcome) {
  if (!outcome.converted) return kExitStopped;
  return outcome.to_review ? kExitReview : kExitOk;
}

// The side task instead of the conversion: the boxes as given, no choice from the list.
int RunSideTask(const Converter& converter, const GivenOptions& given, CommandRun& run) {
  const SideTask& task = *converter.side_task;
  std::unique_ptr<StoreContext> store;
  if (task.needs_data_folder) {
    store = run.NewStoreContext(converter.profile);
  } else {
    store = std::make_unique<StoreContext>(run.port(), converter.profile);
  }
  CatchStopSignals();
  const FormValues values = ValuesOf(converter, given, *store);
  return ExitStatusOf(task.run(*store, values));
}

}  // namespace

Command ConverterCommand(const Converter& converter) {
  Command command;
  command.name = converter.name;
  command.deliverable = converter.program;
  command.package = converter.package;
  command.summary = converter.summary;
  command.prompts_codes = converter.prompts_codes;
  command.prompts_names = converter.prompts_names;
  command.setup = [&converter](CLI::App& app) -> Command::Run {
    auto given = std::make_shared<GivenOptions>(converter.ticks.size());
    AddBoxOptions(app, converter, given);
    AddOptionGroups(app, converter, given);
    if (converter.side_task) {
      app.add_flag_callback(
          converter.side_task->option.name, [given] { given->side_task = true; },
          converter.side_task->option.help);
    }
    if (converter.list && !converter.list->option.name.empty()) {
      app.add_option(converter.list->option.name, given->rows, converter.list->option.help)
          ->type_name(converter.list->option.placeholder);
    }
    for (std::size_t i = 0; i < converter.ticks.size(); ++i) {
      const Option& flag = converter.ticks[i].option;
      if (flag.name.empty()) continue;
      app.add_flag_callback(
          flag.name, [given, i] { given->ticks[i] = true; }, flag.help);
    }
    app.add_option("--report", given->report_file,
                   "also write the reconciliation report into FILE: JSON when FILE ends in "
                   "\".json\", else text")
        ->type_name("FILE");
    app.add_flag("--dry-run", given->dry_run,
                  "read the sources, ask the same questions and report what would be written, "
                  "writing nothing");
    if (!converter.footer.empty()) app.footer(converter.footer);
    return [&converter, given](CommandRun& run) {
      if (given->side_task) {
        // The side task writes where its own settings say, not into the data folder.
        if (given->dry_run) {
          throw UsageError("--dry-run does not apply to " + converter.side_task->option.name);
        }
        return RunSideTask(converter, *given, run);
      }
      std::unique_ptr<StoreContext> store = run.NewStoreContext(converter.profile);
      CatchStopSignals();
      const FormValues values = ValuesOf(converter, *given, *store);
      RefuseDataInsideSource(converter, values, store->data_folder);
      for (std::size_t i = 0; i < converter.ticks.size(); ++i) {
        const Tick& tick = converter.ticks[i];
        run.port().SetOption(tick.caption, given->ticks[i] || tick.value);
      }
      if (converter.list && converter.list->pick) {
        const std::vector<int> chosen = converter.list->pick(values, given->rows);
        run.port().SetChooser(
            [chosen](std::string_view, const std::vector<std::string>&, bool) { return chosen; });
      }
      std::optional<DryRunFolders> dry;
      if (given->dry_run) {
        dry.emplace(store->data_folder, store->program_folder);
        store->data_folder = dry->data();
        store->program_folder = dry->program();
      }
      const RunOutcome outcome = converter.run(*store, values);
      for (const CompanyMade& made : outcome.companies) {
        run.out() << SummaryLine(SummarizeCompany(*store, made.code, made.header_file));
        if (!made.source_note.empty()) run.out() << " (" << made.source_note << ")";
        run.out() << "\n";
      }
      if (outcome.converted) {
        const ReportHeading heading{converter.name, given->dry_run};
        run.out() << "\n"
                  << ReportText(heading, outcome, store->report, run.options().quiet);
        if (!given->report_file.empty()) WriteReport(given->report_file, heading, outcome, *store);
      }
      return ExitStatusOf(outcome);
    };
  };
  return command;
}

}  // namespace xfer
