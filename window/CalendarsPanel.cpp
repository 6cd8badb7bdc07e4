// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarsPanel.h"

#include "AlarmFileSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tindra {

CalendarsPanel::CalendarsPanel(std::string alarmFile, const Clock& clock, ErrorBox& errors,
                               QWidget* parent)
    : QDialog(parent), alarmFile_(std::move(alarmFile)), listPath_(CalendarListBeside(alarmFile_)),
      clock_(clock), errors_(errors)
{
    setObjectName(QStringLiteral("TindraCalendars"));
    setWindowTitle(tr("Calendars"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("The alarms of these calendars ring as Tindra's own. AUDIO alarms always ring; "
           "EMAIL and PROCEDURE alarms are never sent or run."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    list_ = new QTreeWidget(this);
    list_->setHeaderLabels({tr("Calendar"), tr("DISPLAY Alarms"), tr("File or Folder")});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(true);
    layout->addWidget(list_);

    auto* buttons = new QHBoxLayout;
    addFile_ = new QPushButton(tr("Add &File..."), this);
    addFolder_ = new QPushButton(tr("Add F&older..."), this);
    remove_ = new QPushButton(tr("&Remove"), this);
    addFile_->setToolTip(tr("Ring the alarms of an .ics file"));
    addFolder_->setToolTip(
        tr("Ring the alarms of a folder of .ics files, as vdirsyncer and khal keep them"));
    remove_->setToolTip(tr("Stop ringing the chosen calendar; its files stay as they are"));
    export_ = new QPushButton(tr("&Export..."), this);
    import_ = new QPushButton(tr("&Import..."), this);
    export_->setToolTip(tr("Write every alarm as an iCalendar file"));
    import_->setToolTip(tr("Set the events of an iCalendar file as alarms"));
    for (QPushButton* b : {addFile_, addFolder_, remove_, export_, import_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addWidget(close);
    // Floating times by default, as the alarms' own are; some calendars want a zone.
    const QString zone = QString::fromStdString(SystemZoneName());
    zone_ = new QCheckBox(tr("Export in this computer's time &zone"), this);
    zone_->setEnabled(!zone.isEmpty());
    zone_->setToolTip(zone.isEmpty()
                          ? tr("The system names no time zone that iCalendar files know")
                          : tr("Write the times in %1, with its definition, rather than as local "
                               "times wherever the file is read")
                                .arg(zone));
    layout->addWidget(zone_);
    layout->addLayout(buttons);
    resize(560, 300);

    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(addFile_, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Add a Calendar File"), {},
                                                          tr("iCalendar files (*.ics)"));
        if (!file.isEmpty())
            AddCalendar(file);
    });
    connect(addFolder_, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Add a Calendar Folder"));
        if (!folder.isEmpty())
            AddCalendar(folder);
    });
    connect(remove_, &QPushButton::clicked, this, &CalendarsPanel::RemoveSelected);
    connect(export_, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, tr("Export the Alarms"),
                                                          QStringLiteral("Tindra.ics"),
                                                          tr("iCalendar files (*.ics)"));
        if (!file.isEmpty())
            ExportTo(file);
    });
    connect(import_, &QPushButton::clicked, this, &CalendarsPanel::ImportChosenFile);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CalendarsPanel::UpdateButtons);
    Refresh();
}

void CalendarsPanel::Refresh()
{
    try {
        entries_ = ReadCalendarList(listPath_);
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        entries_.clear();
    }
    list_->clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const CalendarEntry& e = entries_[i];
        auto* item = new QTreeWidgetItem(
            list_, {QString::fromStdString(e.Name), QString(), QString::fromStdString(e.Path)});
        auto* choice = new QComboBox(list_);
        // In the order of DisplayAlarms.
        choice->addItems({tr("Ring"), tr("Ignore"), tr("Only Notify")});
        choice->setCurrentIndex(static_cast<int>(e.Display));
        choice->setAccessibleName(tr("DISPLAY alarms of %1").arg(QString::fromStdString(e.Name)));
        list_->setItemWidget(item, 1, choice);
        connect(choice, &QComboBox::activated, this, [this, i](int index) {
            SetDisplay(static_cast<int>(i), static_cast<DisplayAlarms>(index));
        });
    }
    list_->resizeColumnToContents(0);
    UpdateButtons();
}

bool CalendarsPanel::Write(const std::vector<CalendarEntry>& entries)
{
    try {
        WriteCalendarList(listPath_, entries);
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        Refresh();
        return false;
    }
    Refresh();
    return true;
}

