// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tray icon as a StatusNotifier panel sees it: an item of our own on the
// session bus, with the tray's menu exported beside it. Qt's own item puts the
// tooltip's whole text into its tooltip's title and leaves the description
// empty, which panels draw as one bold block; ours titles the tooltip with the
// program's name and gives the text as its description, as the panels expect.

#include <QIcon>
#include <QObject>
#include <QString>

class QMenu;

namespace tindra {

class TStatusNotifierItem final : public QObject
{
    Q_OBJECT
public:
    // The menu stays the tray's: each of its items is exported as it is, and
    // a panel's click on one triggers it.
    explicit TStatusNotifierItem(QMenu& menu, QObject* parent = nullptr);

    void SetIcon(const QIcon& icon);
    void SetToolTip(const QString& text);
    // Puts the item on the bus and in the panel; again whenever a panel's
    // watcher appears anew.
    void Start();

    // What the item tells over the bus.
    const QIcon& Icon() const { return icon_; }
    const QString& ToolTip() const { return toolTip_; }
    QMenu& Menu() const { return menu_; }

signals:
    void Activate();
    void SecondaryActivate();
    void IconChanged();
    void ToolTipChanged();

private:
    void Register();

    QMenu& menu_;
    QIcon icon_;
    QString toolTip_;
    QString service_;
    bool started_ = false;
};

} // namespace tindra
