/*
 * Describes the ContaPlus converter window. It has one folder box with a folder browser and a
 * sorted list of companies, allowing several picks, that is filled from that folder. It also has a
 * hidden tick and a run that ends the program once something was converted.
 */
#include "converters/contaplus/contaplus_run.h"
#include "gui/converter_form.h"
#include "gui/converter_forms.h"

namespace xfer::gui {

ConverterForm ContaPlusForm() {
  ConverterForm form;
  form.title = "Conversión ContaPlus";
  form.boxes = {{.key = "folder",
                 .caption = "Directorio ContaPlus",
                 .value = "c:\\contaplus",
                 .browse = Browse{.title = "Directorio ContaPlus", .folder = true}}};
  // Because the list follows "folder", the window refills it from ContaPlusListRows with the box's
  // current text.
  form.list = ChoiceList{.caption = std::string(kCompanyListTitle),
                         .several = true,
                         .sorted = true,
                         .follows = "folder",
                         .fill = [](UserPort& port, const FormValues& values) {
                           return ContaPlusListRows(port, values.Text("folder"));
                         }};
  // Not laid out in the window, so the user cannot change it.
  form.ticks = {{.caption = std::string(kVersion7Caption), .visible = false}};
  form.tabulon_caption = "Directorio Tabulon";
  form.status_captions = {"Empresa:", "Fichero:", "Registros:"};
  form.start_caption = "Comenzar conversión";
  form.trademark = "ContaPlus es marca registrada de Software de España S.A.";
  form.profile = ContaPlusProfile();
  form.run = [](StoreContext& context, const FormValues& values) {
    // After a conversion the program ends; otherwise the window stays open so another folder can
    // be tried.
    return RunContaPlus(context, values.Text("folder")).converted() ? AfterRun::kEndProgram
                                                                    : AfterRun::kStayOpen;
  };
  return form;
}

}  // namespace xfer::gui
