// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListWindow.h"

#include "Look.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tindra {

QString ClockTimeText(TDateTime t)
{
    const DateTimeParts p = DecodeDateTime(t);
    const QLocale locale = QLocale::system();
    // The long time format for its seconds, without the time zone it may name.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat = timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*"))).trimmed();
    return locale.toString(QTime(p.hour, p.minute, p.second), timeFormat);
}

QString MomentText(TDateTime t)
{
    const DateTimeParts p = DecodeDateTime(t);
    return QLocale::system().toString(QDate(p.year, p.month, p.day), QLocale::ShortFormat) +
           QLatin1Char(' ') + ClockTimeText(t);
}

namespace {

// The list's rows and buttons in the alarm window's colours: light glass blues
// with the dark blue rim, the selection as the sliders draw theirs.
QString StyleSheet()
{
    const auto rgb = [](const QColor& c) { return c.name(QColor::HexRgb); };
    return QStringLiteral(
               "QTreeWidget { background: white; border: 1px solid %1; border-radius: 4px;"
               " alternate-background-color: %2; }"
               "QTreeWidget::item { padding: 2px 4px; }"
               "QTreeWidget::item:selected { color: black; background: qlineargradient("
               "x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }"
               "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 %2, stop:1 %4); border: none; border-right: 1px solid %4;"
               " border-bottom: 1px solid %1; padding: 3px 4px; }"
               "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2,"
               " stop:1 %3); border: 1px solid %1; border-radius: 5px; padding: 4px 12px; }"
               "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 white, stop:1 %4); }"
               "QPushButton:focus { border: 2px solid %1; }"
               "QPushButton:disabled { color: %5; }")
        .arg(rgb(Look::edgeBlue), rgb(Look::paleBlue), rgb(Look::knobBlue), rgb(Look::lightBlue),
             rgb(Look::grayText));
}

} // namespace

ListWindow::ListWindow(const QString& title, const QStringList& columns, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(title);
    setFont(Look::captionFont(12));
    setStyleSheet(StyleSheet());

    list_ = new QTreeWidget(this);
    list_->setAccessibleName(title);
    list_->setHeaderLabels(columns);
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(true);

    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(list_);
    layout->addLayout(buttons_);
    setFocusProxy(list_);
    resize(560, 280);
}

QPushButton* ListWindow::AddButton(const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    buttons_->addWidget(button);
    return button;
}

void ListWindow::AddLeading(QWidget* widget)
{
    buttons_->insertWidget(0, widget);
}

QTreeWidgetItem* ListWindow::AddRow(const QStringList& columns)
{
    return new QTreeWidgetItem(list_, columns);
}

void ListWindow::FitColumns()
{
    for (int c = 0; c + 1 < list_->columnCount(); ++c)
        list_->resizeColumnToContents(c);
}

void ListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    list_->setFocus(Qt::ActiveWindowFocusReason);
    if (!list_->currentItem() && list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
}

void ListWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Look::windowTint(rect(), false));
}

void ListWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tindra
