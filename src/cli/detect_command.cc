/*
 * Defines the "detect" command, which checks that PATH exists, asks DetectSource for the
 * converters that recognise it, and prints each candidate either as indented text or as one JSON
 * object. Setup registers --json and the required PATH into shared values that the returned run
 * lambda reads once parsing is done. The exit status tells whether anything was recognised.
 */
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "converters/detect.h"
#include "frame/json_text.h"

namespace xfer {

namespace {

void PrintText(std::ostream& out, const std::string& path, const std::vector<Candidate>& found) {
  // With no candidate, only a one-line notice naming the path is printed.
  if (found.empty()) {
    out << "No se reconoce ningún paquete en " << path << '\n';
    return;
  }
  for (const Candidate& candidate : found) {
    const Converter& converter = *candidate.converter;
    out << CertaintyText(candidate.probe.certainty) << "  " << converter.name << " ("
        << converter.program << ", " << converter.package << ")\n";
    for (const std::string& reason : candidate.probe.reasons) out << "    " << reason << '\n';
    // The last indented line of each candidate is the command line built from its probe's
    // arguments, ready to copy.
    out << "    " << ReadyCommand(converter, candidate.probe.arguments) << '\n';
  }
}

void PrintJson(std::ostream& out, const std::string& path, const std::vector<Candidate>& found) {
  out << "{\"path\":";
  JsonString(out, path);
  out << ",\"candidates\":[";
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Converter& converter = *found[i].converter;
    const Probe& probe = found[i].probe;
    // A comma goes before every object but the first, so the array stays valid JSON.
    out << (i > 0 ? "," : "") << "{\"converter\":";
    JsonString(out, converter.name);
    out << ",\"program\":";
    JsonString(out, converter.program);
    out << ",\"package\":";
    JsonString(out, converter.package);
    out << ",\"certainty\":";
    JsonString(out, CertaintyText(probe.certainty));
    out << ",\"reasons\":";
    JsonLines(out, probe.reasons);
    out << ",\"arguments\":";
    JsonLines(out, probe.arguments);
    out << ",\"command\":";
    JsonString(out, ReadyCommand(converter, probe.arguments));
    out << '}';
  }
  out << "]}\n";
}

}  // namespace

Command DetectCommand() {
  Command command;
  command.name = "detect";
  command.summary =
      "Tells which package made a folder or file, and the command line that converts it";
  command.common_options = false;
  command.setup = [](CLI::App& app) -> Command::Run {
    // The parser writes into these values after setup returns, so they live on the heap and are
    // shared with the run closure, which outlives this scope.
    auto path = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    app.add_flag("--json", *json, "print the candidates as one JSON object");
    app.add_option("PATH", *path, "the folder or file to look at")->type_name("")->required();
    return [path, json](CommandRun& run) {
      std::error_code error;
      // With an error_code, exists() reports false instead of throwing when the path cannot be
      // examined, so that case also becomes a usage error.
      if (!std::filesystem::exists(*path, error)) {
        throw UsageError("No existe " + *path);
      }
      const std::vector<Candidate> found = DetectSource(*path);
      if (*json) {
        PrintJson(run.out(), *path, found);
      } else {
        PrintText(run.out(), *path, found);
      }
      // An empty result ends with kExitStopped even though the notice or the empty JSON array was
      // printed.
      return found.empty() ? kExitStopped : kExitOk;
    };
  };
  return command;
}

}  // namespace xfer
