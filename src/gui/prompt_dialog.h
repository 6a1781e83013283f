// The prompt dialog: captioned values that the user confirms or edits.
//
// One row per PromptRow: the caption with a dot leader (its first letter is the access key) and a
// box for the value, as wide as `max_length` zeros and taking at most `max_length` characters
// (digits only when the row asks), then, for a row with a name, a box for the name.
// "Aceptar" (Enter) accepts, "Cancelar" (Esc) cancels. A value is selected whole when its box
// gets the focus. When one column of rows would be taller than the screen, the rows from
// rows.size() / 2 on form a second column beside the first.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/user_port.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace xfer::gui {

class PromptDialog : public QDialog {
  Q_OBJECT

 public:
  // REQUIRES: `rows` is not empty. Texts are UTF-8.
  PromptDialog(std::string_view title, const std::vector<PromptRow>& rows,
               QWidget* parent = nullptr);

  // Shows the dialog modally, centred on the screen. Returns true when the user accepted, and
  // then `rows` hold the values as edited; on cancel `rows` are left as they were.
  static bool Ask(QWidget* parent, std::string_view title, std::vector<PromptRow>& rows);

  // The values in the boxes now, in row order.
  std::vector<std::string> Values() const;
  // The names in the name boxes now, in row order; none for a row without a name box.
  std::vector<std::optional<std::string>> Names() const;

  int columns() const { return columns_; }
  QLineEdit* value_box(int row) const { return value_boxes_.at(static_cast<std::size_t>(row)); }
  // The name box of `row`; nullptr when the row has none.
  QLineEdit* name_box(int row) const { return name_boxes_.at(static_cast<std::size_t>(row)); }
  QLabel* caption_label(int row) const { return captions_.at(static_cast<std::size_t>(row)); }
  QPushButton* accept_button() const { return accept_; }
  QPushButton* cancel_button() const { return cancel_; }

 private:
  void PlaceRows(int first_of_second_column);

  std::vector<QLabel*> captions_;
  std::vector<QLineEdit*> value_boxes_;
  std::vector<QLineEdit*> name_boxes_;  // nullptr for a row without a name
  bool has_names_ = false;
  QGridLayout* grid_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* cancel_ = nullptr;
  int columns_ = 1;
  int caption_width_ = 0;
  int widest_box_ = 0;
};

}  // namespace xfer::gui
