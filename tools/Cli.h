// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tindra-alarms: list, inspect and add the alarms in the program's alarm file.
//
//   tindra-alarms [--file PATH] [--now "YYYY-MM-DD HH:MM:SS[.mmm]"] [--json] COMMAND [OPTIONS]
//
// Exit codes: 0 done, 1 an error (nothing written when found before writing),
// 2 a usage error, 3 an alarm refused as the window refuses it (nothing written).

#include <iosfwd>
#include <string>
#include <vector>

namespace tindra {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tindra
