/*
 * Checks the field-number constants of target_fields against the bundled Tabulon definitions, so a
 * wrong constant fails here instead of sending a value into a neighbouring field.
 * BundledDefinition reads a table's .QXa file from the source tree and runs LoadFieldDefinitions
 * on it. The resulting TableSlot's Logical lookup gives each field's name. The first test compares
 * every listed constant with its expected name. The second checks that PLANC's fields filled by
 * position have logical numbers equal to their positions.
 */
#include "store/target_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "store/table_definition.h"

namespace xfer {
namespace {

// The fields of the bundled definition of `table`.
TableSlot BundledDefinition(std::string_view table) {
  // The file is opened in binary so the 33-byte rows arrive unchanged. The path is fixed at build
  // time through XFER_SOURCE_DIR, so the test does not depend on the working directory.
  std::ifstream file(
      std::filesystem::path(XFER_SOURCE_DIR) / "tabulon" / (std::string(table) + ".QXa"),
      std::ios::binary);
  // Reads the whole file. A missing file yields empty bytes, which LoadFieldDefinitions rejects
  // with a StopProgram carrying "no definition".
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  TableSlot slot;
  // Keys are not loaded, because checking names needs only the field rows.
  LoadFieldDefinitions(bytes, table, "no definition", slot);
  return slot;
}

// Every named field number leads, in the bundled definitions, to the field of that name: a number
// typed wrong puts a value into a neighbour field.
TEST(TargetFields, NumbersMatchTheFieldNamesOfTheDefinitions) {
  const struct {
    std::string_view table;
    int number;
    const char* name;
  } cases[] = {
      {kPlanc, planc::kCuenta, "Cuenta"},
      {kPlanc, planc::kTitulo, "Titulo"},
      {kPlanc, planc::kNivel, "Nivel"},
      {kPlanc, planc::kDebe00, "Debe00"},
      {kPlanc, planc::kHaber00, "Haber00"},
      {kExtra, extra::kFecha, "Fecha"},
      {kExtra, extra::kCuenta, "Cuenta"},
      {kExtra, extra::kAsiento, "Asiento"},
      {kExtra, extra::kConcepto, "Concepto"},
      {kExtra, extra::kDebeHaber, "DebeHaber"},
      {kExtra, extra::kImporte, "Importe"},
      {kExtra, extra::kMarca, "Marca"},
      {kExtra, extra::kTipoApunte, "TipoApunte"},
      {kExtra, extra::kDepartamento, "Departamento"},
      {kDatos, datos::kCuenta, "Cuenta"},
      {kDatos, datos::kNombre, "Nombre"},
      {kDatos, datos::kCif, "Cif"},
      {kDatos, datos::kDomicilio, "Domicilio"},
      {kDatos, datos::kCodPostal, "CodPostal"},
      {kDatos, datos::kPoblacion, "Poblacion"},
      {kDatos, datos::kProvincia, "Provincia"},
      {kDatos, datos::kTexto1, "Texto1"},
      {kDatos, datos::kTexto2, "Texto2"},
      {kDatos, datos::kTexto3, "Texto3"},
      {kIva01, iva01::kCuenta, "Cuenta"},
      {kIva01, iva01::kNombre, "Nombre"},
      {kIva01, iva01::kCif, "Cif"},
      {kIva01, iva01::kReservado, "Reservado"},
      {kIva01, iva01::kFactura, "Factura"},
      {kIva01, iva01::kBase, "Base"},
      {kIva01, iva01::kTipoIva, "TipoIva"},
      {kIva01, iva01::kAsiento, "Asiento"},
      {kIva01, iva01::kCuentaIva, "CuentaIva"},
      {kIva01, iva01::kLibro, "Libro"},
      {kIva01, iva01::kFecha, "Fecha"},
      {kIva01, iva01::kRegistro, "Registro"},
      {kIva01, iva01::kPorcIva, "PorcIva"},
      {kIva01, iva01::kPorcRe, "PorcRe"},
      {kIva01, iva01::kTotal, "Total"},
      {kIva01, iva01::kCodigo, "Codigo"},
      {kIva01, iva01::kCuotaIva, "CuotaIva"},
      {kIva01, iva01::kCuotaRe, "CuotaRe"},
      {kIva01, iva01::kMarca, "Marca"},
      {kIva01, iva01::kReservado2, "Reservado2"},
      {kIva01, iva01::kFecha2, "Fecha2"},
      {kEfect, efect::kVencimiento, "Vencimiento"},
      {kEfect, efect::kCuenta, "Cuenta"},
      {kEfect, efect::kTitulo, "Titulo"},
      {kEfect, efect::kConcepto, "Concepto"},
      {kEfect, efect::kCartera, "Cartera"},
      {kEfect, efect::kImporte, "Importe"},
      {kInmov, inmov::kCodigo, "Codigo"},
      {kInmov, inmov::kDescripcion, "Descripcion"},
      {kInmov, inmov::kReferencia, "Referencia"},
      {kInmov, inmov::kProveedor, "Proveedor"},
      {kInmov, inmov::kCuentaInmov, "CuentaInmov"},
      {kInmov, inmov::kCuentaAmort, "CuentaAmort"},
      {kInmov, inmov::kCuentaGasto, "CuentaGasto"},
      {kInmov, inmov::kPeriodos, "Periodos"},
      {kInmov, inmov::kUbicacion, "Ubicacion"},
      {kInmov, inmov::kTipo, "Tipo"},
      {kInmov, inmov::kClase, "Clase"},
      {kInmov, inmov::kSubcuenta, "Subcuenta"},
      {kInmov, inmov::kFactura, "Factura"},
      {kInmov, inmov::kAnos, "Anos"},
      {kInmov, inmov::kMeses, "Meses"},
      {kInmov, inmov::kCoeficiente, "Coeficiente"},
      {kInmov, inmov::kMetodo, "Metodo"},
      {kInmov, inmov::kValor, "Valor"},
      {kInmov, inmov::kResidual, "Residual"},
      {kInmov, inmov::kAmortizado, "Amortizado"},
      {kInmov, inmov::kAmortEjercicio, "AmortEjercicio"},
      {kInmov, inmov::kFecha1, "Fecha1"},
      {kInmov, inmov::kFecha2, "Fecha2"},
      {kInmov, inmov::kSerie, "Serie"},
      {kInmov, inmov::kSituacion, "Situacion"},
      {kInmov, inmov::kFecha3, "Fecha3"},
      {kInmov, inmov::kNotas, "Notas"},
      {kInmov, inmov::kBaja, "Baja"},
      {kInmov, inmov::kCentro, "Centro"},
      {kInmov, inmov::kProyecto, "Proyecto"},
      {kInmov, inmov::kPorcAmort2, "PorcAmort2"},
      {kInmov, inmov::kPorcAmort3, "PorcAmort3"},
  };
  for (const auto& c : cases) {
    // Each field is looked up by its logical number, and a mismatch reports the table and number.
    EXPECT_EQ(BundledDefinition(c.table).Logical(c.number).name, c.name)
        << c.table << " " << c.number;
  }
}

// PLANC is filled by field position: its named leading fields are also its leading positions.
TEST(TargetFields, ChartFieldsAreAlsoTheirPositions) {
  const TableSlot chart = BundledDefinition(kPlanc);
  for (const int field : {planc::kCuenta, planc::kTitulo, planc::kNivel}) {
    // PositionOf maps a logical number to its position in the definition. Equality means filling
    // by position and filling by logical number reach the same field.
    EXPECT_EQ(chart.PositionOf(field), field);
  }
}

}  // namespace
}  // namespace xfer
