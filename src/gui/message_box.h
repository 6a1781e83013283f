// Message boxes with the suite's icons and buttons, in Spanish.
#pragma once

#include <string_view>

#include "store/user_port.h"

class QWidget;

namespace xfer::gui {

// Shows `text` (UTF-8; CR, LF or CR LF break lines) in a modal box over `parent` and returns the
// button pressed. An empty title takes the parent window's title. Buttons read "Aceptar",
// "Cancelar", "Sí", "No" and "Reintentar"; the first one is the default. Closing the box counts
// as Cancel where there is one, as OK for a box with OK alone, and is not offered otherwise.
Answer ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title, Icon icon,
                      Buttons buttons);

}  // namespace xfer::gui
