// SPDX-License-Identifier: GPL-3.0-or-later
// The AppStream screenshots: the real alarm window, wide, drawn by the program's
// own code in each language it speaks, so that they always show the window the
// build makes. Run at build time on Qt's offscreen platform.
//   tindra-make-screenshots OUTPUT_FOLDER LANGUAGE...

#include "AlarmFile.h"
#include "Clock.h"
#include "DataLayout.h"
#include "ErrorBox.h"
#include "GlassEnvironment.h"
#include "Language.h"
#include "MediaPlayer.h"
#include "SmartMessageBox.h"
#include "TDateTime.h"
#include "TipsDialog.h"
#include "Translations.h"
#include "Unit4.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <cstdio>

using namespace tindra;

namespace {

// A window that sets alarms and never plays one.
class SilentPlayer final : public TMediaPlayer
{
public:
    QString FileName() const override { return name_; }
    void SetFileName(const QString& path) override { name_ = path; }
    void Open() override {}
    void Play() override {}
    void Stop() override {}
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void SetInsistent(bool) override {}
    void SetFallbackSound(const QString&) override {}

private:
    QString name_;
    bool enabled_ = true;
};

class AnsweredTips final : public MessageDialog
{
public:
    int Execute(const QString&) override { return TAdvSmoothMessageDialog::OkResult; }
};

class PrintedErrors final : public ErrorBox
{
public:
    void Show(const QString& message) override
    {
        std::fprintf(stderr, "tindra-make-screenshots: %s\n", qUtf8Printable(message));
        failed = true;
    }
    bool failed = false;
};

// One window, in one language, on a Monday morning.
bool Shoot(const QString& language, const QString& programFolder, const QString& file)
{
    qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    // The date in the language's own format too.
    QLocale::setDefault(
        QLocale(language == QLatin1String("en") ? QStringLiteral("en_US") : language));
    InstallTranslations(*qApp, QLocale(language));
    SetLanguage(language.toStdString());
    QTemporaryDir documents;
    const QString data = documents.path() + QString::fromStdString(DataFolderIn({}));
    // An alarm file of its own: no first-run tips.
    if (!QDir().mkpath(data) ||
        !QFile(data + QLatin1String(AlarmFileName)).open(QIODevice::WriteOnly))
        return false;
    StoppedSystemClock clock(EncodeDateTime(2027, 1, 4, 7, 30));
    SilentPlayer player;
    AnsweredTips tips;
    PrintedErrors errors;
    SteadyClock noticeClock;
    TAlarm alarm(AlarmServices{
        .clock = clock,
        .player = player,
        .tips = tips,
        .errorBox = errors,
        .noticeClock = noticeClock,
        .glass = GlassEnvironment::system(),
        .documentsFolder = [&documents] { return documents.path(); },
        .programFolder = programFolder,
        .sleep = [](int) {},
        .terminate = [] {},
        .openUrl = [](const QUrl&) {},
        .noticeRollMs = 0,
        .trayKind = TrayKind::XEmbed,
        .trayAvailable = {},
        .fileDialog = nullptr,
        .wake = nullptr,
        .notificationBus = QDBusConnection(QString()),
    });
    alarm.FormCreate();
    alarm.SetAnAlarm1Click();
    alarm.ExpandClick();
    QApplication::processEvents();
    const bool saved = alarm.grab().save(file);
    alarm.hide();
    return saved && !errors.failed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tindra-make-screenshots OUTPUT_FOLDER LANGUAGE...\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    for (int i = 2; i < argc; ++i) {
        const QString language = QString::fromLocal8Bit(argv[i]);
        if (!Shoot(language, out.absolutePath() + QLatin1Char('/'),
                   out.filePath(QStringLiteral("screenshots/tindra-%1.png").arg(language))))
            return 1;
    }
    return 0;
}
