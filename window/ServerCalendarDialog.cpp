// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerCalendarDialog.h"

#include "CalendarSync.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tindra {

// Collects a server address, a user name and a password, hands them to CalendarSync, and lists
// what comes back as ticked rows for the caller to pick from. Find starts a search and Show takes
// its answer, with finding_ linking the two: set, it keeps both buttons off and lets one answer
// in. ChosenUrls and ChosenNames read the ticks straight from the list, so no second record of the
// choice can drift from it.
ServerCalendarDialog::ServerCalendarDialog(CalendarSync& sync, QWidget* parent)
    : QDialog(parent), sync_(sync), address_(new QLineEdit(this)), user_(new QLineEdit(this)),
      password_(new QLineEdit(this)), allowHttp_(new QCheckBox(this)),
      find_(new QPushButton(tr("&Find Calendars"), this)), add_(nullptr),
      found_(new QListWidget(this)), status_(new QLabel(this))
{
    setWindowTitle(tr("Add a Server's Calendars"));
    password_->setEchoMode(QLineEdit::Password);
    address_->setPlaceholderText(QStringLiteral("https://"));
    allowHttp_->setText(tr("Allow plain &HTTP to this server (its password is then readable "
                           "on the network)"));
    status_->setWordWrap(true);
    // The status repeats the typed address and error text, so characters such as < must show as
    // typed rather than act as markup.
    status_->setTextFormat(Qt::PlainText);
    auto* form = new QFormLayout;
    form->addRow(tr("&Address:"), address_);
    form->addRow(tr("&User name:"), user_);
    form->addRow(tr("&Password:"), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    add_ = buttons->addButton(tr("&Add"), QDialogButtonBox::AcceptRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(allowHttp_);
    layout->addWidget(find_);
    layout->addWidget(new QLabel(tr("Calendars that ring:"), this));
    layout->addWidget(found_);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    connect(find_, &QPushButton::clicked, this, &ServerCalendarDialog::Find);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(found_, &QListWidget::itemChanged, this, &ServerCalendarDialog::UpdateButtons);
    for (QLineEdit* e : {address_, user_, password_})
        connect(e, &QLineEdit::textChanged, this, &ServerCalendarDialog::UpdateButtons);
    connect(&sync_, &CalendarSync::Discovered, this, &ServerCalendarDialog::Show);
    // Must come after addButton, since add_ is null until then and UpdateButtons uses it
    // unchecked.
    UpdateButtons();
}

void ServerCalendarDialog::Find()
{
    // Set before Discover, so that an answer arriving within that call is not dropped by Show.
    finding_ = true;
    found_->clear();
    status_->setText(tr("Asking %1...").arg(address_->text().trimmed()));
    sync_.Discover(address_->text().trimmed(), user_->text(), password_->text(),
                   allowHttp_->isChecked());
    UpdateButtons();
}

void ServerCalendarDialog::Show(const QStringList& urls, const QStringList& names,
                                const QString& error)
{
    // Discovered reaches this dialog even when it has no search open; such an answer must not
    // replace the list.
    if (!finding_)
        return;
    finding_ = false;
    found_->clear();
    // names is indexed alongside urls and must be at least as long.
    for (qsizetype i = 0; i < urls.size(); ++i) {
        // Given its list here, the item is already in it, so the setters below can fire
        // itemChanged and run UpdateButtons midway.
        auto* item = new QListWidgetItem(names[i].isEmpty() ? urls[i] : names[i], found_);
        item->setData(Qt::UserRole, urls[i]);
        item->setToolTip(urls[i]);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    status_->setText(error.isEmpty() ? tr("Tick the calendars whose alarms ring.") : error);
    UpdateButtons();
}

QStringList ServerCalendarDialog::ChosenUrls() const
{
    QStringList urls;
    for (int i = 0; i < found_->count(); ++i)
        if (found_->item(i)->checkState() == Qt::Checked)
            urls << found_->item(i)->data(Qt::UserRole).toString();
    return urls;
}

// Walks the rows in the same order as ChosenUrls, so equal positions match: with the second of
// three unticked, both return the first and third. A nameless calendar gives its address.
QStringList ServerCalendarDialog::ChosenNames() const
{
    QStringList names;
    for (int i = 0; i < found_->count(); ++i)
        if (found_->item(i)->checkState() == Qt::Checked)
            names << found_->item(i)->text();
    return names;
}

void ServerCalendarDialog::UpdateButtons()
{
    // An address of spaces counts as empty, while an empty password is allowed.
    find_->setEnabled(!finding_ && !address_->text().trimmed().isEmpty() &&
                      !user_->text().isEmpty());
    add_->setEnabled(!finding_ && !ChosenUrls().isEmpty());
}

} // namespace tindra
