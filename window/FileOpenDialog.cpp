// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileOpenDialog.h"

#include <QFileDialog>

namespace tindra {

QStringList QtFileOpenDialog::NameFilters(const TFileOpenDialogSettings& settings)
{
    QStringList filters;
    for (const auto& [name, mask] : settings.FileTypes)
        filters << QStringLiteral("%1 (%2)").arg(name, mask);
    return filters;
}

bool QtFileOpenDialog::Execute(QWidget* parent, const TFileOpenDialogSettings& settings,
                               const std::function<void(const QString&)>& onFileOk)
{
    QFileDialog dialog(parent);
    // Any name may be confirmed, existing or not; the handler decides what to do with it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = NameFilters(settings);
    dialog.setNameFilters(filters);
    if (settings.FileTypeIndex >= 1 && settings.FileTypeIndex <= filters.size())
        dialog.selectNameFilter(filters.at(settings.FileTypeIndex - 1));
    dialog.setDefaultSuffix(settings.DefaultExtension);
    // Emitted from the dialog's accept, before it closes.
    QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog,
                     [&onFileOk](const QString& file) { onFileOk(file); });
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tindra