bool CalendarsPanel::AddCalendar(const QString& path)
{
    std::vector<CalendarEntry> entries = entries_;
    const std::string absolute = QFileInfo(path).absoluteFilePath().toStdString();
    entries.push_back({NewCalendarName(absolute, entries), absolute, DisplayAlarms::Ring});
    return Write(entries);
}

void CalendarsPanel::RemoveSelected()
{
    std::vector<CalendarEntry> kept;
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (!list_->topLevelItem(row)->isSelected())
            kept.push_back(entries_[static_cast<std::size_t>(row)]);
    if (kept.size() != entries_.size())
        Write(kept);
}

void CalendarsPanel::SetDisplay(int row, DisplayAlarms display)
{
    if (row < 0 || static_cast<std::size_t>(row) >= entries_.size())
        return;
    std::vector<CalendarEntry> entries = entries_;
    entries[static_cast<std::size_t>(row)].Display = display;
    Write(entries);
}

bool CalendarsPanel::ExportTo(const QString& path)
{
    std::vector<std::pair<std::size_t, TAlarms>> records;
    try {
        AlarmFileSource(alarmFile_, ScanOpen::ReadOnly)
            .ForEachRecord([&](const TAlarms& r, std::size_t i) { records.emplace_back(i, r); });
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        return false;
    }
    ExportedCalendar exported;
    try {
        exported =
            ExportRecords(records, clock_, zone_->isChecked() ? SystemZoneName() : std::string());
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(exported.Text.data(), static_cast<qint64>(exported.Text.size())) !=
            static_cast<qint64>(exported.Text.size())) {
        errors_.Show(tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (!exported.Refused.empty()) {
        QStringList lines;
        for (const auto& [index, reason] : exported.Refused)
            lines << tr("Alarm %1 was not exported: %2")
                         .arg(index)
                         .arg(QString::fromStdString(reason));
        errors_.Show(lines.join(QLatin1Char('\n')));
    }
    return true;
}

std::vector<ImportedItem> CalendarsPanel::ImportFrom(const QString& path, std::size_t asOneTime)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors_.Show(tr("Cannot read %1: %2").arg(path, file.errorString()));
        return {};
    }
    const QByteArray bytes = file.readAll();
    ImportPlan plan;
    try {
        plan =
            PlanImport(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       clock_, asOneTime);
        if (!plan.Refused.empty())
            return plan.Refused;
        AlarmFileSource alarms(alarmFile_, ScanOpen::ReadOnly);
        for (const TAlarms& r : plan.Records)
            alarms.Append(r);
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        return {};
    }
    if (!plan.Records.empty())
        emit Imported();
    return {};
}

void CalendarsPanel::ImportChosenFile()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import Alarms"), {}, tr("iCalendar files (*.ics)"));
    if (path.isEmpty())
        return;
    const std::vector<ImportedItem> refused = ImportFrom(path);
    if (refused.empty())
        return;
    QStringList lines;
    for (const ImportedItem& item : refused)
        lines << tr("%1: %2").arg(QString::fromStdString(item.Item),
                                  QString::fromStdString(item.Reason));
    QMessageBox box(QMessageBox::Warning, tr("Import Alarms"),
                    tr("Nothing was imported: the alarm window cannot set these.\n\n%1")
                        .arg(lines.join(QLatin1Char('\n'))),
                    QMessageBox::Cancel, this);
    QPushButton* subscribe = box.addButton(tr("Add as a &Calendar"), QMessageBox::AcceptRole);
    QPushButton* oneTime = box.addButton(tr("Import the Next &10 Times"), QMessageBox::ActionRole);
    box.exec();
    if (box.clickedButton() == subscribe)
        AddCalendar(path);
    else if (box.clickedButton() == oneTime)
        ImportFrom(path, 10);
}

void CalendarsPanel::UpdateButtons()
{
    remove_->setEnabled(!list_->selectedItems().isEmpty());
}

void ShowCalendarsPanel(const AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                        QWidget* parent)
{
    for (const auto& s : sources.All())
        if (const auto* file = dynamic_cast<const AlarmFileSource*>(s.get())) {
            auto* panel = new CalendarsPanel(file->Path(), clock, errors, parent);
            panel->setAttribute(Qt::WA_DeleteOnClose);
            panel->show();
            return;
        }
}

} // namespace tindra
