// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keychain.h"

#include "Language.h"
#include "SyncState.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace tindra::caldav {

namespace {

// Runs a job to its end, or until the bound: a keychain that never answers
// (a bus without one, a prompt no one sees) costs the bound, not the run.
KeychainAnswer Run(QKeychain::Job& job, std::chrono::milliseconds bound)
{
    // Never QtKeychain's fallback into a plain settings file.
    job.setInsecureFallback(false);
    job.setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    KeychainAnswer a;
    if (!finished) {
        a.Error = QString::fromStdString(
            TINDRA_TRANSLATE("tindra-caldav", "the desktop's keychain did not answer"));
        return a;
    }
    a.NotFound = job.error() == QKeychain::EntryNotFound;
    a.Ok = job.error() == QKeychain::NoError;
    if (!a.Ok && !a.NotFound)
        a.Error = job.errorString();
    return a;
}

} // namespace

KeychainAnswer ReadPassword(const QString& key, std::chrono::milliseconds bound)
{
    QKeychain::ReadPasswordJob job(QString::fromLatin1(KeychainServiceName));
    job.setKey(key);
    KeychainAnswer a = Run(job, bound);
    if (a.Ok)
        a.Password = job.textData();
    return a;
}

KeychainAnswer WritePassword(const QString& key, const QString& password,
                             std::chrono::milliseconds bound)
{
    QKeychain::WritePasswordJob job(QString::fromLatin1(KeychainServiceName));
    job.setKey(key);
    job.setTextData(password);
    return Run(job, bound);
}

KeychainAnswer DeletePassword(const QString& key, std::chrono::milliseconds bound)
{
    QKeychain::DeletePasswordJob job(QString::fromLatin1(KeychainServiceName));
    job.setKey(key);
    return Run(job, bound);
}

} // namespace tindra::caldav
