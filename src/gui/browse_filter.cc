/*
 * Splits a "Text|patterns|…" filter into pairs and rebuilds each pair as a Qt name filter, with
 * its patterns adjusted for Qt matching.
 */
#include "gui/browse_filter.h"

#include <QRegularExpression>

namespace xfer::gui {

namespace {

QString QtPattern(QString pattern) {
  pattern = pattern.trimmed();
  // Qt's "*" also matches names without a dot.
  if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
  if (pattern.endsWith(QLatin1Char('.'))) pattern.chop(1);
  return pattern;
}

}  // namespace

QStringList QtNameFilters(std::string_view filter) {
  const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))
                                .split(QLatin1Char('|'));
  QStringList filters;
  // Takes off a final "(…)" together with the blanks around it.
  static const QRegularExpression kTrailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  // An unpaired last part is dropped. An empty filter splits into one empty part and gives no
  // filters.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i];
    text.remove(kTrailingPatterns);
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      patterns << QtPattern(pattern);
    }
    filters << text.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  return filters;
}

}  // namespace xfer::gui
