// A list to pick items from, for runs that ask for a choice the window does not show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace xfer::gui {

// Shows `items` (UTF-8) in a modal list with "Aceptar" and "Cancelar"; `several` allows picking
// more than one. Returns the indexes picked, in list order; empty on cancel.
std::vector<int> ChooseFromList(QWidget* parent, std::string_view title,
                                const std::vector<std::string>& items, bool several);

}  // namespace xfer::gui
