// The run of the Abacor 2000 Office converter: one fiscal year of the company's Access database
// becomes one new Tabulon company, handed to the company writer (version 1): the chart, the
// journal lines of the year and its VAT lines.
#pragma once

#include <filesystem>
#include <string>

#include "converters/abacor2000/abacor2000_vat.h"
#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer::abacor2000 {

// The captions of the window's choices, answered by port.Option and port.Choose.
inline constexpr std::string_view kYearsCaption = "Años Disponibles";
inline constexpr std::string_view kIgicCaption = "Igic";
inline constexpr std::string_view kCopyTypesCaption =
    "Traspasar los Valores, Tipos y Descripciones de la Tabla del Iva/Igic";
inline constexpr std::string_view kByTypeCaption =
    "Convertir los datos del Iva/Igic considerando los tipos, no los porcentajes";

struct AbacorRequest {
  std::filesystem::path database;
  std::string year;  // as listed: "2001"
  VatChoices vat;
};

// The whole run from the window's values: the year chosen through port.Choose(kYearsCaption), the
// choices through port.Option. Nothing happens for an empty database path or one holding "*".
RunOutcome RunAbacor2000(StoreContext& ctx, const std::filesystem::path& database);

// Converts the year into a company with the first free code of ctx.data_folder, named by the year
// and the database's file name ("2001 EMPRESA"), and closes with "Conversion terminada". Without
// a year shows "Debe elegir un año de la lista para convertirlo" and converts nothing.
RunOutcome ConvertAbacor2000(StoreContext& ctx, const AbacorRequest& request);

}  // namespace xfer::abacor2000
