/*
 * Builds a QMessageBox from the suite's icon and button kinds, relabels the standard buttons in
 * Spanish and maps the button pressed back to an Answer. BoxButtons fixes the order of each set,
 * and that order decides both the default button and the fallback answer.
 */
#include "gui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace xfer::gui {

namespace {

QMessageBox::Icon BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::kInformation:
      return QMessageBox::Information;
    case Icon::kQuestion:
      return QMessageBox::Question;
    case Icon::kWarning:
      return QMessageBox::Warning;
    case Icon::kCritical:
      return QMessageBox::Critical;
    // kNone, and any value outside the listed cases, leads to a box without an icon.
    case Icon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonText {
  QMessageBox::StandardButton button;
  const char* text;
  Answer answer;
};

std::vector<ButtonText> BoxButtons(Buttons buttons) {
  const ButtonText ok{QMessageBox::Ok, "Aceptar", Answer::kOk};
  const ButtonText cancel{QMessageBox::Cancel, "Cancelar", Answer::kCancel};
  const ButtonText yes{QMessageBox::Yes, "Sí", Answer::kYes};
  const ButtonText no{QMessageBox::No, "No", Answer::kNo};
  const ButtonText retry{QMessageBox::Retry, "Reintentar", Answer::kRetry};
  switch (buttons) {
    case Buttons::kOkCancel:
      return {ok, cancel};
    case Buttons::kYesNo:
      return {yes, no};
    case Buttons::kYesNoCancel:
      return {yes, no, cancel};
    case Buttons::kRetryCancel:
      return {retry, cancel};
    case Buttons::kOk:
      break;
  }
  return {ok};
}

QString BoxText(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // CR LF is replaced first, so that a lone CR left afterwards becomes a single LF and no doubled
  // line breaks appear.
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

QString BoxTitle(QWidget* parent, std::string_view title) {
  if (!title.empty()) return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
  // window() climbs to the top-level window, so a child widget still supplies the title of the
  // window it sits in.
  if (parent != nullptr) return parent->window()->windowTitle();
  return QApplication::applicationDisplayName();
}

}  // namespace

Answer ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title, Icon icon,
                      Buttons buttons) {
  QMessageBox box(BoxIcon(icon), BoxTitle(parent, title), BoxText(text), QMessageBox::NoButton,
                  parent);
  const std::vector<ButtonText> choices = BoxButtons(buttons);
  QMessageBox::StandardButtons standard;
  for (const ButtonText& choice : choices) standard |= choice.button;
  box.setStandardButtons(standard);
  for (const ButtonText& choice : choices) {
    box.button(choice.button)->setText(QString::fromUtf8(choice.text));
  }
  box.setDefaultButton(choices.front().button);
  // Only a single-button box names its escape button here; with several buttons the choice is left
  // to QMessageBox itself.
  if (choices.size() == 1) box.setEscapeButton(choices.front().button);
  const int pressed = box.exec();
  for (const ButtonText& choice : choices) {
    if (pressed == choice.button) return choice.answer;
  }
  // Reached when exec returns none of the listed buttons: a set ending in Cancel answers kCancel,
  // and any other set answers with its first button, e.g. kYes for Yes/No.
  return choices.back().answer == Answer::kCancel ? Answer::kCancel : choices.front().answer;
}

}  // namespace xfer::gui
