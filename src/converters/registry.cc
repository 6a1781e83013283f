/*
 * Expands XFER_CONVERTERS twice. The first expansion declares each package's Describe. The second
 * builds, on first use, one static vector of the descriptions in list order, each stamped with its
 * program name. FindConverter searches that vector.
 */
#include "converters/registry.h"

namespace xfer {

#define XFER_DECLARE_CONVERTER(number, package) \
  namespace package {                           \
  Converter Describe();                         \
  }
XFER_CONVERTERS(XFER_DECLARE_CONVERTER)
#undef XFER_DECLARE_CONVERTER

namespace {

Converter Registered(Converter converter, std::string_view number) {
  // #number stringizes the token as written, so X(06, prisma) gives "xfer06".
  converter.program = "xfer" + std::string(number);
  return converter;
}

}  // namespace

const std::vector<Converter>& AllConverters() {
#define XFER_DESCRIBE_CONVERTER(number, package) Registered(package::Describe(), #number),
  // A function-local static, built once on the first call; the pointers FindConverter returns stay
  // valid.
  static const std::vector<Converter> converters{XFER_CONVERTERS(XFER_DESCRIBE_CONVERTER)};
#undef XFER_DESCRIBE_CONVERTER
  return converters;
}

const Converter* FindConverter(std::string_view id) {
  for (const Converter& converter : AllConverters()) {
    // Matches either the program name or the converter name; the first match in list order wins.
    if (converter.program == id || converter.name == id) return &converter;
  }
  return nullptr;
}

}  // namespace xfer
