#include "gui/prompt_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/window_placement.h"

namespace xfer::gui {

namespace {

// A value box that selects its whole text whenever it gets the focus, by key or by mouse.
class SelectingLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    // Deferred: a mouse press that gave the focus would otherwise place the cursor afterwards.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
  }
};

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A name box is as wide as this many letters "n".
constexpr int kNameWidth = 30;

// The least width of a column of rows, as the design of the dialog asks (3200 twips).
int MinimumColumnWidth(const QWidget* dialog) { return dialog->logicalDpiX() * 3200 / 1440; }

// "&" + caption + as many " ." as fit in `width`: the first letter is the access key and the dot
// leader ends at the same place on every row.
QString CaptionWithLeader(const QString& caption, int width, const QFontMetrics& metrics) {
  const QString dots = QStringLiteral(" .");
  QString shown = caption;
  while (metrics.horizontalAdvance(shown + dots) <= width) shown += dots;
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  return QLatin1Char('&') + shown;
}

}  // namespace

PromptDialog::PromptDialog(std::string_view title, const std::vector<PromptRow>& rows,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(FromUtf8(title));
  const QFontMetrics metrics(font());
  int widest_caption = 0;
  for (const PromptRow& row : rows) {
    widest_caption = std::max(widest_caption, metrics.horizontalAdvance(FromUtf8(row.caption)));
  }
  caption_width_ = widest_caption + metrics.horizontalAdvance(QStringLiteral(" . . . ."));

  for (const PromptRow& row : rows) {
    const int length = std::max(1, row.max_length);
    auto* box = new SelectingLineEdit(FromUtf8(row.value), this);
    box->setMaxLength(length);
    if (row.digits_only) {
      box->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    }
    box->setFixedWidth(metrics.horizontalAdvance(QString(length, QLatin1Char('0'))) +
                       metrics.averageCharWidth() * 2 + 8);
    widest_box_ = std::max(widest_box_, box->width());
    auto* caption =
        new QLabel(CaptionWithLeader(FromUtf8(row.caption), caption_width_, metrics), this);
    caption->setFixedWidth(caption_width_);
    caption->setBuddy(box);
    captions_.push_back(caption);
    value_boxes_.push_back(box);
    QLineEdit* name = nullptr;
    if (row.name) {
      name = new SelectingLineEdit(FromUtf8(*row.name), this);
      name->setFixedWidth(metrics.horizontalAdvance(QString(kNameWidth, QLatin1Char('n'))));
      has_names_ = true;
    }
    name_boxes_.push_back(name);
  }

  accept_ = new QPushButton(QStringLiteral("Aceptar"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  accept_->setDefault(true);
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  grid_ = new QGridLayout;
  grid_->setHorizontalSpacing(8);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(accept_);
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid_);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  PlaceRows(static_cast<int>(rows.size()));
  if (sizeHint().height() > AvailableScreenHeight(this)) {
    PlaceRows(static_cast<int>(rows.size()) / 2);
  }
  value_boxes_.front()->setFocus();
}

void PromptDialog::PlaceRows(int first_of_second_column) {
  const int count = static_cast<int>(value_boxes_.size());
  columns_ = first_of_second_column < count ? 2 : 1;
  // A column of rows: caption, value box, the name box when some row has one, filler.
  const int width = has_names_ ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    QLabel* caption = captions_[static_cast<std::size_t>(i)];
    QLineEdit* box = value_boxes_[static_cast<std::size_t>(i)];
    QLineEdit* name = name_boxes_[static_cast<std::size_t>(i)];
    grid_->removeWidget(caption);
    grid_->removeWidget(box);
    if (name) grid_->removeWidget(name);
    const bool second = i >= first_of_second_column;
    const int row = second ? i - first_of_second_column : i;
    const int column = second ? width : 0;
    grid_->addWidget(caption, row, column);
    grid_->addWidget(box, row, column + 1, Qt::AlignLeft);
    if (name) grid_->addWidget(name, row, column + 2, Qt::AlignLeft);
  }
  // Each column is at least as wide as the design asks; the room left goes after the boxes.
  const int filler = std::max(
      16, MinimumColumnWidth(this) - caption_width_ - widest_box_ - 2 * grid_->horizontalSpacing());
  for (int column = 0; column < columns_; ++column) {
    grid_->setColumnMinimumWidth(column * width + width - 1, filler);
  }
}

std::vector<std::string> PromptDialog::Values() const {
  std::vector<std::string> values;
  for (const QLineEdit* box : value_boxes_) values.push_back(box->text().toStdString());
  return values;
}

std::vector<std::optional<std::string>> PromptDialog::Names() const {
  std::vector<std::optional<std::string>> names;
  for (const QLineEdit* box : name_boxes_) {
    names.push_back(box ? std::optional<std::string>(box->text().toStdString()) : std::nullopt);
  }
  return names;
}

bool PromptDialog::Ask(QWidget* parent, std::string_view title, std::vector<PromptRow>& rows) {
  if (rows.empty()) return true;
  PromptDialog dialog(title, rows, parent);
  dialog.adjustSize();
  CenterOnScreen(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  const std::vector<std::string> values = dialog.Values();
  const std::vector<std::optional<std::string>> names = dialog.Names();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].value = values[i];
    rows[i].name = names[i];
  }
  return true;
}

}  // namespace xfer::gui
