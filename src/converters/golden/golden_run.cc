/*
 * Checks a Golden++ request and runs it. The year and code are checked first, then the headers of
 * all four source files. Only when every header can be used is the code confirmed, the paths saved
 * and the company built. The four steps add up the records they write, so a run that writes
 * nothing closes as an empty company.
 */
#include "converters/golden/golden_run.h"

#include "converters/golden/golden_block_file.h"
#include "converters/golden/golden_steps.h"
#include "frame/conversion_run.h"
#include "frame/settings.h"
#include "frame/source_check.h"
#include "platform/paths.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/stop_program.h"

namespace xfer::golden {

namespace {

bool TwoDigits(std::string_view text) {
  return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

struct GoldenSource {
  const std::filesystem::path& path;
  GoldenRecordLayout layout;
  const char* setting;  // the value name keeping its path
  bool expected;        // the run needs it: its absence is a warning
};

// What is wrong with the four files before anything is written: a header that cannot be used
// (answered, the run does nothing), a missing file or a last block cut short (in the report).
std::string CheckSources(StoreContext& context, const std::vector<GoldenSource>& sources) {
  // Faults are collected over all four files, so one message names every unusable header.
  std::string faults;
  for (const GoldenSource& source : sources) {
    // Each file is opened here only to read its header, and its object ends with the iteration.
    const GoldenBlockFile file(context.port, source.path, source.layout);
    CheckSource(context.report, file.file(), source.expected);
    // A file with a header fault gets no trailing-block warning.
    if (!file.fault().empty()) {
      faults += "\n" + source.path.string() + ": " + file.fault();
    } else if (file.trailing_bytes() > 0) {
      context.report.Warn(source.path.filename().string() + ": bloque incompleto al final (" +
                          std::to_string(file.trailing_bytes()) + " bytes sin leer)");
    }
  }
  return faults;
}

}  // namespace

RunOutcome ConvertGolden(StoreContext& context, const GoldenRequest& request) {
  ConversionRun run(context);
  // The year is checked before any code is taken or any file is read.
  if (!TwoDigits(request.year)) {
    context.port.Tell("El año debe tener dos cifras: \"" + request.year + "\"", "", Icon::kWarning);
    return run.outcome();
  }
  const std::string code = request.code.empty() ? FreeCompanyCode(context) : request.code;
  if (code.empty()) return run.outcome();  // FreeCompanyCode has said that none is left
  // A typed code is not padded: "1" fails, "01" passes, and "00" is refused.
  if (!TwoDigits(code) || code == "00") {
    context.port.Tell("Código de empresa no válido: \"" + code + "\" (dos cifras de 01 a 99)", "",
                      Icon::kWarning);
    return run.outcome();
  }
  // The run stops only when both the master and the movements are missing. A single missing file
  // goes through CheckSource as an expected file.
  if (!FileExists(request.master) && !FileExists(request.movements)) {
    throw StopProgram("No existen los archivos Golden: " + request.master.string() + ", " +
                      request.movements.string());
  }
  const std::vector<GoldenSource> sources = {
      {request.master, kCuen, "Golden0", true},
      {request.movements, kMovi, "Golden1", true},
      {request.vat, IvasLayout(request.layout), "Golden2", false},
      {request.extra_data, kAuxi, "Golden6", false}};
  const std::string faults = CheckSources(context, sources);
  if (!faults.empty()) {
    context.port.Tell("Ficheros Golden no válidos (cabecera de bloques):" + faults, "",
                      Icon::kCritical);
    return run.outcome();
  }
  if (!run.ConfirmCodes({code})) return run.outcome();
  // Paths are saved only after the codes are confirmed, so a cancelled run leaves the kept paths
  // unchanged.
  for (const GoldenSource& source : sources) {
    WriteSetting(source.setting, source.path.string(), kPathSection);
  }

  CompanyBuild company(context, code, HeaderBase(context, request.name));
  run.Started({request.year, code, company.header_file()});
  std::int64_t written = 0;
  run.Guarded([&] {
    // The same AccountNames goes to the plan step and later to DoDatos, so the plan must stay
    // first.
    AccountNames names;
    written += ConvertGoldenPlan(company, request.master, request.year, names);
    written += ConvertGoldenDiario(company, request.movements, request.year);
    written += ConvertGoldenIva(company, request.vat, request.layout);
    written += DoDatos(company, request.extra_data, names);
    company.Finish("Recalculo apuntes");
  });
  run.Finished(company);
  // The count covers only what the four steps return. With no records in any file, the company is
  // still built but the run closes as empty.
  if (written == 0) {
    return run.CloseEmpty("No se ha convertido ningún dato: los ficheros Golden no tienen "
                          "registros.\nEmpresa vacía: " + code);
  }
  return run.Close("Conversión terminada");
}

}  // namespace xfer::golden
