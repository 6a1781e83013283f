// The windows of the converters, one function per program. Each is defined in
// src/gui/<package>_window.cc and run by src/apps/xferNN.cc (see converter_form.h).
#pragma once

#include "gui/converter_form.h"

namespace xfer::gui {

ConverterForm TinforForm();         // xfer01
ConverterForm BastosForm();         // xfer02
ConverterForm GoldenForm();         // xfer03
ConverterForm ContaPlusForm();      // xfer04
ConverterForm MicrofusionForm();    // xfer05
ConverterForm PrismaForm();         // xfer06
ConverterForm PlaconForm();         // xfer07
ConverterForm CisContForm();        // xfer08
ConverterForm LogicContaForm();     // xfer09
ConverterForm ClaveForm();          // xfer10
ConverterForm LogicWinForm();       // xfer11
ConverterForm CPlusForm();          // xfer12
ConverterForm NcsDirectorForm();    // xfer13
ConverterForm ExtraAccessForm();    // xfer14
ConverterForm PcontaForm();         // xfer15
ConverterForm ExtraDosForm();       // xfer16
ConverterForm DicontaForm();        // xfer17
ConverterForm GoldenWindowsForm();  // xfer18
ConverterForm LogicLabForm();       // xfer19
ConverterForm LogocontaForm();      // xfer20
ConverterForm Abacor1Form();        // xfer21
ConverterForm Abacor2000Form();     // xfer22
ConverterForm CciForm();            // xfer23
ConverterForm CcsForm();            // xfer24

}  // namespace xfer::gui
