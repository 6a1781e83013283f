/*
 * Builds a modal dialog around a list of the items and returns the indexes of the rows selected
 * when the user accepts. Both widgets are children of the stack dialog and go with it.
 */
#include "gui/choose_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace xfer::gui {

std::vector<int> ChooseFromList(QWidget* parent, std::string_view title,
                                const std::vector<std::string>& items, bool several) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  auto* list = new QListWidget(&dialog);
  // With MultiSelection each click toggles a row, so several rows can be picked without modifier
  // keys.
  list->setSelectionMode(several ? QAbstractItemView::MultiSelection
                                 : QAbstractItemView::SingleSelection);
  for (const std::string& item : items) list->addItem(QString::fromStdString(item));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // A double-click accepts at once, like Aceptar.
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  // Cancelar, Escape or closing the window returns an empty vector, which is the same as accepting
  // with nothing selected.
  if (dialog.exec() != QDialog::Accepted) return {};
  std::vector<int> chosen;
  // Sorting is never enabled on this list, so each row number is the index of its item in `items`.
  for (int row = 0; row < list->count(); ++row) {
    if (list->item(row)->isSelected()) chosen.push_back(row);
  }
  return chosen;
}

}  // namespace xfer::gui
