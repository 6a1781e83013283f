/*
 * Turns PRISMA day numbers into calendar days and reads the record length stored in a file's
 * header. PrismaPass uses that length to set up its FilePass: reading starts after the header
 * record, which has the same length as the others. When the length is missing or unusable, the
 * layout is empty and no records are read.
 */
#include "converters/prisma/prisma_files.h"

#include "frame/journal_pass.h"
#include "platform/source_file.h"

namespace xfer::prisma {

namespace {

// Days from 1 January 1970 to `year`-`month`-`day` (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February count as the months 11 and 12 of the previous year, so the leap day falls
  // at the end of the counted year.
  year -= month <= 2 ? 1 : 0;
  // Gives eras of 400 years; subtracting 399 makes negative years round toward minus infinity.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  // Counts days from 1 March. The month index runs from 0 for March to 11 for February, and
  // (153*m+2)/5 gives the days before that month: m=1 (April) gives 31.
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // Moves the origin from 1 March of year 0 to 1 January 1970, as the function's contract
  // requires.
  return era * 146097 + day_of_era - 719468;
}

CalendarDay CivilFromDays(std::int64_t days) {
  days += 719468;
  // The inverse of DaysFromCivil: the same March-based eras, worked backward from a day count.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  // Gives the year within the era (0 to 399), with the leap days taken out before dividing by 365.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  // A shifted month of 0 is March; 10 and 11 are January and February.
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  // January and February belong to the civil year after the March-based one.
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

}  // namespace

// kDayZero is 28 February 1700, so number 1 gives 1 March 1700. ValidDay then keeps only the years
// the header allows, so that day comes back with year 0.
CalendarDay DayOfNumber(std::int32_t number) {
  if (number <= 0) return {};
  static const std::int64_t kDayZero = DaysFromCivil(1700, 2, 28);
  const CalendarDay day = CivilFromDays(kDayZero + number);
  return ValidDay(day.year, day.month, day.day);
}

// Reads bytes 4 and 5 only; a file shorter than 6 bytes has no stated length.
std::optional<int> StatedRecordLength(const std::filesystem::path& path) {
  SourceFile file(path);
  const std::string bytes = file.Read(4, 2);
  if (bytes.size() < 2) return std::nullopt;
  return UnpackInteger(bytes);
}

PrismaPass::PrismaPass(UserPort& port, RunReport& report, const std::filesystem::path& path,
                       std::size_t minimum)
    : FilePass(port, path, Layout(report, path, minimum)) {}

// A missing length gives an empty layout without a warning. Lengths of 0 or less, or shorter than
// the last field read, are warned about and also give an empty layout.
SourceLayout PrismaPass::Layout(RunReport& report, const std::filesystem::path& path,
                                std::size_t minimum) {
  const std::optional<int> length = StatedRecordLength(path);
  if (!length) return {};
  const std::string name = path.filename().string();
  if (*length <= 0) {
    report.Warn(name + ": longitud de registro no válida (" + std::to_string(*length) +
                "): no se lee el fichero");
    return {};
  }
  if (static_cast<std::size_t>(*length) < minimum) {
    report.Warn(name + ": registros de " + std::to_string(*length) + " bytes, menos de los " +
                std::to_string(minimum) + " que ocupan sus campos: no se lee el fichero");
    return {};
  }
  const auto record_length = static_cast<std::size_t>(*length);
  // Setting start_offset to one record length skips the header record. For example, a length of
  // 128 starts the data at byte 128.
  return {.start_offset = record_length, .record_length = record_length};
}

}  // namespace xfer::prisma
