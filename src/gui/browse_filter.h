// File dialog filters: from the form converters name them in to the form Qt's dialogs take.
#pragma once

#include <QStringList>
#include <string_view>

namespace xfer::gui {

// "Text|patterns|Text|patterns" (patterns separated by ";") becomes one Qt name filter per pair,
// "Text (patterns)", the patterns separated by blanks. A parenthesised list of patterns ending
// the text is replaced by the real patterns. "*.*" matches every name; a pattern ending in "."
// ("???ASIE.") matches names without an extension, so the dot is dropped. Matching
// ignores case in the dialog. An empty filter gives no filters (every file is shown).
QStringList QtNameFilters(std::string_view filter);

}  // namespace xfer::gui
