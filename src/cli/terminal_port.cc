/*
 * Implements the command line's user port: progress and status on stderr, messages as prefixed
 * text, and the prompt, choice and tick-box dialogs answered from options, a command's chooser or
 * the terminal. The progress line is redrawn in place with a carriage return and an
 * erase-to-end-of-line sequence, and progress_shown_ records that one is on screen. The message,
 * prompt and choice methods clear it before writing and redraw it afterwards, so their text never
 * mixes with the bar. The --code and --name keys the prompts consume are recorded so that
 * UnusedKeys can report the others.
 */
#include "cli/terminal_port.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

namespace xfer {

namespace {

constexpr int kBarWidth = 30;

std::string IconWord(Icon icon) {
  switch (icon) {
    case Icon::kCritical:
      return "error: ";
    case Icon::kWarning:
      return "warning: ";
    case Icon::kInformation:
      return "note: ";
    case Icon::kQuestion:
      return "question: ";
    case Icon::kNone:
      break;
  }
  return "";
}

// Message boxes break lines with CR, LF or both; the terminal with LF.
std::string TerminalLines(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // A CR LF pair becomes one LF and a lone CR also becomes LF, so "a\r\nb\rc" gives "a\nb\nc".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsYes(std::string answer) {
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // ASCII letters are lowered first, so "Y", "Yes" and "SI" count as yes.
  return answer == "y" || answer == "yes" || answer == "s" || answer == "si" || answer == "sí";
}

}  // namespace

TerminalPort::TerminalPort(Console console, const CommonOptions& options)
    : console_(console), common_(options) {}

TerminalPort::~TerminalPort() { ClearProgress(); }

void TerminalPort::ClearProgress() {
  // Nothing is written unless DrawProgress put a line on screen.
  if (!progress_shown_) return;
  console_.err << "\r\x1b[K" << std::flush;
  progress_shown_ = false;
}

void TerminalPort::DrawProgress() {
  // DrawProgress does nothing with --quiet or a non-terminal stderr, so callers may call it
  // unconditionally; progress_shown_ then stays false.
  if (common_.quiet || !console_.err_is_terminal) return;
  std::string line = "\r\x1b[K";
  if (const std::optional<int> percent = gauge_.percent()) {
    // At 45 percent: 45 * 30 / 100 = 13 hashes and 17 blanks.
    const int filled = *percent * kBarWidth / 100;
    line += "[" + std::string(filled, '#') + std::string(kBarWidth - filled, ' ') + "] ";
    // Pads the number to three columns: 5 gets two blanks, 45 one, 100 none.
    line += std::string(*percent < 10 ? 2 : *percent < 100 ? 1 : 0, ' ');
    line += std::to_string(*percent) + "%  ";
  }
  line += status_;
  console_.err << line << std::flush;
  progress_shown_ = true;
}

void TerminalPort::SetStatus(std::string_view text) {
  // A repeated status text is ignored, so a non-terminal stderr never gets the same line twice in
  // a row.
  if (text == status_) return;
  status_ = std::string(text);
  if (common_.quiet) return;
  if (console_.err_is_terminal) {
    DrawProgress();
  } else if (!status_.empty()) {
    console_.err << status_ << '\n' << std::flush;
  }
}

void TerminalPort::Gauge(std::int64_t value, std::optional<std::int64_t> maximum) {
  const std::optional<int> before = gauge_.percent();
  // Redraws only when Apply reports a change and the shown percentage moved.
  if (gauge_.Apply(value, maximum) && gauge_.percent() != before) DrawProgress();
}

std::optional<std::string> TerminalPort::AskLine(const std::string& question) {
  console_.err << question << std::flush;
  std::string line;
  // At end of input the question line is ended and no answer is returned.
  if (!std::getline(*console_.in, line)) {
    console_.err << '\n';
    return std::nullopt;
  }
  // A trailing CR from CRLF input is dropped, so "yes\r" still matches.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

Answer TerminalPort::ShowMessage(std::string_view text, std::string_view title, Icon icon,
                                 Buttons buttons) {
  ClearProgress();
  // Errors and warnings go to stderr; other messages go to stdout.
  const bool to_err = icon == Icon::kCritical || icon == Icon::kWarning;
  std::ostream& out = to_err ? console_.err : console_.out;
  out << IconWord(icon);
  if (!title.empty()) out << title << ": ";
  out << TerminalLines(text) << '\n' << std::flush;

  Answer positive = Answer::kOk;
  Answer negative = Answer::kCancel;
  std::string choices = "[o]k/[c]ancel";
  switch (buttons) {
    case Buttons::kOk:
      DrawProgress();
      // An OK-only message asks nothing.
      return Answer::kOk;
    case Buttons::kOkCancel:
      break;
    case Buttons::kYesNo:
    case Buttons::kYesNoCancel:
      positive = Answer::kYes;
      negative = Answer::kNo;
      choices = "[y]es/[n]o";
      break;
    case Buttons::kRetryCancel:
      positive = Answer::kRetry;
      choices = "[r]etry/[c]ancel";
      break;
  }
  // The answer starts as the refusal; only an affirmative line, or --yes, changes it.
  Answer answer = negative;
  // Asks when there is input, unless --yes answers for it; --yes never answers Retry/Cancel.
  if (console_.in != nullptr && (!common_.yes || buttons == Buttons::kRetryCancel)) {
    const std::optional<std::string> line = AskLine(choices + "? ");
    if (line &&
        (IsYes(*line) || *line == "o" || *line == "ok" || *line == "r" || *line == "retry")) {
      answer = positive;
    }
  } else if (common_.yes && buttons != Buttons::kRetryCancel) {
    answer = positive;
    if (!common_.quiet)
      console_.err << "(answered " << (positive == Answer::kYes ? "Yes" : "OK") << ": --yes)\n";
  } else {
    // Without input and without --yes, the refusal is taken and reported.
    console_.err << "(answered " << (negative == Answer::kNo ? "No" : "Cancel")
                 << (buttons == Buttons::kRetryCancel ? ")\n" : "; give --yes to confirm)\n");
  }
  console_.err << std::flush;
  DrawProgress();
  return answer;
}

bool TerminalPort::Prompt(std::string_view title, std::vector<PromptRow>& rows) {
  ClearProgress();
  // Rows are edited on a copy, so the caller's rows stay unchanged when input ends mid-dialog and
  // false is returned.
  std::vector<PromptRow> edited = rows;
  for (PromptRow& row : edited) {
    auto code = common_.codes.find(row.key);
    // A --code matches the row key first, else the proposed value; "--code 98=05" gives row 98 the
    // value 05.
    if (code == common_.codes.end()) code = common_.codes.find(row.value);
    if (code != common_.codes.end()) {
      used_codes_.insert(code->first);
      row.value = code->second;
    } else if (Interactive()) {
      const std::optional<std::string> line =
          AskLine(row.caption + " [" + row.value + "] (--code " + row.key + "=...): ");
      if (!line) return false;
      // An empty answer keeps the proposed value.
      if (!line->empty()) row.value = *line;
    }
    // The length limit applies to values from options, answers and defaults alike.
    if (static_cast<int>(row.value.size()) > row.max_length) {
      throw UsageError("the value \"" + row.value + "\" for " + row.key + " is longer than " +
                       std::to_string(row.max_length) + " characters");
    }
    if (!row.name) continue;
    if (const auto name = common_.names.find(row.key); name != common_.names.end()) {
      used_names_.insert(name->first);
      row.name = name->second;
    } else if (Interactive()) {
      const std::optional<std::string> line =
          AskLine("  nombre [" + *row.name + "] (--name " + row.key + "=...): ");
      if (!line) return false;
      if (!line->empty()) row.name = *line;
    }
  }
  if (!common_.quiet) {
    if (!title.empty()) console_.err << title << '\n';
    for (const PromptRow& row : edited) {
      console_.err << "  " << row.caption << ' ' << row.value;
      if (row.name) console_.err << ' ' << *row.name;
      console_.err << '\n';
    }
    console_.err << std::flush;
  }
  // The caller's rows take the new values only after every row has been accepted.
  rows = std::move(edited);
  DrawProgress();
  return true;
}

std::vector<int> TerminalPort::Choose(std::string_view title, const std::vector<std::string>& items,
                                      bool several) {
  // A chooser set by the command overrides both the terminal and the default rule.
  if (chooser_) return chooser_(title, items, several);
  const int count = static_cast<int>(items.size());
  if (console_.in != nullptr) {
    ClearProgress();
    console_.err << title << '\n';
    for (int i = 0; i < count; ++i)
      console_.err << "  " << i + 1 << ". " << items[static_cast<std::size_t>(i)] << '\n';
    const std::optional<std::string> line =
        AskLine(several ? "numbers, separated by blanks (empty: all)? " : "number? ");
    std::vector<int> chosen;
    if (!line) return chosen;
    std::istringstream numbers(*line);
    // Numbers out of range are dropped, only the first valid one counts for a single choice, and
    // reading stops at the first token that is not a number.
    for (int n = 0; numbers >> n;) {
      if (n >= 1 && n <= count && (several || chosen.empty())) chosen.push_back(n - 1);
    }
    // With several allowed, a blank line chooses every item.
    if (several && line->find_first_not_of(" \t") == std::string::npos) {
      for (int i = 0; i < count; ++i) chosen.push_back(i);
    }
    DrawProgress();
    return chosen;
  }
  std::vector<int> chosen;
  if (several || count == 1) {
    for (int i = 0; i < count; ++i) chosen.push_back(i);
  }
  return chosen;
}

bool TerminalPort::Option(std::string_view caption, bool current) {
  // A caption given to SetOption wins; otherwise the current state stands.
  if (auto it = options_.find(std::string(caption)); it != options_.end()) return it->second;
  return current;
}

std::vector<std::string> TerminalPort::UnusedKeys() const {
  std::vector<std::string> unused;
  for (const auto& [key, code] : common_.codes) {
    if (!used_codes_.contains(key)) unused.push_back("--code " + key);
  }
  for (const auto& [key, name] : common_.names) {
    if (!used_names_.contains(key)) unused.push_back("--name " + key);
  }
  return unused;
}

}  // namespace xfer
