// The user port of the command line.
//
// Progress: on a terminal, a bar and the status line redrawn in place on stderr; otherwise each new
// status text as a plain line; nothing with --quiet. Messages are written in UTF-8, prefixed by a
// word for their icon ("error:", "warning:", "note:", "question:"); errors and warnings go to
// stderr, the others to stdout.
//
// Answers: a confirmation (OK/Cancel, Yes/No) is answered OK/Yes with --yes; without it, it is
// asked on the terminal when there is one, else answered Cancel/No so that nothing is overwritten
// unasked. Retry/Cancel is never answered Retry without a terminal. The prompt dialog is accepted
// with the values of --code KEY=CODE for the rows whose key, or else whose proposed value, is KEY,
// and the names of --name KEY=NAME for the rows with a name box whose key is KEY; the other rows
// keep their proposed value and name (on a terminal without --yes each row is asked, the proposed
// value and name being the defaults).
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/command.h"
#include "frame/gauge_model.h"
#include "store/user_port.h"

namespace xfer {

// Where the command line writes and reads.
struct Console {
  std::ostream& out;
  std::ostream& err;
  std::istream* in = nullptr;  // the terminal to ask on; null when there is none
  bool err_is_terminal = false;
};

class TerminalPort : public UserPort {
 public:
  // How Choose answers: the indexes chosen from `items`.
  using Chooser = std::function<std::vector<int>(
      std::string_view title, const std::vector<std::string>& items, bool several)>;

  TerminalPort(Console console, const CommonOptions& options);
  ~TerminalPort() override;  // clears the progress line
  TerminalPort(const TerminalPort&) = delete;
  TerminalPort& operator=(const TerminalPort&) = delete;

  void SetStatus(std::string_view text) override;
  void Gauge(std::int64_t value, std::optional<std::int64_t> maximum = std::nullopt) override;
  void SetBusy(bool) override {}
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon,
                     Buttons buttons) override;
  bool Prompt(std::string_view title, std::vector<PromptRow>& rows) override;
  std::vector<int> Choose(std::string_view title, const std::vector<std::string>& items,
                          bool several) override;
  bool Option(std::string_view caption, bool current) override;

  // A command's answers for the window's tick boxes, by caption (from its own options).
  void SetOption(const std::string& caption, bool value) { options_[caption] = value; }

  // A command's rule for list choices. Without one: on a terminal the user is asked; otherwise
  // every item is chosen when several may be, the only item when there is one, else none.
  void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }

  // The options --code KEY and --name KEY ("--code 97") whose KEY matched no prompt row.
  std::vector<std::string> UnusedKeys() const;

 private:
  bool Interactive() const { return console_.in != nullptr && !common_.yes; }
  void ClearProgress();
  void DrawProgress();
  std::optional<std::string> AskLine(const std::string& question);

  Console console_;
  const CommonOptions& common_;
  GaugeModel gauge_;
  std::string status_;
  bool progress_shown_ = false;
  std::set<std::string> used_codes_;
  std::set<std::string> used_names_;
  std::map<std::string, bool> options_;
  Chooser chooser_;
};

}  // namespace xfer
