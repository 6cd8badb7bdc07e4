// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListWindow.h"

#include "Accessibility.h"
#include "Look.h"
#include "QtConversions.h"
#include "RowList.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tindra {

namespace {

// The short date with its month in digits, as the date field writes it; made
// once for each locale rather than for every row.
const QString& ShortDateFormat(const QLocale& locale)
{
    static QLocale madeFor(QLocale::C);
    static QString format;
    if (format.isEmpty() || locale != madeFor) {
        format = locale.dateFormat(QLocale::ShortFormat);
        if (format.contains(QStringLiteral("MMM"))) {
            format.replace(QStringLiteral("MMMM"), QStringLiteral("MM"))
                .replace(QStringLiteral("MMM"), QStringLiteral("MM"))
                .replace(QLatin1Char(' '), QLatin1Char('.'));
        }
        madeFor = locale;
    }
    return format;
}

// The list's rows and buttons in the alarm window's colours: light glass blues
// with the dark blue rim, the selection as the sliders draw theirs.
QString StyleSheet()
{
    const auto rgb = [](const QColor& c) { return c.name(QColor::HexRgb); };
    return QStringLiteral(
               "QTableView { background: white; border: 1px solid %1; border-radius: 4px;"
               " alternate-background-color: %2; outline: 0; }"
               // A selected row's text is padded once more by the side padding of
               // the rows (so the chosen row looked indented): its own rule takes
               // that back.
               "QTableView::item { padding: 2px 4px; }"
               "QTableView::item:selected { padding: 2px 0px; color: black;"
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

QString MomentText(TDateTime t)
{
    const QLocale locale;
    return locale.toString(ToQDate(t), ShortDateFormat(locale)) + QLatin1Char(' ') +
           ClockTimeText(t);
}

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

    list_ = new RowList(this);
    list_->setAccessibleName(title);
    columns_ = columns;
    list_->verticalHeader()->hide();
    // Every row as high as one line: nothing is measured row by row.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->setShowGrid(false);
    list_->setWordWrap(false);
    list_->setTabKeyNavigation(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAlternatingRowColors(true);
    QHeaderView* header = list_->horizontalHeader();
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    // Columns fit the rows in view, not every row of the list.
    header->setResizeContentsPrecision(0);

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

void ListWindow::SetModel(QAbstractItemModel* model)
{
    list_->setModel(model);
    if (elided_ >= 0)
        SetElidedColumn(elided_);
}

void ListWindow::AddRow(const QStringList& columns)
{
    if (!rows_) {
        rows_ = new QStandardItemModel(0, static_cast<int>(columns_.size()), this);
        rows_->setHorizontalHeaderLabels(columns_);
        SetModel(rows_);
    }
    QList<QStandardItem*> row;
    for (int c = 0; c < columns.size(); ++c) {
        auto* item = new QStandardItem(columns[c]);
        item->setEditable(false);
        if (c == elided_) {
            item->setToolTip(columns[c]);
            item->setData(columns[c], Qt::AccessibleTextRole);
        }
        row << item;
    }
    rows_->appendRow(row);
}

void ListWindow::FitColumns()
{
    if (!list_->model())
        return;
    for (int c = 0; c + 1 < list_->model()->columnCount(); ++c)
        list_->resizeColumnToContents(c);
}

void ListWindow::SetElidedColumn(int column)
{
    elided_ = column;
    if (!list_->model())
        return;
    // The other columns keep their whole texts; this one takes what is left
    // beside them, and the list cuts its text short where that is not enough.
    QHeaderView* header = list_->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c = 0; c < list_->model()->columnCount(); ++c)
        header->setSectionResizeMode(c, c == column ? QHeaderView::Stretch
                                                    : QHeaderView::ResizeToContents);
}

void ListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    list_->setFocus(Qt::ActiveWindowFocusReason);
    ChooseFirstRow();
}

void ListWindow::ChooseFirstRow()
{
    if (!list_->currentIndex().isValid() && list_->model() && list_->model()->rowCount() > 0)
        list_->setCurrentIndex(list_->model()->index(0, 0));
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
