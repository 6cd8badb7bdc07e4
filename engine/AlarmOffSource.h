// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarms switched off, in the file beside the alarm file: listed, never
// rung, never armed, never missed. Switching one on moves it back.

#include "AlarmSource.h"

#include <string>
#include <vector>

namespace tindra {

class AlarmOffSource final : public AlarmSource
{
public:
    // alarmPath: the alarm file the off file stands beside.
    explicit AlarmOffSource(std::string alarmPath);

    const std::string& Name() const override;
    SourceNext Next(TDateTime now) override;
    std::vector<Occurrence> Between(TDateTime from, TDateTime to) override;
    std::vector<Occurrence> Upcoming(TDateTime now) override;
    std::vector<std::string> Watched() const override;
    bool Writable() const override { return true; }
    std::vector<AlarmId> Remove(const std::vector<AlarmId>& alarms) override;
    void Restore(const std::vector<AlarmId>& removed) override;
    std::vector<Occurrence> Off(TDateTime now) override;
    bool SwitchOff(const AlarmId& alarm) override;
    bool SwitchOn(const AlarmId& alarm) override;

    const std::string& Path() const { return path_; }

private:
    std::string alarmPath_;
    std::string path_;
};

} // namespace tindra
