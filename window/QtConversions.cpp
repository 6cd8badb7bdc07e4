// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtConversions.h"

#include "Requests.h"

#include <QFile>

namespace tindra {

// Converts dates and file names both ways, clock times only to text; ToQDate drops the time of
// day.
QDate ToQDate(TDateTime t)
{
    const DateTimeParts parts = DecodeDateTime(t);
    return QDate(parts.year, parts.month, parts.day);
}

TDateTime FromQDate(const QDate& date)
{
    return EncodeDateTime(date.year(), date.month(), date.day());
}

QString ClockTimeText(TDateTime t)
{
    const DateTimeParts p = DecodeDateTime(t);
    // 19:30 goes in as hour 7 with the afternoon flag, noon as 0 with it, midnight as 0 without.
    return QString::fromStdString(ClockText(p.hour % 12, p.minute, p.second, p.hour >= 12));
}

std::string FilePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString FromFilePath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace tindra
