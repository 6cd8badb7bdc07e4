// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Between the engine's dates, times and file names and Qt's: the engine keeps
// dates as days and file names as the bytes the system calls take.

#include "TDateTime.h"

#include <QDate>
#include <QString>
#include <string>

namespace tindra {

QDate ToQDate(TDateTime t);
TDateTime FromQDate(const QDate& date);
// The clock time as the notices write it: "7:30:00 AM".
QString ClockTimeText(TDateTime t);
// In the file system's encoding, as the engine's system calls pass it on.
std::string FilePath(const QString& path);
QString FromFilePath(const std::string& path);

} // namespace tindra
