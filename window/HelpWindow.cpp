// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include "Accessibility.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tindra {

HelpWindow::HelpWindow(std::function<void(const QUrl&)> openExternal, QWidget* parent)
    // Above other windows as the alarm window is, or the help for it would open
    // behind it.
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), browser_(new QTextBrowser(this)),
      openExternal_(std::move(openExternal))
{
    SetAccessibleWindowRole(this, QAccessible::Window);
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(tr("Tindra Help"));
    browser_->setAccessibleName(windowTitle());
    browser_->setOpenLinks(false);
    // The page's own background is a gradient, which the text browser does not
    // draw: its colours are the page's lightest blue and its text's, whatever the
    // desktop's theme.
    QPalette colours = browser_->palette();
    colours.setColor(QPalette::Base, QColor(0xf0, 0xf5, 0xfb));
    colours.setColor(QPalette::Text, QColor(0x1b, 0x2b, 0x40));
    browser_->setPalette(colours);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    setFocusProxy(browser_);
    resize(640, 560);
}

void HelpWindow::ShowPage(const QString& file, const QString& anchor)
{
    // Shown first: the anchor's place depends on the width the page is laid out in.
    show();
    if (QFileInfo(file).isReadable()) {
        QUrl page = QUrl::fromLocalFile(file);
        page.setFragment(anchor);
        browser_->setSource(page);
        browser_->scrollToAnchor(anchor);
    } else {
        browser_->setPlainText(
            tr("The help page cannot be read. It should be here:\n%1").arg(file));
    }
    raise();
    activateWindow();
    browser_->setFocus(Qt::ActiveWindowFocusReason);
}

void HelpWindow::FollowLink(const QUrl& link)
{
    // Within the page: its own anchors. Anything else is for the browser.
    if (link.isRelative() || link.matches(browser_->source(), QUrl::RemoveFragment)) {
        if (!link.fragment().isEmpty())
            browser_->scrollToAnchor(link.fragment());
        return;
    }
    if (openExternal_)
        openExternal_(link);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tindra
