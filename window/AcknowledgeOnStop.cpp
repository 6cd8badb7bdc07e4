// SPDX-License-Identifier: GPL-3.0-or-later
#include "AcknowledgeOnStop.h"

#include "CalendarSource.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace tindra {

namespace {

// Installed, the helper lies beside the program; in the build tree, beside
// the companion.
QString Helper()
{
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& path : {folder + QStringLiteral("/tindra-caldav"),
                                folder + QStringLiteral("/../tools/tindra-caldav")})
        if (QFileInfo(path).isExecutable())
            return path;
    return {};
}

} // namespace

void AcknowledgeOnStop::Stopped(const Occurrence& rang, AlarmSources& sources)
{
    const auto* calendar = dynamic_cast<const CalendarSource*>(sources.Find(rang.Id.Source));
    if (!calendar || !calendar->Entry().FromServer() || !calendar->Entry().Acknowledge)
        return;
    const auto alarm = CalendarSource::ItemAlarmOf(rang.Id);
    const QString helper = Helper();
    if (!alarm || helper.isEmpty())
        return;
    const CalendarEntry& e = calendar->Entry();
    QStringList args{QStringLiteral("acknowledge"),
                     QStringLiteral("--url"),
                     QString::fromStdString(e.Server),
                     QStringLiteral("--user"),
                     QString::fromStdString(e.User),
                     QStringLiteral("--cache"),
                     QString::fromStdString(e.Path),
                     QStringLiteral("--uid"),
                     QString::fromStdString(alarm->Uid),
                     QStringLiteral("--instance"),
                     QString::fromStdString(alarm->Instance),
                     QStringLiteral("--alarm"),
                     QString::number(alarm->Alarm)};
    if (e.AllowHttp)
        args << QStringLiteral("--allow-http");
    // Its password comes from the keychain. Its answer is not waited for: a
    // stop that does not reach the server leaves the other machines ringing
    // as they would have without it.
    QProcess process;
    process.setProgram(helper);
    process.setArguments(args);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

} // namespace tindra
