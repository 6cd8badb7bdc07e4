// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help page in a window of the program's own: F1 must show something on a
// machine without a browser, and a browser started through xdg-open reports
// success before it has shown anything, so no fallback could follow a failure.
// Qt's text browser renders the page, which is written for it (no scripts).

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace tindra {

class HelpWindow final : public QWidget
{
    Q_OBJECT
public:
    // openExternal: where a link that leaves the page goes (the desktop's browser).
    explicit HelpWindow(std::function<void(const QUrl&)> openExternal, QWidget* parent = nullptr);

    // Shows the page of this file at an anchor, raised and with the focus. A
    // file that cannot be read is named in the window instead.
    void ShowPage(const QString& file, const QString& anchor);

    QTextBrowser* Browser() const { return browser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowLink(const QUrl& link);

    QTextBrowser* browser_;
    std::function<void(const QUrl&)> openExternal_;
};

} // namespace tindra
