// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file-open dialog the sound button runs. Behind this small interface so
// that tests can script the user's answer instead of driving a modal dialog.

#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace tindra {

struct TFileOpenDialogSettings
{
    // Display name and mask of each file type, in the order offered.
    std::vector<std::pair<QString, QString>> FileTypes;
    int FileTypeIndex = 1; // 1-based: the type selected when it opens
    QString DefaultExtension;
};

class TFileOpenDialog
{
public:
    virtual ~TFileOpenDialog() = default;
    // Runs the dialog modally. When the user confirms a name, onFileOk runs with
    // the full path while the dialog is still open; the dialog closes after it.
    // Returns whether a name was confirmed.
    virtual bool Execute(QWidget* parent, const TFileOpenDialogSettings& settings,
                         const std::function<void(const QString& fileName)>& onFileOk) = 0;
};

// The platform's own dialog, as QFileDialog provides it.
class QtFileOpenDialog final : public TFileOpenDialog
{
public:
    bool Execute(QWidget* parent, const TFileOpenDialogSettings& settings,
                 const std::function<void(const QString& fileName)>& onFileOk) override;
    // The name filters QFileDialog takes for the file types.
    static QStringList NameFilters(const TFileOpenDialogSettings& settings);
};

} // namespace tindra
