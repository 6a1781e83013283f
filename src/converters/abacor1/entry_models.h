// The entry models of Abacor 1.xx ("*.mod" in the folder "Modelo" of the Abacor program folder,
// WIN.INI [Abacor] "DIRECTORY") copied into Tabulon model files: a new folder "Modelo 1.5" (or
// "Modelo 1.5~n" when one with model files exists) under the Tabulon models folder, the setting
// "Modelo_Dir" of section "Modelos"; each model becomes its title (its first line, cleaned as a
// file name) + ".QXm". Titles that are empty or already used in the folder get "~1", "~2" ...
// so that no model overwrites another.
#pragma once

#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer::abacor1 {

// The models button: copies every model, shows "Conversión de Apuntes Modelo Terminado" (with a
// warning for each model that could not be copied). Without models or without a models folder it
// says so and converts nothing.
RunOutcome ConvertEntryModels(StoreContext& ctx);

}  // namespace xfer::abacor1
