// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stop on this machine, told to the server calendar the alarm came from where
// the user marked it so (Acknowledge= in its section): the calendar servers'
// helper writes ACKNOWLEDGED on that alarm of that instance, and the other
// machines, once synced, do not ring it. The helper runs on its own; the
// window waits for nothing, and a server out of reach costs only the note.

#include "AlarmSource.h"

namespace tindra {

class AcknowledgeOnStop
{
public:
    // The alarm the user stopped; nothing for an alarm of another source.
    static void Stopped(const Occurrence& rang, AlarmSources& sources);
};

} // namespace tindra
