// Two window descriptions shaped like the converters': one with file browsing and a short box,
// one with a folder chooser, a list, a hidden tick box and captioned status rows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gui/converter_form.h"

namespace xfer::gui::testing {

inline ConverterForm FileBrowsingForm(RunFunction run = {}) {
  ConverterForm form;
  form.title = "Conversión TINFOR C91";
  form.boxes = {
      {.key = "folder",
       .caption = "Directorio Datos Tinfor C91",
       .value = "C:\\TINFORC\\DATOS\\",
       .browse = Browse{.title = "Buscar Directorio Datos Tinfor C91",
                        .filter = "Fichas de datos de TINFOR (???ASIE.)|???ASIE.",
                        .file_name = "???ASIE",
                        .start_folder = "C:\\tinforc\\datos",
                        .chosen =
                            [](const std::string& file, FormValues& values) {
                              values.Set("company", file.substr(file.size() - 7, 3));
                              values.Set("folder", FolderOf(file));
                            }}},
      {.key = "company", .caption = "Nº Empresa Tinfor", .value = "010", .max_length = 3}};
  form.tabulon_caption = "Destino Tabulon";
  form.start_caption = "Comenzar Conversión";
  form.trademark = "TINFOR C91 es marca registrada de Tacoronte Informatica, S.A.";
  form.run = std::move(run);
  return form;
}

// The list shows the names of the entries of the chosen folder, "NO HAY EMPRESAS" when none.
inline ConverterForm ListForm(RunFunction run = {}) {
  ConverterForm form;
  form.title = "Conversión ContaPlus";
  form.boxes = {{.key = "folder",
                 .caption = "Directorio ContaPlus",
                 .value = "c:\\contaplus",
                 .browse = Browse{.title = "Directorio ContaPlus", .folder = true}}};
  form.list = ChoiceList{
      .caption = "Empresas  disponibles",
      .several = true,
      .sorted = true,
      .follows = "folder",
      .fill = [](UserPort&, const FormValues& values) {
        std::vector<std::string> rows;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(values.Text("folder"), ec)) {
          rows.push_back(entry.path().filename().string());
        }
        if (rows.empty()) rows.push_back("NO HAY EMPRESAS");
        return rows;
      }};
  form.ticks = {{.caption = "Version 7 y posterior", .visible = false}};
  form.tabulon_caption = "Directorio Tabulon";
  form.status_captions = {"Empresa:", "Fichero:", "Registros:"};
  form.start_caption = "Comenzar conversión";
  form.trademark = "ContaPlus es marca registrada de Software de España S.A.";
  form.run = std::move(run);
  return form;
}

}  // namespace xfer::gui::testing
