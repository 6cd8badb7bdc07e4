// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window's keys as its tooltip, shown only over the window's own
// background. A window's tooltip also shows over every control without one of
// its own, and there the list of keys covered what the user was setting (the
// spinner under its "Hours" heading). Screen readers read the keys as the
// window's description wherever the focus is.

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace tindra {

class KeysToolTip final : public QObject
{
    Q_OBJECT
public:
    // text: the keys, asked for each time the tooltip would show.
    KeysToolTip(QWidget& window, std::function<QString()> text);

    // Whether the tooltip would show at this point of the window.
    bool ShowsAt(const QPoint& at) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<QString()> text_;
};

} // namespace tindra
