/*
 * Copies Abacor entry models into a new Tabulon models subfolder. ConvertEntryModels lists the
 * *.mod files of the Abacor "Modelo" folder and reads the models folder setting, and it stops
 * early when either is empty. Inside the run's guard it creates the target folder and writes each
 * model's bytes unchanged under a unique name taken from its title. A model that cannot be read or
 * written adds a warning and is skipped, and a run that copies nothing closes as empty.
 */
#include "converters/abacor1/entry_models.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "converters/abacor1/abacor1_settings.h"
#include "converters/abacor1/abacor1_text.h"
#include "frame/conversion_run.h"
#include "frame/settings.h"
#include "platform/file_error.h"
#include "platform/paths.h"
#include "platform/source_file.h"
#include "store/company.h"
#include "store/text_encoding.h"

namespace xfer::abacor1 {

namespace {

namespace fs = std::filesystem;

bool IsModel(std::string_view name) { return HasExtension(name, ".mod"); }
bool IsModelFile(std::string_view name) { return HasExtension(name, ".QXm"); }

// The title of a model: its first line, control characters made blanks, cleaned as a file name.
std::string TitleOf(const std::string& text) {
  // The title is the text up to the first CR or LF, or the whole text when there is no line break.
  return Cp1252ToUtf8(CleanFileName(ControlsBlanked(text.substr(0, text.find_first_of("\r\n")))));
}

// A folder "Modelo 1.5" of `models` that holds no model file yet: the first of "Modelo 1.5",
// "Modelo 1.5~1" ... created when missing.
fs::path NewModelFolder(const fs::path& models) {
  fs::path folder = ResolvePath(JoinPath(models, "Modelo 1.5"));
  // The first candidate without a .QXm file is used. When "Modelo 1.5" and "Modelo 1.5~1" both
  // hold models, "Modelo 1.5~2" is taken.
  for (int n = 1; !ListFolder(folder, IsModelFile).empty(); ++n) {
    folder = ResolvePath(JoinPath(models, "Modelo 1.5~" + std::to_string(n)));
  }
  std::error_code error;
  // create_directories reports no error when the folder already exists.
  fs::create_directories(folder, error);
  if (error) throw FileError("No se puede crear", folder, error.value());
  return folder;
}

// A file name as names are compared: without regard to ASCII case.
std::string Folded(std::string name) {
  for (char& c : name) {
    // Only ASCII letters are folded; bytes of accented UTF-8 letters stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw FileError("No se puede escribir", path, errno);
}

}  // namespace

RunOutcome ConvertEntryModels(StoreContext& ctx) {
  ConversionRun run(ctx);
  const std::string program = WinIniValue("Abacor", "DIRECTORY", "C:\\Abacor\\");
  const fs::path source = ResolvePath(JoinPath(program, "Modelo"));
  std::vector<std::string> names = ListFolder(source, IsModel);
  if (names.empty()) {
    ctx.port.Tell("No se han encontrado apuntes modelo...Comprobar Win.ini, [Abacor},Directory: " +
                      source.string(),
                  "", Icon::kCritical);
    return run.CloseEmpty("No se ha convertido ningún apunte modelo");
  }
  const std::string models = ReadSetting("Modelo_Dir", "Modelos");
  if (models.empty()) {
    ctx.port.Tell("No se han encontrado Modelo_Dir...Comprobar Registry", "", Icon::kCritical);
    return run.CloseEmpty("No se ha convertido ningún apunte modelo");
  }
  // Sorting makes the numbering repeatable: the first model in name order keeps the bare title.
  std::sort(names.begin(), names.end());
  std::set<std::string> used;
  std::int64_t copied = 0;
  run.Guarded([&] {
    const fs::path target = NewModelFolder(models);
    for (const std::string& name : names) {
      SourceFile model(JoinPath(source, name));
      if (model.state() != SourceState::kReadable) {
        ctx.report.Warn("No se puede leer " + model.path().string() + ": " + model.reason());
        continue;
      }
      try {
        const std::string bytes = model.ReadAll();
        const std::string title = TitleOf(bytes);
        std::string file = title;
        // Both an empty title and a taken one get numbered: two models titled "Pago" become "Pago"
        // and "Pago~1", and an empty title becomes "~1".
        for (int n = 1; file.empty() || used.contains(Folded(file)); ++n) {
          file = title + "~" + std::to_string(n);
        }
        WriteFile(JoinPath(target, file + ".QXm"), bytes);
        // The name is marked as used only after the write succeeds, so a failed model does not
        // take it.
        used.insert(Folded(file));
        ++copied;
      } catch (const std::system_error& failure) {
        ctx.report.Warn(failure.what());
      }
    }
  });
  if (copied == 0) return run.CloseEmpty("No se ha convertido ningún apunte modelo");
  return run.Close("Conversión de Apuntes Modelo Terminado");
}

}  // namespace xfer::abacor1
