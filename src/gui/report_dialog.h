// The reconciliation report at the end of a run: its text, a button that saves it as a text file
// next to the company's header, and a button that closes it.
//
// The dialog is not modal: the window stays usable while it is open. It deletes itself when
// closed.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>

class QPlainTextEdit;
class QPushButton;

namespace xfer::gui {

class ReportDialog : public QDialog {
  Q_OBJECT

 public:
  // `save_to` empty: no save button (a dry run writes nothing where the books are kept).
  ReportDialog(QWidget* parent, const QString& text, std::filesystem::path save_to);

  QPlainTextEdit* text_view() const { return text_; }
  QPushButton* save_button() const { return save_; }
  QPushButton* close_button() const { return close_; }

 private:
  void Save();

  std::filesystem::path save_to_;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
};

// Where the report of a run is saved: beside `header_file`, named after it ("Empresa 03.QXt"
// gives "Empresa 03 - informe.txt").
std::filesystem::path ReportFileBeside(const std::filesystem::path& header_file);

}  // namespace xfer::gui
