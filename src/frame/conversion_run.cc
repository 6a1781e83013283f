#include "frame/conversion_run.h"

#include <algorithm>
#include <set>

#include "store/company.h"

namespace xfer {

namespace {

bool ValidCode(const std::string& code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9' &&
         code != "00";
}

}  // namespace

ConversionRun::ConversionRun(StoreContext& context) : context_(context), busy_(context.port) {}

std::vector<std::string> ConversionRun::AskCodes(std::string_view title,
                                                 std::vector<PromptRow> rows,
                                                 std::string_view row_noun) {
  if (!context_.port.Prompt(title, rows)) return {};
  std::vector<std::string> codes;
  std::set<std::string> seen;
  for (const PromptRow& row : rows) {
    if (!ValidCode(row.value) || !seen.insert(row.value).second) {
      context_.port.ShowMessage(
          "Código de empresa no válido para el " + std::string(row_noun) + " " + row.key + ": \"" +
              row.value + "\" (dos cifras de 01 a 99, uno por " + std::string(row_noun) + ")",
          "", Icon::kWarning, Buttons::kOk);
      return {};
    }
    codes.push_back(row.value);
  }
  return codes;
}

bool ConversionRun::ConfirmCodes(const std::vector<std::string>& codes) {
  for (const std::string& code : codes) {
    context_.company_code = code;
    if (!ConfirmOverwrite(context_)) return false;
  }
  return true;
}

void ConversionRun::Started(CompanyMade made) {
  unfinished_.push_back(made.code);
  outcome_.companies.push_back(std::move(made));
}

void ConversionRun::Finished(std::string_view code) {
  const auto it = std::find(unfinished_.begin(), unfinished_.end(), code);
  if (it != unfinished_.end()) unfinished_.erase(it);
}

StopProgram ConversionRun::WithUnfinished(const StopProgram& stop) const {
  if (unfinished_.empty()) return stop;
  std::string codes;
  for (const std::string& code : unfinished_) codes += (codes.empty() ? "" : ", ") + code;
  return StopProgram(std::string(stop.what()) + "\nEmpresas sin terminar: " + codes, stop.icon(),
                     stop.title());
}

void ConversionRun::ResetProgress() {
  context_.port.SetStatus("");
  context_.port.Gauge(-1);
}

RunOutcome ConversionRun::Close(std::string_view text, const std::vector<std::string>& lines) {
  ResetProgress();
  std::string message(text);
  for (const std::string& line : lines) message += "\n" + line;
  for (const std::string& line : context_.report.SkippedLines()) message += "\n" + line;
  const bool skipped = context_.report.skipped_total() > 0;
  context_.port.ShowMessage(message, "", skipped ? Icon::kWarning : Icon::kInformation,
                            Buttons::kOk);
  outcome_.converted = true;
  return outcome_;
}

RunOutcome ConversionRun::CloseEmpty(std::string_view text) {
  ResetProgress();
  context_.port.ShowMessage(text, "", Icon::kWarning, Buttons::kOk);
  outcome_.converted = false;
  return outcome_;
}

}  // namespace xfer
