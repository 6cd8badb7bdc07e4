// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first start's question whether Tindra starts with the session, as the
// AppStream text promises: asked once, through a dialog the tests script, after
// the alarms are armed and the tips are done, so that it holds nothing up.

#include "TipsDialog.h"

#include <QString>

namespace tindra {

QString AutostartQuestionText();

// Asks through the dialog (its OK result is a yes) unless the question was put
// before or the user has an entry already; true when the entry was written.
bool AskUserAutostart(MessageDialog& dialog, const QString& shippedEntry);

// The question as a box with Yes and No, Yes the default; its OK result is Yes.
class AutostartQuestionRunner final : public MessageDialog
{
public:
    int Execute(const QString& text) override;
};

} // namespace tindra
