// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListWindow.h"

#include "Accessibility.h"
#include "Look.h"
#include "QtConversions.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tindra {

QString MomentText(TDateTime t)
{
    // The short date with its month in digits, as the date field writes it.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (format.contains(QStringLiteral("MMM"))) {
        format.replace(QStringLiteral("MMMM"), QStringLiteral("MM"))
            .replace(QStringLiteral("MMM"), QStringLiteral("MM"))
            .replace(QLatin1Char(' '), QLatin1Char('.'));
    }
    return QLocale().toString(ToQDate(t), format) + QLatin1Char(' ') + ClockTimeText(t);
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
               // A selected row's text is padded once more by the side padding of
               // the rows (so the chosen row looked indented): its own rule takes
               // that back.
               "QTreeWidget::item { padding: 2px 4px; }"
               "QTreeWidget::item:selected { padding: 2px 0px; color: black;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }"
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

// A dialog, as tiling window managers float dialogs rather than fill the screen
// with a short list. A tiling Wayland compositor floats only a window with a
// parent or a fixed size; there the width is fixed and the height stays free.
ListWindow::ListWindow(const QString& title, const QStringList& columns, QWidget* parent)
    // Above other windows as the alarm window is, so that it can come in front
    // of that one when used.
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    SetAccessibleWindowRole(this, QAccessible::Window);
    setWindowTitle(title);
    setFont(Look::captionFont(12));
    setStyleSheet(StyleSheet());

    list_ = new QTreeWidget(this);
    list_->setAccessibleName(title);
    list_->setHeaderLabels(columns);
    list_->setRootIsDecorated(false);
    list_->setIndentation(0);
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
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        setFixedWidth(width());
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
    auto* item = new QTreeWidgetItem(list_, columns);
    if (elided_ >= 0 && elided_ < columns.size()) {
        item->setToolTip(elided_, columns[elided_]);
        item->setData(elided_, Qt::AccessibleTextRole, columns[elided_]);
    }
    return item;
}

void ListWindow::FitColumns()
{
    for (int c = 0; c + 1 < list_->columnCount(); ++c)
        list_->resizeColumnToContents(c);
}

void ListWindow::SetElidedColumn(int column)
{
    elided_ = column;
    // The other columns keep their whole texts; this one takes what is left
    // beside them, and the list cuts its text short where that is not enough.
    QHeaderView* header = list_->header();
    header->setStretchLastSection(false);
    for (int c = 0; c < list_->columnCount(); ++c)
        header->setSectionResizeMode(c, c == column ? QHeaderView::Stretch
                                                    : QHeaderView::ResizeToContents);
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
