// The one way a run talks to its user.
//
// Every converter shows messages, moves the gauge, sets the status line, asks questions and shows
// the prompt dialog through a UserPort. The window, the command line and the tests each implement
// it. All texts crossing the port are UTF-8; a text read from a Tabulon or source file is converted
// from Windows-1252 (Cp1252ToUtf8) before it is shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xfer {

enum class Icon { kNone, kInformation, kQuestion, kWarning, kCritical };
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };
enum class Answer { kOk, kCancel, kYes, kNo, kRetry };

// The captioned status rows a converter window may show above its status line, by role.
enum class StatusRow { kCompany, kFile, kRecords };

// The caption of a status row: "Empresa:", "Fichero:", "Registros:".
constexpr std::string_view StatusCaption(StatusRow row) {
  switch (row) {
    case StatusRow::kCompany:
      return "Empresa:";
    case StatusRow::kFile:
      return "Fichero:";
    case StatusRow::kRecords:
      return "Registros:";
  }
  return {};
}

// One row of the prompt dialog: a caption and a value the user may edit, and optionally a name
// beside the value (a company's name, in a column of its own).
struct PromptRow {
  std::string key;  // what the row stands for (a year, a company); the command line's --code key
  std::string caption;  // shown before the value
  std::string value;    // proposed value in, edited value out
  int max_length = 2;   // at most this many characters
  // With a value, the row has a name box: proposed name in, edited name out (the command line's
  // --name key is the row's key). Without, the row has none.
  std::optional<std::string> name{};
  bool digits_only = false;  // only the digits 0 to 9 can be typed into the value box
};

class UserPort {
 public:
  virtual ~UserPort() = default;

  // The status line under the controls; an empty text clears it.
  virtual void SetStatus(std::string_view text) = 0;

  // A status row by its role: a window that shows the row puts `value` beside its caption; any
  // other port shows caption and value on the status line ("Fichero: CTA"). An empty value
  // clears the row (and shows nothing elsewhere).
  virtual void SetStatusRow(StatusRow row, std::string_view value) {
    if (!value.empty()) SetStatus(std::string(StatusCaption(row)) + " " + std::string(value));
  }

  // The progress gauge: value -1 resets, 0 clears, otherwise value of maximum is drawn; without
  // a maximum nothing changes.
  virtual void Gauge(std::int64_t value, std::optional<std::int64_t> maximum = std::nullopt) = 0;

  // The busy (hourglass) pointer on or off.
  virtual void SetBusy(bool busy) = 0;

  // A message box; returns the button pressed.
  virtual Answer ShowMessage(std::string_view text, std::string_view title, Icon icon,
                             Buttons buttons) = 0;

  // The prompt dialog. Returns true when accepted, and then `rows` hold the edited values and
  // names; on cancel `rows` are left as they came in.
  virtual bool Prompt(std::string_view title, std::vector<PromptRow>& rows) = 0;

  // A choice of items from a list (companies, years): the indexes of the items chosen, in order.
  // An empty result means none was chosen.
  virtual std::vector<int> Choose(std::string_view title, const std::vector<std::string>& items,
                                  bool several) = 0;

  // A yes/no option of the converter's window (a tick box), by its caption; `current` is the box's
  // value before the run.
  virtual bool Option(std::string_view caption, bool current) = 0;

  // A text file for the user to read, such as an error list: a window opens it in the platform's
  // text viewer; other ports leave it, the run's closing message naming it.
  virtual void ShowFile(const std::filesystem::path& /*file*/) {}

  // Convenience: a plain box with one OK button.
  void Tell(std::string_view text, std::string_view title = "", Icon icon = Icon::kNone) {
    ShowMessage(text, title, icon, Buttons::kOk);
  }
};

}  // namespace xfer
